// The three difficulties and every number that differs between them. Normal
// is the game as designed: each factor 1, the boss at 1800 health.
//
//              enemy bullet   enemy bullet   enemy fire      boss
//              speed          damage         interval        health
//   Easy       x 0.75         x 0.5          x 1 (0.6 s)     1800
//   Normal     x 1 (1.5/s)    x 1 (10)       x 1 (0.6 s)     1800
//   Hard       x 1.2          x 1            x 0.75 (0.45 s) 7200
//
// Hard fires more often rather than sending more ships: the level files fix
// each wave's ships. Its boss lasts about four times as long, long enough
// for each of its three phases to run its own gun programs.
#pragma once

#include <cstdint>
#include <string_view>

namespace DY {

enum class DYDifficulty : std::uint8_t { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int kDifficultyCount = 3;

struct DYDifficultyNumbers {
    std::string_view name;
    float enemyBulletSpeed;  // factor on the designed speeds
    float enemyBulletDamage; // factor on what an enemy or boss bullet takes from the ship
    float enemyFireInterval; // factor on an enemy's 0.6 s between attempts to fire
    float bossHealth;        // the boss's full health
};

inline constexpr DYDifficultyNumbers kDifficultyTable[kDifficultyCount] = {
    {"Easy", 0.75f, 0.5f, 1.0f, 1800.0f},
    {"Normal", 1.0f, 1.0f, 1.0f, 1800.0f},
    {"Hard", 1.2f, 1.0f, 0.75f, 7200.0f},
};

inline const DYDifficultyNumbers& DifficultyNumbers(DYDifficulty d) {
    const auto i = static_cast<std::size_t>(d);
    return kDifficultyTable[i < kDifficultyCount ? i : 1];
}

} // namespace DY
