// Reverb, delay, limiter and loudness metering for mix buses.
#include "sound/busfx.hpp"

#include <deque>

namespace assetgen::synth {

namespace {
// Delay lengths in frames at kRate: 1116 is about 25.3 ms and 1617 about 36.7 ms. They differ so
// that the combs' echoes spread out instead of piling up on one pitch. They do not scale with
// kRate, so changing the rate changes the sound.
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
} // namespace

// Room 0..1 maps to a feedback of 0.70..0.98, which stays below 1 so the comb tails die away. The
// pre-delay line holds at least one frame because Process reads it unconditionally; a predelay of
// zero therefore still delays by one frame.
Reverb::Reverb(const ReverbSettings& s)
    : pre(static_cast<size_t>(std::max(1, Frames(s.predelay))), 0.0f),
      feedback(0.7f + 0.28f * std::clamp(s.room, 0.0f, 1.0f)),
      damp(0.4f * std::clamp(s.damp, 0.0f, 1.0f)) {
    for (int i = 0; i < 8; ++i) {
        combL[i].buf.assign(kCombTuning[i], 0.0f);
        combR[i].buf.assign(kCombTuning[i] + kStereoSpread, 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        apL[i].buf.assign(kAllPassTuning[i], 0.0f);
        apR[i].buf.assign(kAllPassTuning[i] + kStereoSpread, 0.0f);
    }
    lowCut.Set(s.lowCut);
    const float w = std::clamp(s.width, 0.0f, 1.0f);
    // Width 1 gives wet1 = 3 and wet2 = 0, so the channels stay apart; width 0 gives 1.5 for both,
    // so left and right come out identical.
    wet1 = 3.0f * (w / 2.0f + 0.5f);
    wet2 = 3.0f * ((1.0f - w) / 2.0f);
}

// The low-pass in the loop has unit gain at DC, so fb alone sets how long the lows ring while dmp
// shortens the highs. The output is the undamped old sample, delayed by exactly the buffer length.
float Reverb::RunComb(Comb& c, float x, float fb, float dmp) {
    const float y = c.buf[c.pos];
    c.store = y * (1.0f - dmp) + c.store * dmp;
    c.buf[c.pos] = x + c.store * fb;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return y;
}

// An impulse of 1 leaves at once as -1, returns as 1 after one buffer length, then as 0.5, halving
// on each further trip.
float Reverb::RunAllPass(AllPass& a, float x) {
    const float b = a.buf[a.pos];
    a.buf[a.pos] = x + b * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return b - x;
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
    // Pre-delay and low cut on the mono feed keep the dry attack clear and the bass dry.
    const float delayed = pre[prePos];
    // Written after the read above, so the delay is the full length of the line. The small factor
    // offsets the build-up in the combs, which at feedback 0.98 can each raise a steady input 50
    // times.
    pre[prePos] = lowCut.Hp((inL + inR) * 0.015f);
    if (++prePos == pre.size()) prePos = 0;
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < 8; ++i) {
        l += RunComb(combL[i], delayed, feedback, damp);
        r += RunComb(combR[i], delayed, feedback, damp);
    }
    for (int i = 0; i < 4; ++i) {
        l = RunAllPass(apL[i], l);
        r = RunAllPass(apR[i], r);
    }
    outL = l * wet1 + r * wet2;
    outR = r * wet1 + l * wet2;
}

// The size of `right` is taken from `left`, which relies on `left` being declared first in the
// class. Both lines share one position, so their lengths must match.
PingPongDelay::PingPongDelay(int frames, float fb, float toneHz)
    : left(static_cast<size_t>(std::max(1, frames)), 0.0f),
      right(left.size(), 0.0f),
      feedback(std::clamp(fb, 0.0f, 0.95f)) {
    toneL.Set(toneHz);
    toneR.Set(toneHz);
}

// With a delay of D frames, an impulse is heard left at D, right at 2D and left again at 3D.
// Feedback applies once per round trip, on the way from right to left, while the tone filters
// darken each crossing.
void PingPongDelay::Process(float inL, float inR, float& outL, float& outR) {
    const float l = left[pos];
    const float r = right[pos];
    // The input enters on the left only; the right line is fed from the left
    // and feeds it back, so repeats bounce from side to side.
    left[pos] = toneL.Lp((inL + inR) * 0.5f + r * feedback);
    right[pos] = toneR.Lp(l);
    if (++pos == left.size()) pos = 0;
    outL = l;
    outR = r;
}

namespace {

// Gain needed per frame so that `peak[i] * gain <= ceiling`, smoothed so it
// never rises above what any frame needs: a forward-looking minimum over W
// frames, then a W-frame moving average (each averaged minimum covers the
// frame itself), then an exponential recovery.
std::vector<float> LimiterGain(const std::vector<float>& peak, float ceiling, int w, float release, bool loop) {
    const size_t n = peak.size();
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) need[i] = peak[i] > ceiling ? ceiling / peak[i] : 1.0f;
    const size_t W = static_cast<size_t>(std::max(1, w));
    // Frames past the end wrap to the start in a loop; otherwise they need no reduction.
    auto needAt = [&](size_t j) { return j < n ? need[j] : (loop ? need[j % n] : 1.0f); };

    std::vector<float> m(n);
    // The front holds the index of the smallest need in the window. Entries that are no smaller
    // than the newcomer can never be the minimum again, so dropping them keeps the whole scan
    // linear in time.
    std::deque<size_t> dq; // indices with increasing need values
    // Runs W - 1 frames past the end so that the last frames get a full window too; m[i] becomes
    // the minimum of need over i .. i + W - 1.
    for (size_t j = 0; j < n + W - 1; ++j) {
        while (!dq.empty() && needAt(dq.back()) >= needAt(j)) dq.pop_back();
        dq.push_back(j);
        if (j + 1 >= W) {
            const size_t i = j + 1 - W;
            while (dq.front() < i) dq.pop_front();
            m[i] = needAt(dq.front());
        }
    }
    std::vector<float> s(n);
    double sum = 0.0;
    // The average looks back over W minima, so the first frames need values before index 0: the
    // loop's tail, or m[0] repeated so that a one-shot sound does not start with a false fade.
    auto mAt = [&](long j) -> float {
        if (j >= 0) return m[static_cast<size_t>(j)];
        return loop ? m[static_cast<size_t>(j + static_cast<long>(n))] : m[0];
    };
    for (long j = -static_cast<long>(W) + 1; j <= 0; ++j) sum += mAt(j);
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<float>(sum / static_cast<double>(W));
        if (i + 1 < n) {
            sum += m[i + 1];
            sum -= mAt(static_cast<long>(i) + 1 - static_cast<long>(W));
        }
    }
    const float a = 1.0f - std::exp(-1.0f / std::max(1.0f, release * kRate));
    float r = 1.0f;
    // Gain drops at once to s[i] but recovers gradually. For a loop the first pass only carries r
    // around to the start and leaves s untouched; the second pass stores the result.
    const int passes = loop ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < n; ++i) {
            r = std::min(s[i], r + (1.0f - r) * a);
            s[i] = p + 1 == passes ? r : s[i];
        }
    }
    return s;
}

} // namespace

// Both channels share the gain of the louder one, which keeps the stereo image still. With a
// ceiling of 1, a frame of 0.5 and 2.0 needs gain 0.5 and becomes 0.25 and 1.0. The clamp catches
// what rounding leaves over.
void Limit(Stereo& st, float ceiling, float lookahead, float release, bool loop) {
    const size_t n = st.Frames();
    std::vector<float> peak(n);
    for (size_t i = 0; i < n; ++i) peak[i] = std::max(std::fabs(st.l[i]), std::fabs(st.r[i]));
    const std::vector<float> g = LimiterGain(peak, ceiling, Frames(lookahead), release, loop);
    for (size_t i = 0; i < n; ++i) {
        st.l[i] = std::clamp(st.l[i] * g[i], -ceiling, ceiling);
        st.r[i] = std::clamp(st.r[i] * g[i], -ceiling, ceiling);
    }
}

void Limit(Mono& s, float ceiling, float lookahead, float release) {
    std::vector<float> peak(s.size());
    for (size_t i = 0; i < s.size(); ++i) peak[i] = std::fabs(s[i]);
    const std::vector<float> g = LimiterGain(peak, ceiling, Frames(lookahead), release, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] = std::clamp(s[i] * g[i], -ceiling, ceiling);
}

float PeakOf(const Stereo& s) { return std::max(Peak(s.l), Peak(s.r)); }

double IntegratedLoudness(const Stereo& s) {
    // K-weighting: a +4 dB shelf above ~1.7 kHz and a high-pass at ~38 Hz,
    // designed for this sample rate from their analogue prototypes.
    auto shelf = [] {
        const double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
        const double K = std::tan(kPi * f0 / kRate);
        const double Vh = std::pow(10.0, G / 20.0), Vb = std::pow(Vh, 0.4996667741545416);
        const double a0 = 1.0 + K / Q + K * K;
        Biquad b;
        b.b0 = (Vh + Vb * K / Q + K * K) / a0;
        b.b1 = 2.0 * (K * K - Vh) / a0;
        b.b2 = (Vh - Vb * K / Q + K * K) / a0;
        b.a1 = 2.0 * (K * K - 1.0) / a0;
        b.a2 = (1.0 - K / Q + K * K) / a0;
        return b;
    };
    auto highPass = [] {
        const double f0 = 38.13547087602444, Q = 0.5003270373238773;
        const double K = std::tan(kPi * f0 / kRate);
        const double a0 = 1.0 + K / Q + K * K;
        Biquad b;
        b.b0 = 1.0;
        b.b1 = -2.0;
        b.b2 = 1.0;
        b.a1 = 2.0 * (K * K - 1.0) / a0;
        b.a2 = (1.0 - K / Q + K * K) / a0;
        return b;
    };
    const size_t hop = kRate / 10; // 100 ms; blocks are four hops (400 ms, 75 % overlap)
    const size_t hops = s.Frames() / hop;
    // Less than one 400 ms block cannot be measured, so it reports the same -70 floor as silence.
    // Frames after the last whole hop are ignored.
    if (hops < 4) return -70.0;
    std::vector<double> energy(hops, 0.0);
    for (const Mono* ch : {&s.l, &s.r}) {
        // Fresh filters per channel, kept running across hops: resetting them at each hop would
        // add a transient to every energy value.
        Biquad a = shelf(), b = highPass();
        for (size_t h = 0; h < hops; ++h) {
            double acc = 0.0;
            for (size_t i = h * hop; i < (h + 1) * hop; ++i) {
                const double y = b.Process(a.Process((*ch)[i]));
                acc += y * y;
            }
            energy[h] += acc;
        }
    }
    std::vector<double> blocks;
    for (size_t h = 0; h + 4 <= hops; ++h)
        blocks.push_back((energy[h] + energy[h + 1] + energy[h + 2] + energy[h + 3]) / (4.0 * hop));
    auto lufs = [](double z) { return -0.691 + 10.0 * std::log10(std::max(z, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (double z : blocks)
            if (lufs(z) > gate) {
                sum += z;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    // Two gates: blocks above -70 LUFS give a first mean, then only blocks within 10 LU of that
    // mean count. If the first mean is -20, blocks at -30 or lower drop out, so quiet passages do
    // not pull the result down.
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) return -70.0;
    return lufs(gatedMean(lufs(absolute) - 10.0));
}

// Limiting can lower the loudness just set, so each round measures again. A loop at -22 with a
// target of -16 is first scaled by about 2.0. Every round ends in Limit, so the ceiling wins when
// both goals cannot be met.
void NormaliseLoop(Stereo& s, double targetLufs, float ceilingDb) {
    const float ceiling = DbToGain(ceilingDb);
    for (int round = 0; round < 3; ++round) {
        const double now = IntegratedLoudness(s);
        const float g = static_cast<float>(std::pow(10.0, (targetLufs - now) / 20.0));
        Scale(s.l, g);
        Scale(s.r, g);
        Limit(s, ceiling, 0.0015f, 0.08f, true);
    }
}

size_t StartLoopAtQuietPoint(Stereo& s, float searchSeconds) {
    const size_t n = s.Frames();
    // At most half the loop is searched. With n at least 4 this also keeps k - 1 from going below
    // zero, while k + 1 wraps to frame 0 through the modulo.
    const size_t span = std::min(n / 2, static_cast<size_t>(std::max(1, Frames(searchSeconds))));
    if (n < 4 || span < 2) return 0;
    size_t best = n;
    double bestCost = 1e30;
    auto at = [&](const Mono& c, size_t i) { return static_cast<double>(c[i % n]); };
    for (size_t k = n - span; k < n; ++k) {
        double cost = 0.0;
        for (const Mono* c : {&s.l, &s.r}) {
            const double x = at(*c, k), before = x - at(*c, k - 1), after = at(*c, k + 1) - x;
            // The worse channel decides, so a quiet left cannot hide a loud right. Level weighs
            // four times as much as the steps: x = 0.01 with steps of 0.02 and 0.01 costs 0.07.
            cost = std::max(cost, 4.0 * std::fabs(x) + std::fabs(before) + std::fabs(after));
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = k;
        }
    }
    // The old first frame ends up at index `moved`: with n = 1000 and best = 940 it sits at 60.
    // Positions counted from the old start must shift by this amount.
    const size_t moved = n - best;
    std::rotate(s.l.begin(), s.l.begin() + static_cast<long>(best), s.l.end());
    std::rotate(s.r.begin(), s.r.begin() + static_cast<long>(best), s.r.end());
    return moved;
}

} // namespace assetgen::synth
