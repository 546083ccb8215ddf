// Voice rendering for every instrument patch.
#include "sound/instruments.hpp"

namespace assetgen::synth {

namespace {

// Smooth fade over the last quarter of a one-shot, so a drum that is still
// ringing at the end of its length never stops on a step.
inline float TailFade(int i, int len) {
    // The fade covers the last len / 4 samples as half a cosine. With len 400 it starts at 300,
    // and sample 350 gives t = 0.5 and a gain of 0.5. A len below 4 puts start at len, so the
    // division is not reached for i below len.
    const int start = len - len / 4;
    if (i < start) return 1.0f;
    const float t = static_cast<float>(i - start) / static_cast<float>(len - start);
    return 0.5f + 0.5f * std::cos(static_cast<float>(kPi) * t);
}

// Straight ramp up from 0 that hides the step of a voice starting mid-wave. With frames at 0 the
// test fails at once, so nothing is divided by zero.
inline float Attack(int i, int frames) { return i < frames ? static_cast<float>(i) / frames : 1.0f; }

constexpr float k808Ratios[6] = {1.0f, 1.483f, 1.800f, 2.546f, 2.630f, 3.897f};
constexpr int kControlRate = 16; // samples between filter updates

} // namespace

// Every voice adds into its buffer with +=, so notes can overlap there, and the mono voices leave
// the right channel alone. If frames is shorter than the patch length, len shrinks and the tail
// fade moves forward with it.
void Kick::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Decay pitch(k.pitchTau), amp(k.decay), click(0.004f);
    OnePole clickHp;
    clickHp.Set(1500.0f);
    float phase = 0.0f;
    // Dividing by the clipper's own output for k.drive maps an input of 1 back to 1, so drive
    // thickens the sound without lifting a full-scale peak.
    const float norm = 1.0f / SoftClip(k.drive);
    for (int i = 0; i < len; ++i) {
        const float f = k.endHz + (k.startHz - k.endHz) * pitch.Next();
        phase += f / kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        const float body = std::sin(kTwoPi * phase) * amp.Next();
        const float c = clickHp.Hp(rng.Bipolar()) * click.Next() * k.click;
        const float x = SoftClip((body + c) * k.drive) * norm;
        l[i] += x * n.vel * Attack(i, 20) * TailFade(i, len);
    }
}

void Snare::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Decay toneEnv(k.toneTau), noiseEnv(k.noiseTau), bend(0.012f);
    Svf hp, lp;
    hp.Set(k.noiseHp, 0.7f);
    lp.Set(k.noiseLp, 0.7f);
    float p1 = 0.0f, p2 = 0.25f;
    const float norm = 1.0f / SoftClip(k.drive);
    for (int i = 0; i < len; ++i) {
        const float f = k.toneHz * (1.0f + 0.6f * bend.Next());
        p1 += f / kRate;
        p2 += f * 1.47f / kRate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const float tone = (0.65f * std::sin(kTwoPi * p1) + 0.35f * std::sin(kTwoPi * p2)) * toneEnv.Next();
        const float noise = lp.Lp(hp.Hp(rng.Bipolar())) * noiseEnv.Next();
        const float x = SoftClip((tone * k.tone + noise * k.noise) * k.drive) * norm;
        l[i] += x * n.vel * Attack(i, 10) * TailFade(i, len);
    }
}

void Clap::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Svf bp;
    bp.Set(k.hz, k.q);
    // The fmod restarts the 3.5 ms decay at 0, 11 and 22 ms. At 33 ms the envelope jumps back to 1
    // and falls with k.tail instead. Keep lastBurst a multiple of burst, or the last slap is cut
    // short.
    const float burst = 0.011f, lastBurst = 0.033f;
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Three quick slaps, then the room.
        const float env =
            t < lastBurst ? std::exp(-std::fmod(t, burst) / 0.0035f) : std::exp(-(t - lastBurst) / k.tail);
        l[i] += bp.Bp(rng.Bipolar()) * 2.2f * env * n.vel * Attack(i, 8) * TailFade(i, len);
    }
}

void Metal::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Osc osc[6];
    // The phases come from the note's seed, so the same seed repeats the same hit. These six draws
    // precede the noise draws; reordering them changes the sound.
    for (Osc& o : osc) o.phase = rng.Uniform();
    Svf hp1, hp2, lp;
    hp1.Set(k.hp, 0.7f);
    hp2.Set(k.hp, 0.7f);
    lp.Set(k.lp, 0.7f);
    Decay env(k.tau);
    const int att = std::max(1, Frames(k.attack));
    // The 205 cancels out in the loop, leaving k.base times each ratio: a base of 40 gives 40 Hz
    // up to about 156 Hz. With high-pass settings in the thousands, mainly the upper harmonics of
    // the squares get through.
    const float scale = k.base / 205.0f;
    for (int i = 0; i < len; ++i) {
        float cluster = 0.0f;
        for (int j = 0; j < 6; ++j) cluster += osc[j].Next(Wave::Square, 205.0f * scale * k808Ratios[j] / kRate);
        const float x = cluster * (k.metal / 6.0f) + rng.Bipolar() * k.noise;
        const float y = lp.Lp(hp2.Hp(hp1.Hp(x)));
        // The decay is not stepped during the attack, so it begins from its top when the ramp
        // ends.
        const float e = i < att ? Attack(i, att) : env.Next();
        l[i] += y * 1.6f * e * n.vel * TailFade(i, len);
    }
}

void Tom::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Decay bend(k.bendTau), amp(k.tau), thump(0.01f);
    OnePole noiseLp;
    noiseLp.Set(900.0f);
    float phase = 0.0f;
    const float norm = 1.0f / SoftClip(k.drive);
    for (int i = 0; i < len; ++i) {
        // A bend of 1.5 starts the drum at 1.5 times the note's pitch; once the envelope has
        // fallen to 0.5 the factor is 1.25, and it settles at 1.
        const float f = n.freq * (1.0f + (k.bend - 1.0f) * bend.Next());
        phase += f / kRate;
        phase -= std::floor(phase);
        const float body = std::sin(kTwoPi * phase) * amp.Next();
        const float nz = noiseLp.Lp(rng.Bipolar()) * 3.0f * thump.Next() * k.noise;
        const float x = SoftClip((body + nz) * k.drive) * norm;
        l[i] += x * n.vel * Attack(i, 15) * TailFade(i, len);
    }
}

void Click::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    const int len = std::min(frames, Frames(k.length));
    Decay env(k.tau), env2(k.tau * 0.6f), tick(0.0008f);
    float p1 = 0.0f, p2 = 0.0f;
    for (int i = 0; i < len; ++i) {
        p1 += n.freq / kRate;
        p2 += n.freq * k.ratio / kRate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const float x = 0.7f * std::sin(kTwoPi * p1) * env.Next() + 0.3f * std::sin(kTwoPi * p2) * env2.Next() +
                        0.3f * rng.Bipolar() * tick.Next();
        l[i] += x * n.vel * Attack(i, 6) * TailFade(i, len);
    }
}

void Synth::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    Osc o1(rng.Uniform()), o2(rng.Uniform()), osub;
    Svf filter;
    // There is no length cap or tail fade here: the envelope ends the note after its gate, so
    // frames must leave room for the release, which Tail reports.
    Adsr amp(k.attack, k.decay, k.sustain, k.release, Frames(n.gate));
    Decay fenv(k.envTau);
    const float detuneRatio = std::exp2(k.detune / 1200.0f);
    // Middle C and a bright of 0.5 leave k.cutoff unchanged. With keyTrack 0.5, an octave up
    // multiplies it by about 1.41; with brightRange 2, a bright of 1 doubles it.
    const float baseCut =
        k.cutoff * std::pow(n.freq / 261.63f, k.keyTrack) * std::exp2((n.bright - 0.5f) * k.brightRange);
    const float norm = k.drive > 1.0f ? 1.0f / SoftClip(k.drive) : 1.0f;
    float inc = n.freq / kRate;
    // Starts at 1 because the first filter update, at sample 0, reads it before the envelope has
    // been stepped. The filter therefore opens k.envAmt octaves above baseCut.
    float envNow = 1.0f;
    for (int i = 0; i < frames; ++i) {
        if (i % kControlRate == 0) {
            const float t = static_cast<float>(i) / kRate;
            float semis = 0.0f;
            if (k.glideFrom != 0.0f) semis += k.glideFrom * std::exp(-t / k.glideTau);
            if (k.vibCents > 0.0f) {
                // Vibrato fades in over 0.3 s once the delay has passed: with vibDelay 0.25, depth
                // is 0.5 at 0.4 s.
                const float depth = std::clamp((t - k.vibDelay) / 0.3f, 0.0f, 1.0f);
                semis += depth * k.vibCents / 100.0f * std::sin(kTwoPi * k.vibRate * t);
            }
            inc = n.freq * std::exp2(semis / 12.0f) / kRate;
            filter.Set(baseCut * std::exp2(k.envAmt * envNow), k.q);
        }
        envNow = fenv.Next();
        float x = o1.Next(k.wave1, inc) * (1.0f - k.mix2) + o2.Next(k.wave2, inc * detuneRatio) * k.mix2;
        if (k.sub > 0.0f) x += k.sub * osub.Next(Wave::Sine, inc * 0.5f);
        if (k.noise > 0.0f) x += k.noise * rng.Bipolar();
        float y = filter.Lp(x);
        if (k.drive > 1.0f) y = SoftClip(y * k.drive) * norm;
        l[i] += y * amp.Next() * n.vel;
    }
}

void Super::Render(const NoteCtx& n, float* l, float* r, int frames) const {
    Rng rng(n.seed);
    // Limits the count to the size of the arrays below. One voice is a separate case for pos,
    // which would otherwise divide by zero.
    const int v = std::clamp(k.voices, 1, 16);
    Osc osc[16];
    float incs[16], gl[16], gr[16];
    const float base = n.freq / kRate;
    for (int i = 0; i < v; ++i) {
        const float pos = v == 1 ? 0.0f : 2.0f * static_cast<float>(i) / static_cast<float>(v - 1) - 1.0f;
        // Inner voices sit closer to the centre pitch, as on the classic hardware.
        const float cents = k.detune * pos * (0.6f + 0.4f * std::fabs(pos));
        incs[i] = base * std::exp2(cents / 1200.0f);
        osc[i].phase = rng.Uniform();
        const float pan = pos * k.spread;
        const float theta = (pan + 1.0f) * static_cast<float>(kPi) / 4.0f;
        // Voices with random phases add in power rather than amplitude, hence the square root. The
        // middle voice is louder to hold the pitch; with an even count, v / 2 picks the one just
        // above centre.
        const float g = (i == v / 2 ? 1.0f : 0.8f) / std::sqrt(static_cast<float>(v));
        gl[i] = std::cos(theta) * g * 1.41421356f;
        gr[i] = std::sin(theta) * g * 1.41421356f;
    }
    Osc sub;
    Svf fl, fr;
    Adsr amp(k.attack, k.decay, k.sustain, k.release, Frames(n.gate));
    Decay fenv(k.envTau);
    const float baseCut =
        k.cutoff * std::pow(n.freq / 261.63f, k.keyTrack) * std::exp2((n.bright - 0.5f) * k.brightRange);
    float envNow = 1.0f;
    for (int i = 0; i < frames; ++i) {
        if (i % kControlRate == 0) {
            const float c = baseCut * std::exp2(k.envAmt * envNow);
            fl.Set(c, k.q);
            fr.Set(c, k.q);
        }
        envNow = fenv.Next();
        float sl = 0.0f, sr = 0.0f;
        // The waveform is a template argument, so the switch runs once per sample and not once per
        // voice. The argument cannot be deduced, which is why the calls spell out operator().
        auto voices = [&]<Wave W>() {
            for (int j = 0; j < v; ++j) {
                const float s = osc[j].Next<W>(incs[j]);
                sl += s * gl[j];
                sr += s * gr[j];
            }
        };
        switch (k.wave) {
        case Wave::Sine: voices.operator()<Wave::Sine>(); break;
        case Wave::Triangle: voices.operator()<Wave::Triangle>(); break;
        case Wave::Saw: voices.operator()<Wave::Saw>(); break;
        case Wave::Square: voices.operator()<Wave::Square>(); break;
        case Wave::Pulse25: voices.operator()<Wave::Pulse25>(); break;
        }
        if (k.sub > 0.0f) {
            const float s = k.sub * sub.Next(Wave::Sine, base * 0.5f);
            sl += s;
            sr += s;
        }
        // Stepped once and shared by both channels; a second Next call would run the envelope at
        // double speed.
        const float a = amp.Next() * n.vel;
        l[i] += fl.Lp(sl) * a;
        r[i] += fr.Lp(sr) * a;
    }
}

void Fm::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    Adsr amp(k.attack, k.decay, k.sustain, k.release, Frames(n.gate));
    Decay idx(k.indexTau);
    const float bright = std::exp2((n.bright - 0.5f) * k.brightRange);
    const float ic = n.freq * k.ratio / kRate, im = n.freq * k.modRatio / kRate;
    const float ic2 = ic * std::exp2(k.detune / 1200.0f);
    float pc = rng.Uniform(), pm = 0.0f, pc2 = rng.Uniform();
    for (int i = 0; i < frames; ++i) {
        // The index falls from index + indexSustain towards indexSustain, so the tone starts
        // bright and mellows while the level follows its own envelope.
        const float index = (k.index * idx.Next() + k.indexSustain) * bright;
        const float mod = index * std::sin(kTwoPi * pm);
        float x = std::sin(kTwoPi * pc + mod);
        if (k.detune != 0.0f) x = 0.5f * (x + std::sin(kTwoPi * pc2 + mod));
        pc += ic;
        pm += im;
        pc2 += ic2;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        pc2 -= std::floor(pc2);
        l[i] += x * amp.Next() * n.vel;
    }
}

void Noise::Render(const NoteCtx& n, float* l, float*, int frames) const {
    Rng rng(n.seed);
    Svf bp;
    // At least one frame, because the loop divides by it.
    const int gate = std::max(1, Frames(n.gate));
    Adsr amp(k.attack, k.decay, k.sustain, k.release, gate);
    const float norm = std::sqrt(std::max(k.q, 0.1f)) * 1.5f;
    for (int i = 0; i < frames; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / gate);
        // Equal times cover equal musical intervals: 300 to 9000 Hz passes about 1643 Hz halfway.
        // After the gate t stays at 1, so the release rings at toHz.
        if (i % kControlRate == 0) bp.Set(k.fromHz * std::pow(k.toHz / k.fromHz, t), k.q);
        const float swell = (1.0f - k.rise) + k.rise * t * t;
        l[i] += bp.Bp(rng.Bipolar()) * norm * amp.Next() * swell * n.vel;
    }
}

} // namespace assetgen::synth
