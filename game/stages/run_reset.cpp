// The shared resets of a run.
#include "game/stages/run_reset.hpp"

#include "game/gameplay/boss.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/stages/wave_manager.hpp"

using namespace VOREN;

namespace DY {

// Puts the waves and the boss back to where a run begins. The old wave is cleared before the
// counters are rewound and wave 0 is armed; the spawner then goes to the entire pool.
void RestartWaves(DYWaveManager& waves, DYPowerUpSpawner& spawner) {
    waves.ClearWave();
    waves.timer = 0.0;
    waves.phase = BeforeEntry;
    waves.currentWave = 0;
    waves.levelComplete = false;
    waves.waveIncoming = true;
    waves.StartWave(0);
    for (std::int32_t k = 0; k < waves.poolSize; ++k) waves.Enemy(k).powerUpSpawner = &spawner;
}

// Only the four parts are switched off; the entity and its id remain for a later release.
void ParkBoss(DYEnemyBoss& boss) {
    SetPartActive<VNTransformComponent>(boss.id, false);
    SetPartActive<VNRenderableComponent>(boss.id, false);
    SetPartActive<VNPhysicsComponent>(boss.id, false);
    SetPartActive<VNColliderComponent>(boss.id, false);
    boss.fireTimer = 0.0f;
}

} // namespace DY
