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

extern bool quitRequested; // the main menu's confirmed exit, or RequestQuit
extern int exitStatus;     // what the process returns when the loop ends
extern float lastFrameTime;
extern float frameDelta;
extern float gameTime;
extern bool gamePaused;
extern VNDeltaTimeFunction deltaTimeFunction;

float ClampedDeltaTime(); // frameDelta, at most kMaxTimeStep
float PausedDeltaTime();  // always 0
void SetDeltaTimeFunction(VNDeltaTimeFunction function);

// Step 3 of the frame: takes a clock reading (seconds, as single precision)
// and advances frameDelta, lastFrameTime and gameTime.
void AdvanceClock(float now);

// Ends the main loop after this frame, the scene and the engine shut down in
// their usual order, and makes status the process's exit status. A failure
// already asked for is kept: a later plain quit does not hide it.
void RequestQuit(int status);

// Puts every clock value back to its start-up state.
void ResetClock();

} // namespace VOREN
