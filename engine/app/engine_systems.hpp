// Where the frame loop finds the engine systems and the platform calls it
// makes, and where scenes find the services their Unload touches.
//
// RunFrame (frame.hpp) always runs its fourteen steps in the same order; what
// each step calls is looked up here, so a subsystem plugs itself in by
// setting one pointer at start-up, and tests can install instrumented
// systems without a window. An empty entry means "skip this step".
//
//   engineSystems.physics    step 4   Update(dt)   start-up: Init (5th)
//   engineSystems.collision  step 6   Update(dt)   start-up: Init (9th)
//   engineSystems.transform  step 8   Update(dt)
//   engineSystems.audio      step 9   Update(dt)   start-up: Init (8th); Shutdown first at exit
//   engineSystems.trails     step 10  Update(dt)
//   engineSystems.renderer   step 12  Update(dt)   start-up: Init (4th)
//   platformHooks.readClock     step 3   seconds since start (glfwGetTime)
//   platformHooks.pollEvents    step 7   glfwPollEvents, then PollGamepads
//   platformHooks.clearFrame    step 11  clear colour, depth and stencil
//   platformHooks.presentFrame  step 13  glfwSwapBuffers
//   serviceHooks.emptyRendererLists  scene Unload: empty the renderer's batch lists
//   serviceHooks.stopAllChannels     common scene Unload: stop every audio channel
//   serviceHooks.emptyImageCache     shutdown step 3: free the cached images
//   serviceHooks.sceneLoading        scene switch: false before the new scene's
//                                    Load, true after its Init (what the scene
//                                    left behind is freed then)
//   serviceHooks.frameMeasured       end of every frame: the length measured
//                                    in step 3, and whether the frame switched scenes
//
// The physics, collision and transform entries start at their process-wide
// instances; the others start empty, so unit tests run frames without GL or
// sound. InstallEngineSystems() (engine_install.cpp), which start-up runs
// before any system's Init, fills in the renderer, audio and trails, e.g.
//     engineSystems.renderer = &rendererSystem;
//     serviceHooks.emptyRendererLists = [] { rendererSystem.ClearLists(); };
// The platform hooks are installed by start-up once the window exists.
// Everything here is a plain pointer, so it is set before any constructor runs.
#pragma once

#include "engine/ecs/system.hpp"

namespace VOREN {

struct VNEngineSystems {
    VNSystem* physics = nullptr;
    VNSystem* collision = nullptr;
    VNSystem* transform = nullptr;
    VNSystem* audio = nullptr;
    VNSystem* trails = nullptr;
    VNSystem* renderer = nullptr;
};

struct VNPlatformHooks {
    double (*readClock)() = nullptr;
    void (*pollEvents)() = nullptr;
    void (*clearFrame)() = nullptr;
    void (*presentFrame)() = nullptr;
};

struct VNServiceHooks {
    void (*emptyRendererLists)() = nullptr;
    void (*stopAllChannels)() = nullptr;
    void (*emptyImageCache)() = nullptr;
    void (*frameMeasured)(float frameSeconds, bool sceneSwitched) = nullptr;
    void (*sceneLoading)(bool done) = nullptr;
};

extern VNEngineSystems engineSystems;
extern VNPlatformHooks platformHooks;
extern VNServiceHooks serviceHooks;

// The table as the engine's own instances fill it (physics, collision,
// transform); the others empty.
VNEngineSystems DefaultEngineSystems();

// Fills engineSystems and serviceHooks with every subsystem the program has.
// Called once at start-up, before the first Init.
void InstallEngineSystems();

// Points the platform hooks at GLFW and the default frame buffer.
void InstallPlatformHooks();

} // namespace VOREN
