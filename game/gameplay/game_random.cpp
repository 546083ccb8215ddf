// The game's generator: r[i] = r[i-3] + r[i-31] (mod 2^32) over a table
// filled from the seed by the Park-Miller step (r[0..30], then r[31..33] =
// r[0..2]) and run on 310 times before the first number; each number is the
// top 31 bits, cut to 15.
#include "game/gameplay/game_random.hpp"

#include <array>
#include <ctime>
#include <optional>

namespace DY {
namespace {

struct Generator {
    std::array<std::uint32_t, 31> table{};
    int at = 0; // the slot of r[i-31], overwritten by r[i]

    std::uint32_t Next() {
        const std::uint32_t value =
            table[static_cast<std::size_t>(at)] + table[static_cast<std::size_t>((at + 28) % 31)];
        table[static_cast<std::size_t>(at)] = value;
        at = (at + 1) % 31;
        return value;
    }
    void Seed(std::uint32_t seed) {
        std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
        table[0] = static_cast<std::uint32_t>(word);
        for (std::size_t i = 1; i < 31; ++i) {
            std::int64_t next = (16807LL * word) % 2147483647LL;
            if (next < 0) next += 2147483647LL;
            word = static_cast<std::int32_t>(next);
            table[i] = static_cast<std::uint32_t>(word);
        }
        // r[31..33] are r[0..2] again, so the first sum made is r[34].
        at = 3;
        for (int i = 0; i < 310; ++i) Next();
    }
};

Generator& TheGenerator() {
    static Generator generator = [] {
        Generator g;
        g.Seed(1);
        return g;
    }();
    return generator;
}

std::optional<std::uint32_t>& FixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

} // namespace

void SeedGameRand(std::uint32_t seed) { TheGenerator().Seed(seed); }

int GameRand() { return static_cast<int>((TheGenerator().Next() >> 1) & static_cast<std::uint32_t>(kGameRandMax)); }

std::uint64_t GameRandStateHash() {
    const Generator& g = TheGenerator();
    std::uint64_t h = 1469598103934665603ull;
    // From the next slot on, so equal futures hash alike wherever the ring starts.
    for (int i = 0; i < 31; ++i) {
        h ^= g.table[static_cast<std::size_t>((g.at + i) % 31)];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint32_t StageSeed() {
    if (FixedSeed()) return *FixedSeed();
    return static_cast<std::uint32_t>(std::time(nullptr));
}
void FixStageSeed(std::uint32_t seed) { FixedSeed() = seed; }
void UnfixStageSeed() { FixedSeed().reset(); }

} // namespace DY
