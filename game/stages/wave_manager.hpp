// DYWaveManager: turns one level file into play. It owns the parsed waves and
// a pool of enemies big enough for the largest wave, and runs each wave
// through five phases: wait, entry along the set's curve (invulnerable),
// fight, exit (survivors pushed away) and the pause before the next wave.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/level_records.hpp"
#include "game/gameplay/enemy.hpp"

namespace DY {

enum WavePhase : std::int32_t {
    BeforeEntry = 0,
    Entry = 1,
    Fight = 2,
    Exit = 3,
    BetweenWaves = 4,
};

class DYWaveManager {
public:
    // The most enemies one wave can arm. Each enemy is some hundred entities
    // (its gun and bullets); a scene's entities must stay below the pools'
    // capacity, so a level file asking for more is cut down, with a message.
    static constexpr std::int32_t kMaxWaveEnemies = 30;

    DYWaveManager() = default;
    ~DYWaveManager();
    DYWaveManager(const DYWaveManager&) = delete;
    DYWaveManager& operator=(const DYWaveManager&) = delete;

    // Reads the level and builds the enemy pool; once, from the scene's Load.
    void LoadLevel(const std::string& path);
    // Arms wave n: places, colours and paths its enemies, still inactive.
    void StartWave(std::int32_t n);
    // Advances the phase clock (dt in seconds) and runs the current phase.
    void Update(float dt);
    // True if one of the armed enemies still has its collider on.
    bool AnyEnemyAlive() const;
    // Switches every pool enemy off; nothing is armed afterwards.
    void ClearWave();

    DYEnemyBase& Enemy(std::int32_t slot) { return enemies[static_cast<std::size_t>(slot)]; }

    bool levelComplete = false;
    bool waveIncoming = false;
    std::int32_t currentWave = 0;
    std::int32_t waveCount = 0;
    std::int32_t armedCount = 0;
    std::int32_t poolSize = 0;
    double timer = 0.0; // tenths of a second
    WavePhase phase = BeforeEntry;
    std::unique_ptr<DYEnemyBase[]> enemies;
    std::vector<DYWave> waves;

private:
    void UpdateArmed(float dt);
};

} // namespace DY
