// The process-wide clock and control values of the frame loop.
//
// Every system and the scene's Update receive the value of the time-step
// function, so pausing (PausedDeltaTime) freezes physics, trails and the
// renderer's time-driven effects in one place. frameDelta is the measured,
// unclamped frame time; gameTime only advances while gamePaused is false.
#pragma once

namespace VOREN {

using VNDeltaTimeFunction = float (*)();

// The single-precision value nearest 1/60 s: the longest step a frame takes.
inline constexpr float kMaxTimeStep = 0.016666668f;

extern bool quitRequested; // only the main menu's confirmed exit sets it
extern float lastFrameTime;
extern float frameDelta;
extern float gameTime;
extern bool gamePaused;
extern VNDeltaTimeFunction deltaTimeFunction;

// A replay's hold on the clock. When set, AdvanceClock hands it the frame
// time it measured and uses the one it returns: a recording notes the time
// and returns it, a playback returns the recorded time instead, so every
// time step after it (the clamp, a pause, gameTime) is the recorded one.
using VNFrameDeltaFilter = float (*)(float measured);
extern VNFrameDeltaFilter frameDeltaFilter;

float ClampedDeltaTime(); // frameDelta, at most kMaxTimeStep
float PausedDeltaTime();  // always 0
void SetDeltaTimeFunction(VNDeltaTimeFunction function);

// Step 3 of the frame: takes a clock reading (seconds, as single precision)
// and advances frameDelta, lastFrameTime and gameTime.
void AdvanceClock(float now);

// Puts every clock value back to its start-up state.
void ResetClock();

} // namespace VOREN
