// Helpers of the stage and cutscene tests: the driver, what plays on the
// music channels, and shortcuts through a level.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/audio/audio_system.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/stages/wave_manager.hpp"
#include "support/stage_driver.hpp"

namespace DYTest {

inline constexpr float kStep = 1.0f / 60.0f;

// True while some channel plays the sound.
inline bool Playing(std::uint64_t sound) {
    using VOREN::audioSystem;
    if (sound >= audioSystem.sounds.size() || audioSystem.sounds[sound] == nullptr) return false;
    for (const auto& channel : audioSystem.channels)
        if (audioSystem.system.CurrentSound(channel) == audioSystem.sounds[sound]) return true;
    return false;
}

// Jumps the wave director to the pause after the last wave, run out: its
// next update ends the level the way playing it through would.
inline void FinishWaves(DY::DYWaveManager& waves) {
    waves.ClearWave();
    waves.currentWave = waves.waveCount - 1;
    waves.phase = DY::BetweenWaves;
    waves.timer = 1e9;
    waves.waveIncoming = false;
}

// Every armed enemy of the current wave at 0 health: they die at their next
// update.
inline void KillWave(DY::DYWaveManager& waves) {
    for (std::int32_t k = 0; k < waves.armedCount; ++k) waves.Enemy(k).SetHealth(0.0f);
}

} // namespace DYTest
