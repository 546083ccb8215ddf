// A stage played with a gamepad through the pad seam: the stick steers in
// eight directions, the buttons fire and work the pause menu, a rebinding
// moves what a button does, and a pad plugged in or pulled out pauses.
#include <gtest/gtest.h>

#include "engine/app/gamepad.hpp"
#include "game/data/controls.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/stages/game_scene.hpp"
#include "game/ui/options_overlay.hpp"
#include "stage_test_support.hpp"

namespace DY {
namespace {

using DYTest::DYStageDriver;
using VOREN::vec2;

class GamepadStage : public ::testing::Test {
protected:
    void SetUp() override {
        LiveBindings().Reset();
        // Plugged in before the stage, as at start-up: no pause for that.
        pad().connected = true;
        VOREN::PollGamepads();
        stage = &driver.Start<DYGameScene>();
        driver.Frames(30);
        ASSERT_FALSE(stage->pause.paused);
    }
    void TearDown() override { LiveBindings().Reset(); }

    VOREN::VNGamepadState& pad() { return driver.pads[2]; }
    void Tap(int button) {
        pad().buttons[static_cast<std::size_t>(button)] = true;
        driver.Frames(2);
        pad().buttons[static_cast<std::size_t>(button)] = false;
        driver.Frames(2);
    }
    vec2 Position() { return TransformOf(stage->player.id).position; }

    DYStageDriver driver;
    DYGameScene* stage = nullptr;
};

TEST_F(GamepadStage, TheStickSteersInEightDirectionsAndAFires) {
    TransformOf(stage->player.id).SetPosition(-1.0f, 0.0f, 0.0f);
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = true;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.7f;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.7f; // up and right
    const vec2 from = Position();
    driver.Frames(10);
    const vec2 moved = Position() - from;
    EXPECT_GT(moved.x, 0.05f);
    EXPECT_NEAR(moved.y, moved.x, 1e-4f) << "a diagonal steers both ways at the same speed";
    EXPECT_GT(stage->player.gun.BulletsInUse(), 0);

    // Inside the dead zone the ship drifts to a stop as with no key held.
    pad() = {};
    pad().connected = true;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = -0.2f;
    driver.Frames(60);
    const vec2 still = Position();
    driver.Frames(5);
    EXPECT_NEAR(Position().x, still.x, 1e-3f);

    // The d-pad steers as well.
    pad().buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = true;
    driver.Frames(10);
    EXPECT_LT(Position().y, still.y - 0.05f);
}

TEST_F(GamepadStage, StartPausesAndTheMenuWorksWithThePad) {
    Tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(stage->pause.paused);
    Tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(stage->pause.paused) << "Start resumes from the pause menu";

    Tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(stage->pause.paused);
    Tap(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_FALSE(stage->pause.paused) << "B goes back to the game";

    // Down to Options with the stick, A opens it, B leaves it alone.
    Tap(GLFW_GAMEPAD_BUTTON_START);
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 1.0f;
    driver.Frames(2);
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.0f;
    driver.Frames(2);
    EXPECT_EQ(stage->pause.menu->SelectedIndex(), 1);
    Tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_TRUE(stage->pause.optionsOverlay->open);
    EXPECT_EQ(stage->player.gun.BulletsInUse(), 0) << "A in the menus never fires";
}

TEST_F(GamepadStage, ARebindingMovesWhatAButtonDoes) {
    ASSERT_TRUE(LiveBindings().BindPadButton(DYAction::Fire, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER));
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = true;
    driver.Frames(10);
    EXPECT_EQ(stage->player.gun.BulletsInUse(), 0);
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = false;
    pad().buttons[GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER] = true;
    driver.Frames(10);
    EXPECT_GT(stage->player.gun.BulletsInUse(), 0);
}

TEST_F(GamepadStage, PluggingOrPullingAPadPausesTheStage) {
    driver.pads[5].connected = true; // a second pad
    driver.Frame();
    EXPECT_TRUE(stage->pause.paused);

    Tap(GLFW_GAMEPAD_BUTTON_START); // resumes; pad 2 plays from now on
    ASSERT_FALSE(stage->pause.paused);
    driver.Frames(5);
    pad() = {}; // the playing pad's cable comes out
    driver.Frame();
    EXPECT_TRUE(stage->pause.paused);
    EXPECT_EQ(VOREN::VNGamepadInput::activePad, -1);
}

} // namespace
} // namespace DY
