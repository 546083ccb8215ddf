// One frame of the main loop.
//
// The order is fixed and every subsystem relies on it:
//   1 dt = time step        6 collision(dt)        11 clear the frame buffer
//   2 pending scene switch  7 poll events          12 renderer(dt)
//   3 read the clock        8 transforms           13 present
//   4 physics(dt)           9 audio                14 scene Draw
//   5 scene Update(step)   10 trails(dt)
// dt is taken before the clock is read, so the systems run with the step
// measured up to the previous frame, while the scene's Update asks the
// time-step function again after step 3 and gets this frame's step. What each
// step calls comes from engine_systems.hpp.
//
// Below 60 fps steps 4 to 6 run up to four times at 1/60 s each before the
// rest of the frame, which then gets the time all of them covered
// (CatchUpSteps, clock.hpp). Events are polled once, in step 7: what a key
// did during a frame reaches the handlers then, and the first step of the
// next frame sees it; a held key is held for every step of that frame, and a
// press and release within one frame still arrive as both events.
#pragma once

namespace VOREN {

void RunFrame();

} // namespace VOREN
