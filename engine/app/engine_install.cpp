// Start-up's filling of the system table with every subsystem the program
// has, and of the platform hooks with the window's. Kept apart from the
// table itself (the engine's core), so the table and the frame loop link
// neither the window, the renderer nor audio.
#include "engine/app/engine_systems.hpp"

#include <cstdlib> // defines __GLIBC__ where it applies
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <GLFW/glfw3.h>

#include "engine/app/gamepad.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/trail.hpp"

namespace VOREN {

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

void InstallEngineSystems() {
    engineSystems = DefaultEngineSystems();
    engineSystems.renderer = &rendererSystem;
    engineSystems.audio = &audioSystem;
    engineSystems.trails = &trailSystem;
    serviceHooks.emptyRendererLists = [] { rendererSystem.ClearLists(); };
    serviceHooks.stopAllChannels = [] { audioSystem.StopAllChannels(); };
    serviceHooks.emptyImageCache = [] { ClearImageCache(); };
    // Once a scene is loaded its pictures live in GL textures: the decoded
    // copies go, and so do the sounds of the scene that was left.
    serviceHooks.sceneLoading = [](bool done) {
        if (!done) {
            audioSystem.BeginSceneSounds();
            return;
        }
        ClearImageCache();
        audioSystem.ReleaseSoundsNotLoaded();
#ifdef __GLIBC__
        // The left scene's textures and decoded pictures were large blocks
        // in the middle of the heap; without this the allocator keeps their
        // pages and the process never shrinks back.
        malloc_trim(0);
#endif
    };
}

} // namespace VOREN
