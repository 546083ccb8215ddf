// Start-up and shutdown in their fixed orders.
#include "engine/app/application.hpp"

#include <cstdio>
#include <cstdlib> // defines __GLIBC__ where it applies
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/input.hpp"
#include "engine/app/window.hpp"

namespace VOREN {

namespace {
void InitSystem(VNSystem* system) {
    if (system) system->Init();
}
} // namespace

bool StartUp(void (*requestFirstScene)()) {
    // Output goes to a console or a log file; either way each line should
    // be there as soon as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
#ifdef __GLIBC__
    // Pictures, decoded or in the driver's textures, are blocks of megabytes.
    // Mapped on their own they go back to the system as soon as they are
    // freed, whichever thread made them; left to the allocator's moving
    // threshold they end up inside heaps that never shrink.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif

    if (!VNWindow::Create()) return false;
    InstallPlatformHooks();
    InstallEngineSystems();

    if (requestFirstScene) requestFirstScene();
    InitSystem(engineSystems.renderer);
    InitSystem(engineSystems.physics);
    lastFrameTime = static_cast<float>(platformHooks.readClock());
    InstallInputCallbacks(VNWindow::window);
    InitSystem(engineSystems.audio);
    InitSystem(engineSystems.collision);
    return true;
}

void MainLoop() {
    while (!quitRequested) RunFrame();
}

void Shutdown() {
    if (engineSystems.audio) engineSystems.audio->Shutdown();
    VNSceneManager::DestroyCurrentScene();
    if (serviceHooks.emptyImageCache) serviceHooks.emptyImageCache();
    VNWindow::Destroy();
}

int RunApplication(void (*requestFirstScene)()) {
    if (!StartUp(requestFirstScene)) return 1;
    MainLoop();
    Shutdown();
    return exitStatus;
}

} // namespace VOREN
