// The game's pseudo-random numbers for gameplay choices (drops, the boss's
// explosion jitter): the C library's generator, seeded by each power-up
// spawner with the time (tests seed it themselves), read as 0..32767 on
// every platform. glibc's generator gives 31 bits; the low 15 of them are
// as uniform as the whole.
#pragma once

#include <cstdlib>

namespace DY {

inline constexpr int kGameRandMax = 32767;
static_assert((static_cast<unsigned long long>(RAND_MAX) + 1ull) % (kGameRandMax + 1ull) == 0,
              "the C generator's range must be a multiple of the game's");

// 0..32767.
inline int GameRand() { return std::rand() % (kGameRandMax + 1); }
// R / 32767: 0..1, both ends included.
inline float GameRandUnit() { return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax); }

} // namespace DY
