// How the engine and the game deal with things going wrong. One policy, in
// three kinds:
//
// 1. Results. An operation that can fail for reasons outside the program (a
//    file, a device, a driver) says so in its return value: a bool, a null
//    pointer, an empty optional, or the audio layer's VNAudioResult with its
//    text. The caller decides; nothing throws across the engine's interface.
//
// 2. A message and a fallback. Data that is missing or malformed (settings,
//    level, waypoint, image, sound or shader file) never leads to undefined
//    behaviour: the reader prints one line naming the file and what is wrong
//    and either falls back to the documented default (settings, a picture,
//    a sound) or refuses the file. Play goes on wherever it can.
//
// 3. The end of the program. Only start-up failures (no window, no context)
//    and data the game cannot play without (a stage's level or waypoints)
//    end the run, and they do it through the app's quit path with an exit
//    status, so every scene, pool and device is released in order. Nothing
//    below main calls std::exit.
//
// Invariants are different: they are the program's own promises (a component
// an entity was built with is there, a pool never holds more than its
// capacity, a batch index fits the draw order's byte). VN_ASSERT checks them
// in Debug and sanitizer builds (and wherever DYADRA_ASSERTS is defined) and
// stops at once with the condition, file and line; in release builds it
// costs nothing.
#pragma once

#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(DYADRA_ASSERTS)
#define VN_ASSERTS_ON 1
#else
#define VN_ASSERTS_ON 0
#endif

namespace VOREN {

[[noreturn]] inline void AssertFailed(const char* condition, const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace VOREN

#if VN_ASSERTS_ON
#define VN_ASSERT(condition, what) \
    ((condition) ? static_cast<void>(0) : ::VOREN::AssertFailed(#condition, what, __FILE__, __LINE__))
#else
#define VN_ASSERT(condition, what) static_cast<void>(0)
#endif
