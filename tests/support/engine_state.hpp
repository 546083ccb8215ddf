// Puts every process-wide engine value back to its start-up state, so unit
// tests do not see each other's scenes, pools, clock or handlers.
#pragma once

#include <gtest/gtest.h>

namespace VOREN::testing {

// No scene, empty pools and ids, empty collision table, clock at zero,
// default systems, no platform or service hooks, a fresh default input
// handler, the window record without a window, GLFW-read polling.
void ResetEngineState();

// A fixture that resets before and after every test.
class EngineStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }
};

} // namespace VOREN::testing
