// A fixture with the game's real window and GL context (made exactly as the
// program makes it), for tests that run under Xvfb.
#pragma once

#include <gtest/gtest.h>

#include "support/engine_state.hpp"

namespace VOREN::testing {

class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;    // fails the test when no context can be made
    void TearDown() override; // destroys the window, resets the engine state
};

} // namespace VOREN::testing
