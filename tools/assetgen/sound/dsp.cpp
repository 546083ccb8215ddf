// Filter designs and whole-buffer helpers of the synth toolkit.
#include "sound/dsp.hpp"

namespace assetgen::synth {

namespace {
// Shared terms of the designs below. The clamp to 5 Hz .. 0.45 of the sample rate keeps w0 well
// inside 0 .. pi, where sinw stays positive and so alpha does too.
struct Rbj {
    double w0, cosw, sinw;
    explicit Rbj(double hz) {
        w0 = 2.0 * kPi * std::clamp(hz, 5.0, 0.45 * kRate) / kRate;
        cosw = std::cos(w0);
        sinw = std::sin(w0);
    }
};
// Biquad::Process has no a0 term, so everything is divided by it here. The delay state keeps its
// zero defaults, so a new filter starts at rest.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad q;
    q.b0 = b0 / a0;
    q.b1 = b1 / a0;
    q.b2 = b2 / a0;
    q.a1 = a1 / a0;
    q.a2 = a2 / a0;
    return q;
}
} // namespace

Biquad Biquad::Peak(double hz, double q, double db) {
    const Rbj r(hz);
    // Dividing by 40 makes A the square root of the linear gain, since it enters both numerator
    // and denominator. At +6 dB A is about 1.41 and the gain at the centre is A * A, about 2.0.
    // `q` must not be zero.
    const double A = std::pow(10.0, db / 40.0);
    const double alpha = r.sinw / (2.0 * q);
    return Normalised(1 + alpha * A, -2 * r.cosw, 1 - alpha * A, 1 + alpha / A, -2 * r.cosw, 1 - alpha / A);
}

Biquad Biquad::LowShelf(double hz, double db) {
    const Rbj r(hz);
    const double A = std::pow(10.0, db / 40.0);
    // The factor sqrt(2) fixes the shelf slope at its steepest setting without a bump. Gain
    // reaches the full `db` at DC and 0 dB at the top.
    const double alpha = r.sinw / 2.0 * std::sqrt(2.0);
    const double sa = 2.0 * std::sqrt(A) * alpha;
    return Normalised(A * ((A + 1) - (A - 1) * r.cosw + sa), 2 * A * ((A - 1) - (A + 1) * r.cosw),
                      A * ((A + 1) - (A - 1) * r.cosw - sa), (A + 1) + (A - 1) * r.cosw + sa,
                      -2 * ((A - 1) + (A + 1) * r.cosw), (A + 1) + (A - 1) * r.cosw - sa);
}

// The low shelf mirrored: the signs of the cosine terms flip, so the full gain lies at the top and
// DC passes unchanged.
Biquad Biquad::HighShelf(double hz, double db) {
    const Rbj r(hz);
    const double A = std::pow(10.0, db / 40.0);
    const double alpha = r.sinw / 2.0 * std::sqrt(2.0);
    const double sa = 2.0 * std::sqrt(A) * alpha;
    return Normalised(A * ((A + 1) + (A - 1) * r.cosw + sa), -2 * A * ((A - 1) + (A + 1) * r.cosw),
                      A * ((A + 1) + (A - 1) * r.cosw - sa), (A + 1) - (A - 1) * r.cosw + sa,
                      2 * ((A - 1) - (A + 1) * r.cosw), (A + 1) - (A - 1) * r.cosw - sa);
}

// The numerator terms sum to zero, so a constant input is removed entirely. The gain at `hz`
// equals `q`; 0.707 gives the usual -3 dB.
Biquad Biquad::HighPass(double hz, double q) {
    const Rbj r(hz);
    const double alpha = r.sinw / (2.0 * q);
    return Normalised((1 + r.cosw) / 2, -(1 + r.cosw), (1 + r.cosw) / 2, 1 + alpha, -2 * r.cosw, 1 - alpha);
}

void FadeEdges(Mono& s, float inSeconds, float outSeconds) {
    const size_t n = s.size();
    if (n == 0) return;
    // At least one frame, so even a fade of zero seconds silences the end sample. Four frames give
    // gains 0, 0.15, 0.5, 0.85. In a short sound the fades may overlap, and their gains multiply.
    const size_t fin = std::min(n, static_cast<size_t>(std::max(1, Frames(inSeconds))));
    const size_t fout = std::min(n, static_cast<size_t>(std::max(1, Frames(outSeconds))));
    // Raised-cosine ramps: their slope is zero at both ends, so no corner is heard.
    for (size_t i = 0; i < fin; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fin);
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * t));
    }
    for (size_t i = 0; i < fout; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fout);
        s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * t));
    }
}

float Peak(const Mono& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const Mono& s) {
    if (s.empty()) return 0.0f;
    // Summed in double so that small squares are not lost in a long buffer.
    double acc = 0.0;
    for (float v : s) acc += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(acc / static_cast<double>(s.size())));
}

void Scale(Mono& s, float g) {
    for (float& v : s) v *= g;
}

void RemoveDc(Mono& s, float hz) {
    OnePole lp;
    lp.Set(hz);
    // Run the follower over the first half-second first, so the start is not a step.
    const size_t warm = std::min(s.size(), static_cast<size_t>(kRate / 2));
    // Runs backwards so that the follower ends on s[0], right where the forward pass begins.
    for (size_t i = warm; i-- > 0;) lp.Lp(s[i]);
    for (float& v : s) v -= lp.Lp(v);
}

} // namespace assetgen::synth
