// Input dispatch, the default handler's F key, and polled keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/input.hpp"
#include "engine/app/window.hpp"
#include "support/engine_state.hpp"
#include "support/polled_input.hpp"

namespace VOREN {
namespace {

using InputTest = testing::EngineStateTest;

// The rows run as one sequence over the same window state, so each expected value depends on the
// rows before it: the first F press turns fullscreen on, repeat, release and other keys leave it
// on, and the second F press turns it off.
TEST_F(InputTest, DefaultHandlerTogglesFullscreenOnFPressOnly) {
    struct Case {
        int key;
        int action;
        bool fullscreenAfter;
    };
    const Case sequence[] = {
        {GLFW_KEY_F, GLFW_PRESS, true},      {GLFW_KEY_F, GLFW_REPEAT, true}, // held: toggles once
        {GLFW_KEY_F, GLFW_REPEAT, true},     {GLFW_KEY_F, GLFW_RELEASE, true}, {GLFW_KEY_G, GLFW_PRESS, true},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, true}, {GLFW_KEY_F, GLFW_PRESS, false},
    };
    for (const Case& c : sequence) {
        DispatchKey(nullptr, c.key, 0, c.action, 0);
        EXPECT_EQ(VNWindow::fullscreen, c.fullscreenAfter) << c.key << "/" << c.action;
    }
}

// The mode is set explicitly before each pair of checks, so the result does not depend on the mode
// the test starts in.
TEST_F(InputTest, SizesFollowTheMode) {
    VNWindow::SetFullscreen(true);
    EXPECT_EQ(VNWindow::GetWidth(), 1920);
    EXPECT_EQ(VNWindow::fullscreenHeight, 1080);
    VNWindow::SetFullscreen(false);
    EXPECT_EQ(VNWindow::GetHeight(), 1080);
}

// A handler that installs another from inside OnKey, as a menu opening a
// prompt does; nothing else keeps it alive.
struct SelfReplacingHandler : VNInputHandler {
    explicit SelfReplacingHandler(std::vector<int>* log_) : log(log_) {}
    void OnKey(GLFWwindow*, int key, int, int, int) override {
        // This assignment drops the global reference to the running handler, so the dispatcher
        // must hold its own until OnKey returns; otherwise the next line would read log from a
        // destroyed object.
        inputHandler = std::make_shared<VNInputHandler>();
        log->push_back(key); // touches this object after the swap
    }
    // Each callback adds its own base, so one list shows both which callback ran and what it
    // received: right button 1 gives 1001, scroll 3 gives 2003, x 12 gives 3012.
    void OnMouseButton(GLFWwindow*, int button, int, int) override { log->push_back(1000 + button); }
    void OnScroll(GLFWwindow*, double, double y) override { log->push_back(2000 + static_cast<int>(y)); }
    void OnCursorPos(GLFWwindow*, double x, double) override { log->push_back(3000 + static_cast<int>(x)); }
    // Not owned: it points at the test's local list, which can still be read once the handler is
    // gone.
    std::vector<int>* log;
};

TEST_F(InputTest, EveryCallbackReachesTheCurrentHandlerWhichMayReplaceItself) {
    std::vector<int> log;
    inputHandler = std::make_shared<SelfReplacingHandler>(&log);
    DispatchMouseButton(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    DispatchScroll(nullptr, 0.0, 3.0);
    DispatchCursorPos(nullptr, 12.0, 5.0);
    DispatchKey(nullptr, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0); // replaces itself
    DispatchKey(nullptr, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0); // reaches the new one
    // Enter is absent because the plain replacement handler logs nothing.
    EXPECT_EQ(log, (std::vector<int>{1001, 2003, 3012, GLFW_KEY_SPACE}));
}

TEST_F(InputTest, PolledKeysReadTheOverrideAndNothingWithoutAWindow) {
    EXPECT_FALSE(IsKeyDown(GLFW_KEY_SPACE)); // no window, no override
    {
        testing::ScopedPolledInput keys;
        keys.Press(GLFW_KEY_SPACE);
        keys.PressButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_TRUE(IsKeyDown(GLFW_KEY_SPACE));
        EXPECT_FALSE(IsKeyDown(GLFW_KEY_E));
        EXPECT_TRUE(IsMouseButtonDown(GLFW_MOUSE_BUTTON_LEFT));
        // Codes below zero or past GLFW_KEY_LAST must read as up, not index outside the key table.
        for (int outside : {-1, GLFW_KEY_LAST + 1, 100000}) EXPECT_FALSE(IsKeyDown(outside));
        EXPECT_FALSE(IsMouseButtonDown(GLFW_MOUSE_BUTTON_LAST + 1));
        keys.Release(GLFW_KEY_SPACE);
        EXPECT_FALSE(IsKeyDown(GLFW_KEY_SPACE));
    }
    EXPECT_FALSE(IsKeyDown(GLFW_KEY_SPACE));
}

} // namespace
} // namespace VOREN
