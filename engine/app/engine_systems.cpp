// The system table of the frame loop and the platform hooks of the window.
#include "engine/app/engine_systems.hpp"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include "engine/app/gamepad.hpp"
#include "engine/app/window.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/physics.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/gl_state.hpp"

namespace VOREN {

VNEngineSystems engineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
VNPlatformHooks platformHooks;
VNServiceHooks serviceHooks;

VNEngineSystems DefaultEngineSystems() {
    return VNEngineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
}

void InstallPlatformHooks() {
    platformHooks.readClock = [] { return glfwGetTime(); };
    platformHooks.pollEvents = [] {
        glfwPollEvents();
        PollGamepads();
    };
    platformHooks.clearFrame = [] { ClearDefaultFramebuffer(); };
    platformHooks.presentFrame = [] {
        if (VNWindow::window) glfwSwapBuffers(VNWindow::window);
    };
}

} // namespace VOREN
