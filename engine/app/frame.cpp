// The frame loop's fourteen steps.
#include "engine/app/frame.hpp"

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/scene_manager.hpp"

namespace VOREN {

namespace {
void Step(VNSystem* system, float dt) {
    if (system) system->Update(dt);
}
void Step(void (*hook)()) {
    if (hook) hook();
}
} // namespace

namespace {
// Steps 4 to 6 again at kMaxTimeStep for a frame that took longer (clock.hpp,
// CatchUpSteps). Returns the time the world advanced. A scene switch asked
// for, a pause or a quit ends the run early: the scene being left, the
// paused game or the closing one must not run on for the rest of the frame.
float CatchUp(int steps) {
    float simulated = 0.0f;
    for (int i = 0; i < steps; ++i) {
        Step(engineSystems.physics, kMaxTimeStep);
        if (VNSceneManager::currentScene) VNSceneManager::currentScene->Update(kMaxTimeStep);
        Step(engineSystems.collision, kMaxTimeStep);
        simulated += kMaxTimeStep;
        if (VNSceneManager::sceneChangePending || deltaTimeFunction != &ClampedDeltaTime || quitRequested) break;
    }
    return simulated;
}
} // namespace

void RunFrame() {
    float dt = deltaTimeFunction();
    const bool switched = VNSceneManager::sceneChangePending;
    if (switched) VNSceneManager::PerformSceneChange();
    if (platformHooks.readClock) AdvanceClock(static_cast<float>(platformHooks.readClock()));
    if (switched) ResetCatchUp();
    if (const int steps = switched ? 1 : CatchUpSteps(); steps > 1) {
        // The systems after the poll see the whole time the world moved.
        dt = CatchUp(steps);
    } else {
        Step(engineSystems.physics, dt);
        if (VNSceneManager::currentScene) VNSceneManager::currentScene->Update(deltaTimeFunction());
        Step(engineSystems.collision, dt);
    }
    worldTime += dt;
    Step(platformHooks.pollEvents);
    Step(engineSystems.transform, dt);
    Step(engineSystems.audio, dt);
    Step(engineSystems.trails, dt);
    Step(platformHooks.clearFrame);
    Step(engineSystems.renderer, dt);
    Step(platformHooks.presentFrame);
    if (VNSceneManager::currentScene) VNSceneManager::currentScene->Draw();
    if (serviceHooks.frameMeasured) serviceHooks.frameMeasured(frameDelta, switched);
}

} // namespace VOREN
