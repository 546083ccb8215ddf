// The score and the polarity chain: what each kill, boss phase and absorbed
// bullet is worth, and how the multiplier moves.
//
// Points
//   straight-firing enemy   100     boss loses a phase (two)   2 000
//   spread-firing enemy     200     boss destroyed            10 000
//   radial-firing enemy     300     bullet absorbed by shield     10
// Kills and the boss's points are multiplied by the multiplier; an absorbed
// bullet is not.
//
// The chain
//   - A kill of the same polarity as the chain's raises the multiplier,
//     x1 -> x2 -> x4 -> x8, and stays at x8; the kill is scored at the
//     raised multiplier.
//   - A kill of the other polarity breaks it: that kill is scored at x1 and
//     starts a new chain of its own polarity. The first kill of a run
//     starts the first chain at x1.
//   - A hit taken (a bullet of the other polarity, or a ram) drops the
//     multiplier to x1; the chain keeps its polarity, so the next kill of
//     it counts x2 again.
//   - Absorbing a bullet, switching the ship's polarity and the boss's
//     points leave the chain as it is.
// So the way to score is to hunt one polarity at a time and switch the ship
// to that polarity on purpose: its bullets are then absorbed (10 points each)
// instead of breaking the multiplier with a hit.
#pragma once

#include <cstdint>

#include "game/gameplay/polarity.hpp"

namespace DY {

namespace ScoreTable {
inline constexpr std::int64_t kStraightEnemy = 100;
inline constexpr std::int64_t kSpreadEnemy = 200;
inline constexpr std::int64_t kRadialEnemy = 300;
inline constexpr std::int64_t kBossPhase = 2000;
inline constexpr std::int64_t kBossDestroyed = 10000;
inline constexpr std::int64_t kBulletAbsorbed = 10;
inline constexpr int kMaxMultiplier = 8;
} // namespace ScoreTable

// Points of an enemy by its shooting pattern (0 straight, 1 spread, 2 radial;
// any other pattern is worth a straight one's).
std::int64_t EnemyPoints(std::int32_t shootingPattern);

class DYScore {
public:
    // How the multiplier last moved, for the HUD to show.
    enum class Change : std::uint8_t { None, Rose, Broke };

    std::int64_t points = 0;
    int multiplier = 1;
    Polarity chainPolarity = Neutral; // Neutral: no kill yet
    // False outside the stages: the cutscenes' ships and the boss of the
    // first cutscene score nothing.
    bool counting = false;

    void EnemyKilled(std::int32_t shootingPattern, Polarity polarity);
    void BossPhaseLost();
    void BossDestroyed();
    void BulletAbsorbed();
    void PlayerHit();
    // Back to 0 at x1, no chain.
    void Reset();
    // The last change of the multiplier since TakeChange was asked.
    Change TakeChange();

private:
    void Add(std::int64_t amount);
    Change change = Change::None;
};

} // namespace DY
