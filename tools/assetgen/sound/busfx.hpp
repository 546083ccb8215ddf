// Effects that work on a whole mix bus rather than on one voice: a stereo
// reverb, a ping-pong delay, a look-ahead peak limiter and a loudness meter.
// For loops every stateful effect is first run over the loop's last seconds
// and then over the whole loop, so its state at the start is the state the end
// leaves behind and the loop point stays seamless.
#pragma once
#include "sound/dsp.hpp"
#include "sound/song.hpp"

namespace assetgen::synth {

// Schroeder-Moorer reverb in the Freeverb layout: eight damped combs into four
// all-passes per channel, the right channel's lines slightly longer.
class Reverb {
public:
    explicit Reverb(const ReverbSettings& s);
    void Process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    static float RunComb(Comb& c, float x, float feedback, float damp);
    static float RunAllPass(AllPass& a, float x);

    Comb combL[8], combR[8];
    AllPass apL[4], apR[4];
    std::vector<float> pre;
    size_t prePos = 0;
    OnePole lowCut;
    float feedback, damp, wet1, wet2;
};

// Ping-pong echo: the first repeat comes from the left, the next from the right.
class PingPongDelay {
public:
    PingPongDelay(int frames, float feedback, float toneHz);
    void Process(float inL, float inR, float& outL, float& outR);

private:
    std::vector<float> left, right;
    size_t pos = 0;
    float feedback;
    OnePole toneL, toneR;
};

// Runs `fx` over `in` as a loop and adds its output into `out`.
template <class Fx>
void RunLooped(Fx& fx, const Stereo& in, Stereo& out, size_t warmFrames, float level = 1.0f) {
    const size_t n = in.Frames();
    warmFrames = std::min(warmFrames, n);
    float dl = 0.0f, dr = 0.0f;
    for (size_t i = n - warmFrames; i < n; ++i) fx.Process(in.l[i], in.r[i], dl, dr);
    for (size_t i = 0; i < n; ++i) {
        fx.Process(in.l[i], in.r[i], dl, dr);
        out.l[i] += dl * level;
        out.r[i] += dr * level;
    }
}

// Brings every sample under `ceiling` (linear) with `lookahead` seconds of
// anticipation and a smooth recovery. `loop` wraps the look-ahead and the
// recovery around the end, for music loops.
void Limit(Stereo& s, float ceiling, float lookahead, float release, bool loop);
void Limit(Mono& s, float ceiling, float lookahead, float release);

// Integrated loudness (K-weighted, gated as for broadcast meters), in LUFS.
double IntegratedLoudness(const Stereo& s);
float PeakOf(const Stereo& s);

// Scales the loop to `targetLufs`, then limits it to `ceilingDb` dBFS; a second
// round corrects the loudness the limiter took away.
void NormaliseLoop(Stereo& s, double targetLufs, float ceilingDb);

// Moves the loop's start to the quietest, smoothest frame within the last
// `searchSeconds` before the downbeat (both channels near a zero crossing, small
// steps either side): a first play then starts from rest and the seam lies
// between two ordinary samples rather than on a drum hit. The loop stays the
// same loop, begun a few milliseconds earlier. Returns the frames moved.
size_t StartLoopAtQuietPoint(Stereo& s, float searchSeconds);

} // namespace assetgen::synth
