// The clock values and the two time-step functions.
#include "engine/app/clock.hpp"

namespace VOREN {

bool quitRequested = false;
int exitStatus = 0;
float lastFrameTime = 0.0f;
float frameDelta = 0.0f;
float gameTime = 0.0f;
bool gamePaused = false;
VNDeltaTimeFunction deltaTimeFunction = &ClampedDeltaTime;

float ClampedDeltaTime() { return frameDelta > kMaxTimeStep ? kMaxTimeStep : frameDelta; }

float PausedDeltaTime() { return 0.0f; }

void SetDeltaTimeFunction(VNDeltaTimeFunction function) {
    // Never leave the loop without a time step.
    deltaTimeFunction = function ? function : &ClampedDeltaTime;
}

void AdvanceClock(float now) {
    frameDelta = now - lastFrameTime;
    lastFrameTime = now;
    if (!gamePaused) gameTime += frameDelta;
}

void RequestQuit(int status) {
    quitRequested = true;
    if (exitStatus == 0) exitStatus = status;
}

void ResetClock() {
    quitRequested = false;
    exitStatus = 0;
    lastFrameTime = 0.0f;
    frameDelta = 0.0f;
    gameTime = 0.0f;
    gamePaused = false;
    deltaTimeFunction = &ClampedDeltaTime;
}

} // namespace VOREN
