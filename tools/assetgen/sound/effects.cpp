// Sound design of every effect. Each is a few layers (transient, body, tail)
// built from the synth toolkit; the seeds are fixed so the files never change
// unless this code does.
#include "sound/effects.hpp"

namespace assetgen::sfx {

using namespace synth;

namespace {

Mono Silence(float seconds) { return Mono(static_cast<size_t>(Frames(seconds)), 0.0f); }

float Seconds(size_t i) { return static_cast<float>(i) / kRate; }

// A feedback echo with a darkening repeat, added in place (the buffer must
// already be long enough for the repeats it should keep).
void Echo(Mono& s, float delay, float feedback, float mix, float toneHz) {
    const size_t d = static_cast<size_t>(Frames(delay));
    std::vector<float> line(d, 0.0f);
    OnePole tone;
    tone.Set(toneHz);
    size_t pos = 0;
    for (float& v : s) {
        const float e = line[pos];
        line[pos] = tone.Lp(v + e * feedback);
        v += e * mix;
        if (++pos == d) pos = 0;
    }
}

// Noise through a low-pass whose cutoff falls exponentially from `fromHz` to
// `toHz` with time constant `tau`; the body of every explosion.
void AddFallingNoise(Mono& s, Rng& rng, float fromHz, float toHz, float tau, float ampTau, float gain,
                     float attack = 0.002f) {
    Svf lp1, lp2;
    Decay cut(tau), amp(ampTau);
    const int att = Frames(attack);
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 16 == 0) {
            const float c = toHz + (fromHz - toHz) * cut.Next();
            lp1.Set(c, 0.7f);
            lp2.Set(c, 0.6f);
            for (int k = 0; k < 15; ++k) cut.Next();
        }
        const float a = (static_cast<int>(i) < att ? static_cast<float>(i) / att : 1.0f) * amp.Next();
        s[i] += lp2.Lp(lp1.Lp(rng.Bipolar())) * a * gain;
    }
}

// A sine whose pitch falls from `fromHz` to `toHz` (time constant `bendTau`),
// decaying with `ampTau`: kicks and thumps.
void AddThump(Mono& s, float fromHz, float toHz, float bendTau, float ampTau, float gain, float start = 0.0f) {
    Decay bend(bendTau), amp(ampTau);
    float phase = 0.0f;
    const size_t first = static_cast<size_t>(Frames(start));
    for (size_t i = first; i < s.size(); ++i) {
        const float f = toHz + (fromHz - toHz) * bend.Next();
        phase += f / kRate;
        phase -= std::floor(phase);
        const float a = std::min(1.0f, static_cast<float>(i - first) / 30.0f) * amp.Next();
        s[i] += std::sin(kTwoPi * phase) * a * gain;
    }
}

// Sparse random clicks through a band-pass, thinning out over time: debris.
void AddCrackle(Mono& s, Rng& rng, float density, float tau, float hz, float gain, float start = 0.0f) {
    Svf bp;
    bp.Set(hz, 1.2f);
    Decay amp(tau);
    for (size_t i = static_cast<size_t>(Frames(start)); i < s.size(); ++i) {
        const float a = amp.Next();
        const float chance = density * a / kRate;
        const float x = rng.Uniform() < chance ? rng.Bipolar() * 8.0f : 0.0f;
        s[i] += bp.Bp(x) * gain * (0.4f + 0.6f * a);
    }
}

// Short burst of bright noise: the crack at the front of a hit.
void AddCrack(Mono& s, Rng& rng, float tau, float hpHz, float gain) {
    Svf hp;
    hp.Set(hpHz, 0.7f);
    Decay amp(tau);
    const size_t n = std::min(s.size(), static_cast<size_t>(Frames(tau * 8.0f)));
    for (size_t i = 0; i < n; ++i) s[i] += hp.Hp(rng.Bipolar()) * amp.Next() * gain;
}

void Saturate(Mono& s, float drive) {
    const float norm = 1.0f / SoftClip(drive);
    for (float& v : s) v = SoftClip(v * drive) * norm;
}

} // namespace

Mono HealthWarning() {
    Mono s = Silence(1.15f);
    const float starts[3] = {0.0f, 0.27f, 0.54f};
    Svf lp;
    lp.Set(3800.0f, 0.9f);
    for (float t0 : starts) {
        Osc pulse, sub;
        const size_t a = static_cast<size_t>(Frames(t0));
        const size_t len = static_cast<size_t>(Frames(0.2f));
        for (size_t i = 0; i < len && a + i < s.size(); ++i) {
            const float t = Seconds(i);
            // Each tone falls a fourth, from C6 towards G5: urgent without shrieking.
            const float f = 784.0f + (1046.5f - 784.0f) * std::exp(-t / 0.09f);
            const float vib = 1.0f + 0.006f * std::sin(kTwoPi * 28.0f * t);
            const float x =
                0.6f * pulse.Next(Wave::Pulse25, f * vib / kRate) + 0.5f * sub.Next(Wave::Sine, f * 0.5f / kRate);
            float env = std::min(1.0f, t / 0.004f);
            if (t > 0.17f) env *= 0.5f + 0.5f * std::cos(static_cast<float>(kPi) * (t - 0.17f) / 0.03f);
            s[a + i] += x * env;
        }
    }
    for (float& v : s) v = lp.Lp(v);
    Echo(s, 0.095f, 0.25f, 0.3f, 2500.0f);
    return s;
}

Mono PlayerHit() {
    Rng rng(20841);
    Mono s = Silence(0.55f);
    AddCrack(s, rng, 0.006f, 2000.0f, 0.8f);
    AddThump(s, 140.0f, 48.0f, 0.03f, 0.09f, 0.9f);
    // The zap: a saw diving from 700 Hz, ring-modulated for an electric edge.
    {
        Osc saw;
        Svf lp;
        lp.Set(2500.0f, 1.2f);
        Decay amp(0.07f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            const float f = 70.0f + 630.0f * std::exp(-t / 0.05f);
            const float ring = std::sin(kTwoPi * 310.0f * t);
            s[i] += lp.Lp(saw.Next(Wave::Saw, f / kRate) * ring) * amp.Next() * 0.55f;
        }
    }
    // The whoosh: noise through a band-pass sweeping down as the hit passes.
    {
        Svf bp;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            if (i % 16 == 0) bp.Set(280.0f + 3200.0f * std::exp(-t / 0.12f), 2.2f);
            const float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.16f);
            s[i] += bp.Bp(rng.Bipolar()) * env * 1.1f;
        }
    }
    Saturate(s, 1.6f);
    return s;
}

Mono PowerUpPickup() {
    Rng rng(20770);
    Mono s = Silence(0.95f);
    // C major arpeggio up two octaves, each step brighter than the last.
    const float notes[6] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) {
        const size_t a = static_cast<size_t>(Frames(0.045f * static_cast<float>(k)));
        const float f = MidiToHz(notes[k]);
        Osc sq, saw(0.3f);
        Svf lp;
        lp.Set(2500.0f + 900.0f * static_cast<float>(k), 0.8f);
        const float tail = k == 5 ? 0.28f : 0.07f;
        Decay amp(tail);
        const size_t len = static_cast<size_t>(Frames(tail * 6.0f));
        for (size_t i = 0; i < len && a + i < s.size(); ++i) {
            const float x = 0.5f * sq.Next(Wave::Square, f / kRate) + 0.4f * saw.Next(Wave::Saw, f * 1.005f / kRate);
            s[a + i] += lp.Lp(x) * amp.Next() * std::min(1.0f, static_cast<float>(i) / 40.0f) * 0.45f;
        }
    }
    // A bell on the top note and a rising sweep beneath the whole run.
    {
        const size_t a = static_cast<size_t>(Frames(0.225f));
        const float f = MidiToHz(96);
        Decay amp(0.22f), idx(0.08f);
        for (size_t i = 0; a + i < s.size(); ++i) {
            const float t = Seconds(i);
            const float mod = 1.5f * idx.Next() * std::sin(kTwoPi * f * 2.0f * t);
            s[a + i] += std::sin(kTwoPi * f * t + mod) * amp.Next() * 0.3f * std::min(1.0f, t / 0.002f);
        }
    }
    {
        float phase = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            const float f = 300.0f * std::pow(8.0f, std::min(1.0f, t / 0.3f));
            phase += f / kRate;
            phase -= std::floor(phase);
            const float env = std::min(1.0f, t / 0.05f) * std::exp(-t / 0.18f);
            s[i] += std::sin(kTwoPi * phase) * env * 0.25f;
        }
    }
    // A breath of bright noise for sparkle.
    {
        Svf hp;
        hp.Set(6000.0f, 0.7f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            s[i] += hp.Hp(rng.Bipolar()) * std::min(1.0f, t / 0.1f) * std::exp(-t / 0.15f) * 0.12f;
        }
    }
    Echo(s, 0.11f, 0.3f, 0.35f, 5000.0f);
    return s;
}

Mono PolaritySwitch() {
    Mono s = Silence(0.2f);
    // Two rising FM blips: "bee-doo" up a fifth, soft enough to press often.
    const float starts[2] = {0.0f, 0.055f};
    const float freqs[2] = {880.0f, 1318.5f};
    for (int k = 0; k < 2; ++k) {
        const size_t a = static_cast<size_t>(Frames(starts[k]));
        const size_t len = static_cast<size_t>(Frames(0.11f));
        float pc = 0.0f, pm = 0.0f;
        Decay amp(0.028f), idx(0.015f);
        for (size_t i = 0; i < len && a + i < s.size(); ++i) {
            const float t = Seconds(i);
            const float f = freqs[k] * (1.0f + 0.12f * (1.0f - std::exp(-t / 0.01f)));
            pc += f / kRate;
            pm += f * 2.0f / kRate;
            pc -= std::floor(pc);
            pm -= std::floor(pm);
            const float x = std::sin(kTwoPi * pc + 1.8f * idx.Next() * std::sin(kTwoPi * pm));
            s[a + i] += x * amp.Next() * std::min(1.0f, t / 0.0015f) * (k == 0 ? 0.8f : 1.0f);
        }
    }
    return s;
}

Mono EnemyExplosion() {
    Rng rng(20663);
    Mono s = Silence(0.9f);
    AddCrack(s, rng, 0.008f, 1200.0f, 0.9f);
    AddThump(s, 120.0f, 40.0f, 0.04f, 0.14f, 1.0f);
    AddFallingNoise(s, rng, 7000.0f, 250.0f, 0.12f, 0.16f, 1.3f);
    AddCrackle(s, rng, 900.0f, 0.18f, 2800.0f, 0.25f, 0.03f);
    Saturate(s, 2.0f);
    return s;
}

Mono BulletHit() {
    Rng rng(19173);
    Mono s = Silence(0.13f);
    // An inharmonic FM "tink" (1 : 1.41) like a bumper's bell, with a tiny click.
    const float f = 1480.0f;
    Decay amp(0.03f), idx(0.012f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        const float mod = 3.0f * idx.Next() * std::sin(kTwoPi * f * 1.41f * t);
        s[i] += std::sin(kTwoPi * f * t + mod) * amp.Next() * std::min(1.0f, t / 0.001f);
    }
    AddCrack(s, rng, 0.0015f, 3000.0f, 0.5f);
    AddThump(s, 420.0f, 260.0f, 0.01f, 0.02f, 0.35f);
    return s;
}

Mono MissileHit() {
    Rng rng(20664);
    Mono s = Silence(0.75f);
    AddCrack(s, rng, 0.01f, 2500.0f, 1.0f);
    AddThump(s, 160.0f, 55.0f, 0.03f, 0.1f, 0.8f);
    AddFallingNoise(s, rng, 9000.0f, 600.0f, 0.08f, 0.12f, 1.1f);
    // A metal ring: two inharmonic partials that outlast the blast.
    {
        Decay amp(0.16f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            const float x = 0.6f * std::sin(kTwoPi * 423.0f * t) + 0.4f * std::sin(kTwoPi * 691.0f * t + 0.7f);
            s[i] += x * amp.Next() * 0.22f * std::min(1.0f, t / 0.003f);
        }
    }
    AddCrackle(s, rng, 1400.0f, 0.12f, 4200.0f, 0.2f, 0.01f);
    Saturate(s, 1.8f);
    return s;
}

Mono BigExplosion() {
    Rng rng(20660);
    Mono s = Silence(2.0f);
    AddCrack(s, rng, 0.012f, 900.0f, 0.8f);
    AddThump(s, 90.0f, 30.0f, 0.08f, 0.45f, 1.0f);
    AddFallingNoise(s, rng, 4000.0f, 110.0f, 0.35f, 0.45f, 1.4f, 0.004f);
    // The rumble rolls on after the blast, slowly wavering.
    {
        Svf lp;
        lp.Set(180.0f, 0.8f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            const float wobble = 0.7f + 0.3f * std::sin(kTwoPi * 3.1f * t);
            const float env = std::min(1.0f, t / 0.08f) * std::exp(-t / 0.6f);
            s[i] += lp.Lp(rng.Bipolar()) * 2.0f * env * wobble;
        }
    }
    AddCrackle(s, rng, 700.0f, 0.5f, 2200.0f, 0.25f, 0.05f);
    Saturate(s, 2.2f);
    return s;
}

Mono MenuActivate() {
    Rng rng(20685);
    Mono s = Silence(0.55f);
    AddThump(s, 180.0f, 65.0f, 0.025f, 0.06f, 0.8f);
    AddCrack(s, rng, 0.003f, 4000.0f, 0.5f);
    // A bright open-fifth chime (C5, G5, C6) that confirms the choice.
    const float notes[3] = {72, 79, 84};
    for (float n : notes) {
        const float f = MidiToHz(n);
        Decay amp(0.16f), idx(0.05f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            const float mod = 1.6f * idx.Next() * std::sin(kTwoPi * f * 2.0f * t);
            s[i] += std::sin(kTwoPi * f * t + mod) * amp.Next() * 0.28f * std::min(1.0f, t / 0.002f);
        }
    }
    // A short upward swish behind it.
    {
        Svf bp;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = Seconds(i);
            if (i % 16 == 0) bp.Set(1200.0f + 5000.0f * std::min(1.0f, t / 0.12f), 1.5f);
            s[i] += bp.Bp(rng.Bipolar()) * std::min(1.0f, t / 0.01f) * std::exp(-t / 0.07f) * 0.35f;
        }
    }
    Echo(s, 0.085f, 0.2f, 0.25f, 4000.0f);
    return s;
}

Mono MenuMove() {
    Rng rng(8250);
    Mono s = Silence(0.07f);
    // A soft sine blip falling a little in pitch, with a keyboard-like click.
    Decay amp(0.012f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        const float f = 1900.0f + 500.0f * std::exp(-t / 0.006f);
        phase += f / kRate;
        phase -= std::floor(phase);
        s[i] += std::sin(kTwoPi * phase) * amp.Next() * std::min(1.0f, t / 0.0008f);
    }
    AddCrack(s, rng, 0.0008f, 5000.0f, 0.35f);
    return s;
}

} // namespace assetgen::sfx
