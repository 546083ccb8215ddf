// The headless driver of the play scenes.
#include "support/stage_driver.hpp"

#include "engine/app/engine_systems.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/trail.hpp"
#include "support/engine_state.hpp"
#include "support/play_harness.hpp"

using namespace VOREN;

namespace DYTest {

DYHeadlessEngine::DYHeadlessEngine() {
    VOREN::testing::ResetEngineState();
    StartSilentAudio();
    // The audio system is process-wide, so a pause or playing channels could carry over from an
    // earlier test.
    audioSystem.SetPaused(false);
    audioSystem.StopAllChannels();
    engineSystems.audio = &audioSystem;
    engineSystems.trails = &trailSystem;
}

DYHeadlessEngine::~DYHeadlessEngine() {
    VOREN::testing::ResetEngineState();
    audioSystem.Shutdown();
}

DYStageDriver::DYStageDriver() = default;

// Runs before the base destructors, so the scene is destroyed while the audio system is still up
// and before the engine state is reset.
DYStageDriver::~DYStageDriver() { VNSceneManager::DestroyCurrentScene(); }

} // namespace DYTest
