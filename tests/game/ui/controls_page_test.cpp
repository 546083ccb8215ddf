// The Controls page in the real frame loop, reached from the options menu and
// from the in-stage overlay: rebinding by the next key or pad button, Escape
// cancelling, the swap, refusals, reset, and what reaches the settings file.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/gamepad.hpp"
#include "engine/app/input.hpp"
#include "game/data/controls.hpp"
#include "game/stages/game_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/options_overlay.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

class ControlsPageTest : public DYTest::DYUITest {
protected:
    void SetUp() override {
        DYUITest::SetUp();
        LiveBindings().Reset();
    }
    void TearDown() override {
        LiveBindings().Reset();
        DYUITest::TearDown();
    }
    void Tap(int key, int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames->Tap(key);
            frames->Frames(2);
        }
    }
    void TapPad(int button) {
        frames->pads[0].connected = true;
        frames->pads[0].buttons[static_cast<std::size_t>(button)] = true;
        frames->Frames(2);
        frames->pads[0].buttons[static_cast<std::size_t>(button)] = false;
        frames->Frames(2);
    }
    // From the first slider: Up to Main menu, Right to Controls.
    DYControlsPage& OpenFromOptions() {
        DYOptionsMenuScene& options = Enter<DYOptionsMenuScene>();
        Tap(GLFW_KEY_UP);
        Tap(GLFW_KEY_RIGHT);
        EXPECT_EQ(options.panel.optionsMenu->SelectedIndex(), options.panel.optionsMenu->sliderCount + 2); // Controls
        Tap(GLFW_KEY_SPACE);
        EXPECT_TRUE(options.panel.controlsPage.open);
        return options.panel.controlsPage;
    }
    static std::size_t Row(DYAction a) { return static_cast<std::size_t>(a); }
};

TEST_F(ControlsPageTest, TheNextKeyRebindsAndLastsEscapeCancels) {
    DYControlsPage& page = OpenFromOptions();
    EXPECT_EQ(VOREN::inputHandler, page.handler);

    Tap(GLFW_KEY_DOWN, 4);
    ASSERT_EQ(page.selected, Row(DYAction::Fire));
    Tap(GLFW_KEY_ENTER);
    ASSERT_TRUE(page.waiting);
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(page.waiting);
    EXPECT_TRUE(page.open) << "Escape while waiting only cancels";
    EXPECT_EQ(LiveBindings()[DYAction::Fire].key, GLFW_KEY_SPACE);

    Tap(GLFW_KEY_ENTER);
    Tap(GLFW_KEY_Z);
    EXPECT_EQ(LiveBindings()[DYAction::Fire].key, GLFW_KEY_Z);
    EXPECT_NE(ReadConfig().find("ControlFire: Z A\n"), std::string::npos) << ReadConfig();
    EXPECT_EQ(ReadConfig().rfind("Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n", 0), 0u) << ReadConfig();

    // E is Switch polarity's: the two swap, and both lines are written.
    Tap(GLFW_KEY_ENTER);
    Tap(GLFW_KEY_E);
    EXPECT_EQ(LiveBindings()[DYAction::Fire].key, GLFW_KEY_E);
    EXPECT_EQ(LiveBindings()[DYAction::SwitchPolarity].key, GLFW_KEY_Z);
    EXPECT_NE(ReadConfig().find("ControlSwitchPolarity: Z B\n"), std::string::npos) << ReadConfig();

    // A key the game keeps is refused with a word on the page.
    Tap(GLFW_KEY_ENTER);
    Tap(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(LiveBindings()[DYAction::Fire].key, GLFW_KEY_E);
    EXPECT_NE(page.notice.find("kept by the game"), std::string::npos) << page.notice;

    // Leaving the options menu afterwards is no unsaved change.
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(page.open);
    EXPECT_EQ(VOREN::inputHandler, Current<DYOptionsMenuScene>()->panel.optionsInputHandler);
    EXPECT_TRUE(Current<DYOptionsMenuScene>()->panel.saved);
}

TEST_F(ControlsPageTest, APadButtonRebindsThePadColumnAndResetPutsEverythingBack) {
    DYControlsPage& page = OpenFromOptions();
    TapPad(GLFW_GAMEPAD_BUTTON_DPAD_DOWN); // d-pad moves
    TapPad(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    ASSERT_EQ(page.selected, Row(DYAction::SteerLeft));
    TapPad(GLFW_GAMEPAD_BUTTON_A); // A chooses
    ASSERT_TRUE(page.waiting);
    frames->pads[0].axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 1.0f; // the stick is not a button to bind
    frames->Frames(2);
    frames->pads[0].axes = {};
    EXPECT_TRUE(page.waiting);
    TapPad(GLFW_GAMEPAD_BUTTON_X);
    EXPECT_FALSE(page.waiting);
    EXPECT_EQ(LiveBindings()[DYAction::SteerLeft].padButton, GLFW_GAMEPAD_BUTTON_X);
    EXPECT_EQ(LiveBindings()[DYAction::SteerLeft].key, GLFW_KEY_LEFT) << "the key column is untouched";
    EXPECT_NE(ReadConfig().find("ControlSteerLeft: Left X\n"), std::string::npos) << ReadConfig();

    page.selected = DYControlsPage::kResetRow;
    TapPad(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_EQ(LiveBindings(), DYBindings::Defaults());
    EXPECT_NE(ReadConfig().find("ControlSteerLeft: Left DpadLeft\n"), std::string::npos) << ReadConfig();

    TapPad(GLFW_GAMEPAD_BUTTON_B); // B goes back
    EXPECT_FALSE(page.open);
}

TEST_F(ControlsPageTest, TheStageOverlayOpensItTooAndABindingTakesEffectInPlay) {
    auto& stage = Enter<DYGameScene>();
    Tap(GLFW_KEY_ESCAPE); // pause
    Tap(GLFW_KEY_DOWN);   // Options
    Tap(GLFW_KEY_SPACE);
    DYOptionsOverlay& overlay = *stage.pause.optionsOverlay;
    ASSERT_TRUE(overlay.open);
    Tap(GLFW_KEY_UP);    // Back
    Tap(GLFW_KEY_RIGHT); // Controls
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(overlay.panel.controlsPage.open);
    Tap(GLFW_KEY_DOWN, 4); // Fire
    Tap(GLFW_KEY_ENTER);
    Tap(GLFW_KEY_X);
    EXPECT_EQ(LiveBindings()[DYAction::Fire].key, GLFW_KEY_X);

    Tap(GLFW_KEY_ESCAPE); // page closed: the overlay again
    EXPECT_EQ(VOREN::inputHandler, overlay.panel.optionsInputHandler);
    Tap(GLFW_KEY_LEFT); // Back, with no unsaved change
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(overlay.open);
    Tap(GLFW_KEY_ESCAPE); // resume
    ASSERT_FALSE(stage.pause.paused);

    frames->held.keys[GLFW_KEY_SPACE] = true;
    frames->Frames(20);
    EXPECT_EQ(stage.player.gun.BulletsInUse(), 0) << "Space fires no longer";
    frames->held.keys[GLFW_KEY_SPACE] = false;
    frames->held.keys[GLFW_KEY_X] = true;
    frames->Frames(20);
    EXPECT_GT(stage.player.gun.BulletsInUse(), 0);
}

} // namespace
} // namespace DY
