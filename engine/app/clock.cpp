// The clock values and the two time-step functions.
#include "engine/app/clock.hpp"

namespace VOREN {

bool quitRequested = false;
int exitStatus = 0;
float lastFrameTime = 0.0f;
float frameDelta = 0.0f;
float gameTime = 0.0f;
double worldTime = 0.0;
bool gamePaused = false;
VNDeltaTimeFunction deltaTimeFunction = &ClampedDeltaTime;
VNFrameDeltaFilter frameDeltaFilter = nullptr;
float catchUpDebt = 0.0f;

float ClampedDeltaTime() { return frameDelta > kMaxTimeStep ? kMaxTimeStep : frameDelta; }

float PausedDeltaTime() { return 0.0f; }

void SetDeltaTimeFunction(VNDeltaTimeFunction function) {
    // Never leave the loop without a time step.
    deltaTimeFunction = function ? function : &ClampedDeltaTime;
}

void AdvanceClock(float now) {
    frameDelta = now - lastFrameTime;
    lastFrameTime = now;
    if (frameDeltaFilter) frameDelta = frameDeltaFilter(frameDelta);
    if (!gamePaused) gameTime += frameDelta;
}

void RequestQuit(int status) {
    quitRequested = true;
    if (exitStatus == 0) exitStatus = status;
}

int CatchUpSteps() {
    if (deltaTimeFunction != &ClampedDeltaTime || frameDelta <= kMaxTimeStep) {
        catchUpDebt = 0.0f;
        return 1;
    }
    catchUpDebt += frameDelta;
    // The hundredth of a step forgives the rounding of a clock read as
    // single precision: a 50 ms frame is three steps, not two and a bit.
    int steps = static_cast<int>(catchUpDebt / kMaxTimeStep + 0.01f);
    if (steps < 1) steps = 1;
    if (steps >= kMaxCatchUpSteps) {
        catchUpDebt = 0.0f; // beyond this the world slows, as it always did
        return kMaxCatchUpSteps;
    }
    catchUpDebt -= static_cast<float>(steps) * kMaxTimeStep;
    if (catchUpDebt < 0.0f) catchUpDebt = 0.0f;
    return steps;
}

void ResetCatchUp() { catchUpDebt = 0.0f; }

void ResetClock() {
    quitRequested = false;
    exitStatus = 0;
    lastFrameTime = 0.0f;
    frameDelta = 0.0f;
    gameTime = 0.0f;
    worldTime = 0.0;
    gamePaused = false;
    deltaTimeFunction = &ClampedDeltaTime;
    frameDeltaFilter = nullptr;
    catchUpDebt = 0.0f;
}

} // namespace VOREN
