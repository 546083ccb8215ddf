// The score rules.
#include "game/gameplay/score.hpp"

#include <algorithm>
#include <limits>

namespace DY {

// Turns game events into points and moves the multiplier that scales kills and boss points. Events
// count only while counting is set, and the last multiplier change waits in a field until
// TakeChange collects it.
std::int64_t EnemyPoints(std::int32_t pattern) {
    switch (pattern) {
    case 1: return ScoreTable::kSpreadEnemy;
    case 2: return ScoreTable::kRadialEnemy;
    default: return ScoreTable::kStraightEnemy;
    }
}

void DYScore::Add(std::int64_t amount) {
    // Far beyond any real game, but a saved score must never wrap.
    constexpr std::int64_t kCeiling = std::numeric_limits<std::int64_t>::max() / 2;
    // With points no higher than half the type's maximum, adding an amount up to the other half
    // cannot overflow before the cap applies.
    points = std::min(points + amount, kCeiling);
}

void DYScore::EnemyKilled(std::int32_t pattern, Polarity polarity) {
    if (!counting) return;
    // The chain starts Neutral, so a first Circle kill takes the other branch at x1. Three
    // straight-firing Circle enemies in a row score 100, 200 and 400.
    if (polarity == chainPolarity) {
        if (multiplier < ScoreTable::kMaxMultiplier) {
            multiplier = std::min(multiplier * 2, ScoreTable::kMaxMultiplier);
            change = Change::Rose;
        }
    } else {
        if (multiplier > 1) change = Change::Broke;
        multiplier = 1;
        chainPolarity = polarity;
    }
    Add(EnemyPoints(pattern) * multiplier);
}

void DYScore::BossPhaseLost() {
    if (counting) Add(ScoreTable::kBossPhase * multiplier);
}

void DYScore::BossDestroyed() {
    if (counting) Add(ScoreTable::kBossDestroyed * multiplier);
}

void DYScore::BulletAbsorbed() {
    if (counting) Add(ScoreTable::kBulletAbsorbed);
}

void DYScore::PlayerHit() {
    if (!counting) return;
    if (multiplier > 1) change = Change::Broke;
    multiplier = 1;
}

void DYScore::Reset() {
    points = 0;
    multiplier = 1;
    chainPolarity = Neutral;
    change = Change::None;
}

// Reading clears the change, so it is reported once; of two changes between calls, the later one
// is returned.
DYScore::Change DYScore::TakeChange() {
    const Change c = change;
    change = Change::None;
    return c;
}

} // namespace DY
