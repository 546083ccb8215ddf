// The game's pseudo-random numbers for gameplay choices (drops, placements,
// the boss's explosion jitter, the cutscenes' wander): one generator of the
// game's own, seeded when a stage is built, and used by nothing that is not
// play, so a recorded seed and the recorded input play a stage again exactly.
//
// It is the additive feedback generator the C library on Linux uses for
// rand() (the same numbers for the same seed there), read as 0..32767, the
// same sequence on every platform and its whole state in view for a replay's
// checksum.
#pragma once

#include <cstdint>

namespace DY {

inline constexpr int kGameRandMax = 32767;

void SeedGameRand(std::uint32_t seed);
// 0..32767.
int GameRand();
// R / 32767: 0..1, both ends included.
inline float GameRandUnit() { return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax); }

// A hash of the generator's whole state (two generators that will give the
// same numbers from now on hash alike).
std::uint64_t GameRandStateHash();

// The seed each stage takes when it is built: the clock's, unless one is
// fixed (a replay plays back, a test wants its numbers).
std::uint32_t StageSeed();
void FixStageSeed(std::uint32_t seed);
void UnfixStageSeed();

} // namespace DY
