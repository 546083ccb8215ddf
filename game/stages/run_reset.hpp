// The parts of a run's reset that the stages and the first cutscene share:
// the wave director back at wave 0 with its enemies dropping into the
// scene's spawner, and the boss parked out of play.
#pragma once

namespace DY {

class DYEnemyBoss;
class DYPowerUpSpawner;
class DYWaveManager;

// ClearWave, timer 0, BeforeEntry, wave 0, level not complete, the banner
// due, wave 0 armed, every pooled enemy dropping into `spawner`.
void RestartWaves(DYWaveManager& waves, DYPowerUpSpawner& spawner);

// Invisible and inert until released; its waypoint timer keeps its value.
void ParkBoss(DYEnemyBoss& boss);

} // namespace DY
