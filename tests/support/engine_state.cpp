// Reset of the engine's process-wide state between tests.
#include "support/engine_state.hpp"

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/registry.hpp"

namespace VOREN::testing {

void ResetEngineState() {
    VNSceneManager::Reset();
    ResetEntityStore();
    collisionSystem.Init();
    ResetClock();
    engineSystems = DefaultEngineSystems();
    platformHooks = {};
    serviceHooks = {};
    SetDefaultInputHandler();
    SetPolledInputOverride(nullptr);
    inputEventObserver = nullptr;
    GLFWwindow* window = VNWindow::window; // a test that made a real window keeps it
    VNWindow::ResetRecord();
    VNWindow::window = window;
    VNWindow::focusCallback = nullptr;
}

} // namespace VOREN::testing
