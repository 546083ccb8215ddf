// The records a level file is parsed into: waves, the sets of enemies inside a
// wave and the enemies of a set. Plain values, copied freely; the wave director
// owns them for the life of a stage. Times are in tenths of a second.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace DY {

// One accepted entry of a set's "Enemies" array.
struct DYEnemySpawn {
    VOREN::vec2 initialPosition{0.0f, 0.0f}; // "initialPosX", "initialPosY"
    VOREN::vec2 initialVelocity{0.0f, 0.0f}; // always (0, 0)
    std::int32_t polarity = 0;               // a Polarity: 1 (Square) for "SQUARE", else 0 (Circle)
    std::int32_t shootingPattern = 0;        // 0 straight, 1 spread, 2 radial
};

// One entry of a wave's "SetsOfEnemies" array.
struct DYEnemySet {
    // Entry and exit curve x = c0 * y^3 + sin(c1 * y^2) + c2.
    std::array<float, 3> coefficients{0.0f, 0.0f, 0.0f};
    float speed = 0.0f;          // y units per second along the curve
    std::int32_t enemyCount = 0; // size of "Enemies", skipped entries included
    std::string waypointPath;    // "resources/Data/EnemyWaypoints/<name>.csv", or empty
    std::vector<DYEnemySpawn> enemies;
};

// One entry of the level's "Waves" array.
struct DYWave {
    float duration = 0.0f;
    float entryDuration = 0.0f;
    float exitDuration = 0.0f;
    float timeBeforeEntry = 0.0f;
    float timeBeforeNextWave = 0.0f;
    std::int32_t setCount = 0; // size of "SetsOfEnemies"
    std::vector<DYEnemySet> sets;
};

} // namespace DY
