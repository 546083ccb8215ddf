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

void RunFrame() {
    const float dt = deltaTimeFunction();
    if (VNSceneManager::sceneChangePending) VNSceneManager::PerformSceneChange();
    if (platformHooks.readClock) AdvanceClock(static_cast<float>(platformHooks.readClock()));
    Step(engineSystems.physics, dt);
    if (VNSceneManager::currentScene) VNSceneManager::currentScene->Update(deltaTimeFunction());
    Step(engineSystems.collision, dt);
    Step(platformHooks.pollEvents);
    Step(engineSystems.transform, dt);
    Step(engineSystems.audio, dt);
    Step(engineSystems.trails, dt);
    Step(platformHooks.clearFrame);
    Step(engineSystems.renderer, dt);
    Step(platformHooks.presentFrame);
    if (VNSceneManager::currentScene) VNSceneManager::currentScene->Draw();
}

} // namespace VOREN
