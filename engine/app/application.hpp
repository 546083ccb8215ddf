// Start-up, the main loop and shutdown of the program.
#pragma once

#include "engine/app/scene_manager.hpp"

namespace VOREN {

// Brings the engine up and requests the first scene with requestFirstScene
// (e.g. &ChangeScene<DY::DYSplashScene>). False when the window or context
// could not be made (the reason is printed).
bool StartUp(void (*requestFirstScene)());

// Runs frames until quitRequested.
void MainLoop();

// Releases audio, the current scene, the image cache and the window.
void Shutdown();

// The whole run; returns the process exit status: 1 when start-up failed,
// else exitStatus (set with RequestQuit).
int RunApplication(void (*requestFirstScene)());

} // namespace VOREN
