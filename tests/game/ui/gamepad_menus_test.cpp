// The menus worked with a gamepad through the pad seam: the d-pad and the
// stick move, A chooses, B goes back, on every kind of menu screen.
#include <gtest/gtest.h>

#include "engine/app/gamepad.hpp"
#include "game/data/controls.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/splash_scene.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

// Works the menus by writing button and axis state into pad slot 0, running frames and reading the
// current scene or selected item. Tap and Push hold their input for two frames and release it for
// two, so repeated calls arrive as separate presses. The live bindings outlast a test, so they are
// reset on both sides of it.
class GamepadMenusTest : public DYTest::DYUITest {
protected:
    void SetUp() override {
        DYUITest::SetUp();
        LiveBindings().Reset();
        pad().connected = true;
    }
    void TearDown() override {
        LiveBindings().Reset();
        DYUITest::TearDown();
    }
    VOREN::VNGamepadState& pad() { return frames->pads[0]; }
    void Tap(int button) {
        pad().buttons[static_cast<std::size_t>(button)] = true;
        frames->Frames(2);
        pad().buttons[static_cast<std::size_t>(button)] = false;
        frames->Frames(2);
    }
    // The Y axis grows downward, so a positive y moves down a menu. Clearing the axes recentres
    // the stick, which lets the next push count as a new one.
    void Push(float x, float y) {
        pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = x;
        pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = y;
        frames->Frames(2);
        pad().axes = {};
        frames->Frames(2);
    }
};

TEST_F(GamepadMenusTest, ASkipsTheSplash) {
    pad().buttons[GLFW_GAMEPAD_BUTTON_X] = true; // claims the pad, skips nothing
    Enter<DYSplashScene>();
    frames->Frames(2);
    EXPECT_NE(Current<DYSplashScene>(), nullptr);
    // X is still held here, so A has to register as a new press beside it.
    Tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_NE(Current<DYMainMenuScene>(), nullptr);
}

TEST_F(GamepadMenusTest, TheMainMenuMovesWithStickAndDpadAndAChooses) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    Tap(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), 1);
    Push(0.0f, 0.9f); // stick down
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), 2);
    Push(0.0f, 0.1f); // inside the dead zone
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), 2);
    Tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_NE(Current<DYOptionsMenuScene>(), nullptr);
}

TEST_F(GamepadMenusTest, BLeavesHowToPlay) {
    Enter<DYHowToPlayScene>();
    // A has no effect on this screen; only B leads back.
    Tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_NE(Current<DYHowToPlayScene>(), nullptr);
    Tap(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_NE(Current<DYMainMenuScene>(), nullptr);
}

TEST_F(GamepadMenusTest, TheOptionsMenuStepsAVolumeWithTheStick) {
    DYOptionsMenuScene& options = Enter<DYOptionsMenuScene>();
    const float before = options.panel.optionsMenu->Slider(0).Value();
    Push(1.0f, 0.0f);
    EXPECT_EQ(options.panel.optionsMenu->Slider(0).Value(), before) << "a stick alone does not claim a pad";
    // This press claims the pad, so the same push that was ignored before now counts.
    Tap(GLFW_GAMEPAD_BUTTON_A); // on a volume slider: nothing
    Push(1.0f, 0.0f);
    // The stick was held for two frames, yet the slider moves by one step of 0.1.
    EXPECT_NEAR(options.panel.optionsMenu->Slider(0).Value(), before + 0.1f, 1e-5f);
    EXPECT_NEAR(VOREN::audioSystem.masterVolume, before + 0.1f, 1e-5f) << "previewed live";
}

} // namespace
} // namespace DY
