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

// A frame slower than kMaxTimeStep runs the simulation up to this many times
// at kMaxTimeStep each before it draws; slower than that, the world slows.
inline constexpr int kMaxCatchUpSteps = 4;

extern bool quitRequested; // the main menu's confirmed exit, or RequestQuit
extern int exitStatus;     // what the process returns when the loop ends
extern float lastFrameTime;
extern float frameDelta;
extern float gameTime;
// The time the world has been stepped through: each frame's simulated time
// (its steps' dt summed, 0 while paused), so against the wall clock it shows
// whether the game keeps pace below 60 fps. For benchmarks.
extern double worldTime;
extern bool gamePaused;
extern VNDeltaTimeFunction deltaTimeFunction;
// Time measured but not yet simulated by the catch-up steps, under one step.
extern float catchUpDebt;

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

// Ends the main loop after this frame, the scene and the engine shut down in
// their usual order, and makes status the process's exit status. A failure
// already asked for is kept: a later plain quit does not hide it.
void RequestQuit(int status);

// How many simulation steps this frame runs, after AdvanceClock: 1 for a
// frame of at most kMaxTimeStep (the designed frame, with its own dt), for a
// paused frame or any time-step function other than ClampedDeltaTime (a
// fixed-step replay keeps its own pace). A slower frame runs as many whole
// steps of kMaxTimeStep as it lasted, at most kMaxCatchUpSteps; the part of
// a step left over is carried to the next slow frame, so at 40 fps the world
// runs 2, 3, 2, 3 ... steps and keeps pace with the wall clock.
int CatchUpSteps();
// Forgets the carried time: the frame after a scene switch, whose length is
// loading and not play, runs one step.
void ResetCatchUp();

// Puts every clock value back to its start-up state.
void ResetClock();

} // namespace VOREN
