// Start-up's filling of the system table with every subsystem the program
// has. Kept apart from the table itself, so programs that only run frames
// (the unit tests) do not link the renderer, audio and trails.
#include "engine/app/engine_systems.hpp"

#include <cstdlib> // defines __GLIBC__ where it applies
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/trail.hpp"

namespace VOREN {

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
