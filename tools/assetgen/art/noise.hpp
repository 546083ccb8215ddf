// Deterministic randomness for the pictures: a small seeded generator and a
// value noise that tiles horizontally, so scrolling layers wrap seamlessly.
#pragma once

#include <cmath>
#include <cstdint>

namespace assetgen::art {

// SplitMix64: tiny, fast, and the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t state;
};

// Lattice value noise with period `periodX` cells along x (none along y).
class TileNoise {
public:
    TileNoise(uint64_t seed, int periodX) : seed(seed), period(periodX) {}

    double Value(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = Smooth(x - fx), ty = Smooth(y - fy);
        const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
        const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

    // Fractal sum of octaves in 0..1; x runs over [0, periodX) per tile.
    double Fbm(double x, double y, int octaves) const {
        double sum = 0, amp = 0.5, norm = 0;
        double fx = x, fy = y;
        int p = period;
        for (int o = 0; o < octaves; ++o) {
            TileNoise layer(seed + static_cast<uint64_t>(o) * 1013, p);
            sum += amp * layer.Value(fx, fy);
            norm += amp;
            amp *= 0.5;
            fx *= 2;
            fy *= 2;
            p *= 2;
        }
        return sum / norm;
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Lattice(int x, int y) const {
        x %= period;
        if (x < 0) x += period;
        uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B1ull) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0x85EBCA77ull << 1);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
    }

    uint64_t seed;
    int period;
};

} // namespace assetgen::art
