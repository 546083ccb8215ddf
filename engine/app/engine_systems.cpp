// The system table of the frame loop and the start-up code that fills it.
#include "engine/app/engine_systems.hpp"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/physics.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/render_systems.hpp"

namespace VOREN {

VNEngineSystems engineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
VNPlatformHooks platformHooks;
VNServiceHooks serviceHooks;

VNEngineSystems DefaultEngineSystems() {
    return VNEngineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
}

void InstallEngineSystems() {
    engineSystems = DefaultEngineSystems();
    // Subsystems add themselves here: renderer, audio, trails, and the
    // services scenes release in Unload.
    engineSystems.audio = &audioSystem;
    serviceHooks.stopAllChannels = [] { audioSystem.StopAllChannels(); };
    engineSystems.renderer = &rendererSystem;
    engineSystems.trails = &trailSystem;
    serviceHooks.emptyRendererLists = ClearRendererLists;
    serviceHooks.emptyImageCache = ClearImageCache;
}

void InstallPlatformHooks() {
    platformHooks.readClock = [] { return glfwGetTime(); };
    platformHooks.pollEvents = [] { glfwPollEvents(); };
    platformHooks.clearFrame = [] { ClearDefaultFramebuffer(); };
    platformHooks.presentFrame = [] {
        if (VNWindow::window) glfwSwapBuffers(VNWindow::window);
    };
}

} // namespace VOREN
