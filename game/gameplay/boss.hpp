// DYEnemyBoss: the last stage's boss (and a prop in the first cutscene). An
// enemy with 1800 health, three guns whose programs change with three
// health phases, a slow patrol between three points on the right, and a
// 1.5-second death of jittering explosions. DYExplosion is one of those
// explosions.
#pragma once

#include <array>
#include <cstdint>

#include "game/gameplay/enemy.hpp"
#include "game/gameplay/gun.hpp"

namespace DY {

class DYExplosion : public VOREN::VNEntity {
public:
    DYExplosion();

    // Follows `position` and bursts burstRate times a second (the first
    // burst at once) while its transform is active.
    void Update(float dt, VOREN::vec2 position);

    float burstTimer = 0.0f;
    float burstRate = 3.0f; // bursts per second
};

class DYEnemyBoss : public DYEnemyBase {
public:
    static constexpr std::int32_t kExplosionCount = 5;

    DYEnemyBoss();

    // Centre of the patrol: the boss waits off screen at (2, y) and will
    // patrol (1.3, y), (1.3, y + 0.4), (1.3, y - 0.4).
    void SetBaseY(float y);

    // Into play with full health, flying in; nothing if already visible.
    void Spawn() override;
    // Moves the cursor once the boss is within 0.01 of its waypoint.
    void FollowWaypoints(float dt) override;
    // Phase from health, patrol, guns; at 0 health the death sequence, then
    // Die.
    void Update(float dt) override;
    // Back and forth along the three patrol points; only the cursor moves.
    void NextWaypoint() override;

    // The phase a health value gives: 0 from 0.66 of full health up, 1 from
    // 0.33, 2 below (and at 0 or less, which the death sequence handles).
    std::int32_t PhaseFor(float health) const;

    float baseY = 0.0f;
    std::int32_t attackPhase = 2;
    DYGun lowerGun;                                      // 100 bullets, Square, from (x - 0.28, y - 0.2)
    DYGun upperGun;                                      // 200 bullets, Circle, from (x - 0.28, y + 0.2)
    std::array<DYExplosion, kExplosionCount> explosions; // four jittered, one at the centre
    float deathTimer = 1.5f;
    float fullHealth = 1800.0f;
    std::int32_t phasesScored = 0; // phases lost so far in this fight
    bool destroyedScored = false;

private:
    void StartPhasePrograms();
    void ScorePhases(std::int32_t reached);
    void DeathSequence(float dt);
};

} // namespace DY
