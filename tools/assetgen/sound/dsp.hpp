// The small building blocks every sound is made of: a seeded random source,
// band-limited oscillators, envelopes, filters and shaping curves. Everything
// here is cheap per sample and keeps its own state, so one voice is one set of
// these objects on the stack of whoever renders it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr float kTwoPi = 6.28318530717958647692f;

using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
    Mono l, r;
    Stereo() = default;
    explicit Stereo(size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    size_t Frames() const { return l.size(); }
};

inline float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float GainToDb(float g) { return 20.0f * std::log10(std::max(g, 1e-12f)); }
inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// SplitMix64: tiny, fast and the same on every platform, so a seed always
// gives the same sound.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); } // [0, 1)
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state;
};

// Residual that removes the step of a naive saw or square at its jump.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// One oscillator with a phase in [0, 1); `inc` is frequency / sample rate.
class Osc {
public:
    explicit Osc(float startPhase = 0.0f) : phase(startPhase) {}
    // The waveform as a template argument lets hot loops (a pad's many voices)
    // drop the per-sample switch.
    template <Wave W>
    float Next(float inc) {
        float out;
        if constexpr (W == Wave::Sine) out = std::sin(kTwoPi * phase);
        else if constexpr (W == Wave::Triangle) out = 1.0f - 4.0f * std::fabs(phase - 0.5f);
        else if constexpr (W == Wave::Saw) out = 2.0f * phase - 1.0f - PolyBlep(phase, inc);
        else if constexpr (W == Wave::Square) out = Pulse(0.5f, inc);
        else out = Pulse(0.25f, inc);
        phase += inc;
        if (phase >= 1.0f) phase -= 1.0f;
        return out;
    }
    float Next(Wave w, float inc) {
        switch (w) {
        case Wave::Sine: return Next<Wave::Sine>(inc);
        case Wave::Triangle: return Next<Wave::Triangle>(inc);
        case Wave::Saw: return Next<Wave::Saw>(inc);
        case Wave::Square: return Next<Wave::Square>(inc);
        case Wave::Pulse25: return Next<Wave::Pulse25>(inc);
        }
        return 0.0f;
    }
    float phase;

private:
    float Pulse(float width, float inc) {
        float out = phase < width ? 1.0f : -1.0f;
        out += PolyBlep(phase, inc);
        float shifted = phase + (1.0f - width);
        if (shifted >= 1.0f) shifted -= 1.0f;
        out -= PolyBlep(shifted, inc);
        return out;
    }
};

// Zero-delay-feedback state-variable filter (trapezoidal integration): stable
// under fast cutoff sweeps, which plucks and acid lines depend on.
class Svf {
public:
    struct Out {
        float lp, bp, hp;
    };
    void Set(float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * kRate);
        g = static_cast<float>(std::tan(kPi * hz / kRate));
        k = 1.0f / std::max(q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    Out Process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    float Lp(float x) { return Process(x).lp; }
    float Bp(float x) { return Process(x).bp; }
    float Hp(float x) { return Process(x).hp; }

private:
    float g = 0.1f, k = 1.4f, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0.0f, ic2 = 0.0f;
};

// First-order low-pass / high-pass; cheap tone shaping and DC removal.
class OnePole {
public:
    void Set(float hz) { a = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, 0.45f * kRate) / kRate); }
    float Lp(float x) { return z += a * (x - z); }
    float Hp(float x) { return x - Lp(x); }

private:
    float a = 1.0f, z = 0.0f;
};

// Direct-form biquad, used where a fixed response is all that is needed.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    float Process(float xf) {
        const double x = xf;
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    static Biquad Peak(double hz, double q, double db);
    static Biquad LowShelf(double hz, double db);
    static Biquad HighShelf(double hz, double db);
    static Biquad HighPass(double hz, double q);
};

// Attack (linear), decay (exponential towards sustain), release (exponential
// towards silence) driven by a gate length in samples.
class Adsr {
public:
    Adsr(float attack, float decay, float sustain, float release, int gateFrames)
        : att(std::max(1, Frames(attack))),
          sus(sustain),
          gate(gateFrames),
          decCoef(Coef(decay)),
          relCoef(Coef(release)) {}
    float Next() {
        if (n < gate) {
            if (n < att) {
                level = static_cast<float>(n + 1) / static_cast<float>(att);
            } else {
                level = sus + (level - sus) * decCoef;
            }
        } else {
            level *= relCoef;
        }
        ++n;
        return level;
    }

private:
    // Time constant such that the curve has covered 99.9 % of its way after `seconds`.
    static float Coef(float seconds) { return std::exp(-6.9f / std::max(1.0f, seconds * kRate)); }
    int att;
    float sus;
    int gate;
    float decCoef, relCoef;
    float level = 0.0f;
    int n = 0;
};

// Exponential fall from 1 with time constant tau (seconds), computed stepwise.
class Decay {
public:
    explicit Decay(float tau) : coef(std::exp(-1.0f / std::max(1.0f, tau * kRate))) {}
    float Next() {
        const float out = level;
        level *= coef;
        return out;
    }

private:
    float coef;
    float level = 1.0f;
};

// Smooth saturation that keeps small signals linear.
inline float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Fades the first and last samples so a sound starts and ends at rest.
void FadeEdges(Mono& s, float inSeconds, float outSeconds);
float Peak(const Mono& s);
float Rms(const Mono& s);
void Scale(Mono& s, float g);
// Removes any DC offset (a one-pole high-pass at `hz`, run forwards).
void RemoveDc(Mono& s, float hz = 20.0f);

} // namespace assetgen::synth
