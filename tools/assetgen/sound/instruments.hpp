// The instruments the music is played on: synthesised drums and percussion,
// a subtractive mono synth (bass, plucks, leads, flutes), a detuned stereo
// "super saw" for pads and stabs, a two-operator FM voice (bells, mallets,
// electric piano) and a filtered-noise voice (risers, air, wind).
#pragma once
#include "sound/song.hpp"

namespace assetgen::synth {

struct KickParams {
    float startHz = 150.0f, endHz = 50.0f;
    float pitchTau = 0.03f; // how fast the pitch falls
    float decay = 0.28f;    // amplitude time constant
    float length = 0.6f;
    float click = 0.4f;
    float drive = 2.0f;
};
class Kick : public Patch {
public:
    explicit Kick(KickParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    KickParams k;
};

struct SnareParams {
    float toneHz = 185.0f, toneTau = 0.06f;
    float noiseTau = 0.13f, noiseHp = 1200.0f, noiseLp = 9000.0f;
    float tone = 0.5f, noise = 0.8f;
    float length = 0.45f;
    float drive = 1.5f;
};
class Snare : public Patch {
public:
    explicit Snare(SnareParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    SnareParams k;
};

struct ClapParams {
    float hz = 1100.0f, q = 1.2f;
    float tail = 0.09f;
    float length = 0.45f;
};
class Clap : public Patch {
public:
    explicit Clap(ClapParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    ClapParams k;
};

// Hats, shakers and cymbals: metallic square clusters and noise, high-passed.
struct MetalParams {
    float tau = 0.03f; // decay time constant
    float attack = 0.0005f;
    float length = 0.25f;
    float hp = 7500.0f;
    float metal = 0.6f; // square-cluster level
    float noise = 0.5f; // white-noise level
    float base = 40.0f; // cluster base frequency
    float lp = 16000.0f;
};
class Metal : public Patch {
public:
    explicit Metal(MetalParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    MetalParams k;
};

// Pitched drums (toms, congas, taiko): the note's pitch is the resting pitch.
struct TomParams {
    float bend = 1.6f; // starting pitch as a multiple of the resting one
    float bendTau = 0.04f;
    float tau = 0.2f;
    float noise = 0.2f;
    float length = 0.8f;
    float drive = 1.2f;
};
class Tom : public Patch {
public:
    explicit Tom(TomParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    TomParams k;
};

// Claves and rims: two short resonant partials at the note's pitch.
struct ClickParams {
    float ratio = 1.48f; // second partial
    float tau = 0.012f;
    float length = 0.12f;
};
class Click : public Patch {
public:
    explicit Click(ClickParams p) : k(p) {}
    float Tail() const override { return k.length; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    ClickParams k;
};

struct SynthParams {
    Wave wave1 = Wave::Saw, wave2 = Wave::Saw;
    float detune = 7.0f; // cents between the two oscillators
    float mix2 = 0.5f;
    float sub = 0.0f;   // sine an octave down
    float noise = 0.0f; // breath
    float attack = 0.005f, decay = 0.3f, sustain = 0.7f, release = 0.15f;
    float cutoff = 1200.0f, q = 0.8f;
    float envAmt = 2.0f; // octaves the filter envelope opens
    float envTau = 0.15f;
    float keyTrack = 0.5f;
    float brightRange = 2.0f; // octaves the note's bright value spans
    float vibRate = 5.0f, vibCents = 0.0f, vibDelay = 0.25f;
    float drive = 1.0f;
    float glideFrom = 0.0f; // semitones the note slides in from (0: none)
    float glideTau = 0.03f;
};
class Synth : public Patch {
public:
    explicit Synth(SynthParams p) : k(p) {}
    float Tail() const override { return k.release; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    SynthParams k;
};

struct SuperParams {
    int voices = 7;
    float detune = 18.0f; // cents, outermost voice
    float spread = 0.8f;  // stereo width of the voices
    Wave wave = Wave::Saw;
    float attack = 0.01f, decay = 0.4f, sustain = 0.8f, release = 0.4f;
    float cutoff = 3000.0f, q = 0.7f;
    float envAmt = 0.0f, envTau = 0.2f;
    float keyTrack = 0.3f;
    float brightRange = 2.0f;
    float sub = 0.0f;
};
class Super : public Patch {
public:
    explicit Super(SuperParams p) : k(p) {}
    float Tail() const override { return k.release; }
    bool IsStereo() const override { return true; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    SuperParams k;
};

struct FmParams {
    float ratio = 1.0f, modRatio = 2.0f;
    float index = 2.0f, indexTau = 0.3f, indexSustain = 0.2f;
    float attack = 0.002f, decay = 1.0f, sustain = 0.0f, release = 0.5f;
    float detune = 0.0f;      // cents of a second, chorusing carrier (0: none)
    float brightRange = 1.0f; // how far bright scales the index
};
class Fm : public Patch {
public:
    explicit Fm(FmParams p) : k(p) {}
    float Tail() const override { return k.release; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    FmParams k;
};

// Band-passed noise whose centre glides from `fromHz` to `toHz` over the gate.
struct NoiseParams {
    float fromHz = 400.0f, toHz = 6000.0f, q = 1.5f;
    float attack = 0.5f, decay = 0.1f, sustain = 1.0f, release = 0.3f;
    float rise = 0.0f; // amplitude rises over the gate (0: flat, 1: from silence)
};
class Noise : public Patch {
public:
    explicit Noise(NoiseParams p) : k(p) {}
    float Tail() const override { return k.release; }
    void Render(const NoteCtx& n, float* l, float* r, int frames) const override;

private:
    NoiseParams k;
};

template <class P, class Params>
std::shared_ptr<const Patch> Make(Params p) {
    return std::make_shared<const P>(p);
}

} // namespace assetgen::synth
