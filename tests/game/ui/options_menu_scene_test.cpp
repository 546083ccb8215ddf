// The options menu scene in the real frame loop: live preview, the
// saved/changed bookkeeping, and Apply and Main menu with their prompts,
// against the real settings file of the test's working folder.
#include <gtest/gtest.h>

#include "engine/app/input.hpp"
#include "game/data/graphics_state.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/options_panel.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

using VOREN::audioSystem;
using VOREN::VNWindow;

class OptionsMenuSceneTest : public DYTest::DYUITest {
protected:
    DYOptionsMenuScene& Scene() { return *Current<DYOptionsMenuScene>(); }

    // A key pressed and let go between two frames, then the frame that acts.
    void Tap(int key) {
        frames->Tap(key);
        frames->Frames(2);
    }
    void TapTimes(int key, int n) {
        for (int i = 0; i < n; ++i) Tap(key);
    }
    void GoToApply() {
        TapTimes(GLFW_KEY_DOWN, Scene().panel.optionsMenu->sliderCount - Scene().panel.optionsMenu->SelectedIndex());
    }
    bool PromptOpen() { return Scene().panel.confirmMenu->active; }
};

TEST_F(OptionsMenuSceneTest, WithoutChangesApplyDoesNothingAndMainMenuLeavesAtOnce) {
    Enter<DYOptionsMenuScene>();
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.optionsInputHandler);
    GoToApply();
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(Requested<DYMainMenuScene>());
    EXPECT_FALSE(ConfigExists());

    Tap(GLFW_KEY_RIGHT);
    frames->Tap(GLFW_KEY_SPACE);
    frames->Frame(); // the press arrives
    frames->Frame(); // and is acted on
    EXPECT_TRUE(Requested<DYMainMenuScene>());
    EXPECT_FALSE(PromptOpen());
}

TEST_F(OptionsMenuSceneTest, AChangeIsHeardAtOnceAndChangingItBackMakesItSavedAgain) {
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_DOWN); // the music slider
    Tap(GLFW_KEY_RIGHT);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.6f);
    EXPECT_FALSE(Scene().panel.saved);
    Tap(GLFW_KEY_LEFT);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.5f);
    EXPECT_TRUE(Scene().panel.saved);

    GoToApply();
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(PromptOpen()) << "nothing to apply";
}

TEST_F(OptionsMenuSceneTest, TheFullscreenSwitchTakesEffectAtOnce) {
    Enter<DYOptionsMenuScene>();
    TapTimes(GLFW_KEY_DOWN, 3);
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(VNWindow::fullscreen);
    EXPECT_FALSE(Scene().panel.saved);
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(VNWindow::fullscreen);
    EXPECT_TRUE(Scene().panel.saved);
}

TEST_F(OptionsMenuSceneTest, MainMenuThenYesRestoresTheSavedSettingsAndWritesNothing) {
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_RIGHT);
    TapTimes(GLFW_KEY_DOWN, 2);
    Tap(GLFW_KEY_SPACE); // fullscreen on
    ASSERT_FLOAT_EQ(audioSystem.bgmVolume, 0.7f);
    ASSERT_TRUE(VNWindow::fullscreen);

    GoToApply();
    Tap(GLFW_KEY_RIGHT); // Main menu
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(Scene().panel.unsavedPrompt.Renderable().active);
    EXPECT_FALSE(Scene().panel.applyPrompt.Renderable().active);
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.confirmInputHandler);
    EXPECT_EQ(Scene().panel.confirmMenu->SelectedIndex(), 1) << "No is offered first";
    EXPECT_FALSE(Scene().panel.ApplyButton().Renderable().active);
    EXPECT_FALSE(Requested<DYMainMenuScene>());

    Tap(GLFW_KEY_LEFT); // Yes
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(Requested<DYMainMenuScene>());
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.5f);
    EXPECT_FALSE(VNWindow::fullscreen);
    EXPECT_FALSE(ConfigExists());
}

// Escape leaves as Main menu does: at once without changes; with changes
// through the unsaved-changes prompt, where Escape answers No. Yes / No
// take the whole button row while the prompt is up, Controls included.
TEST_F(OptionsMenuSceneTest, EscapeLeavesThroughTheUnsavedChangesPrompt) {
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_RIGHT); // master volume up
    Tap(GLFW_KEY_ESCAPE);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(Scene().panel.unsavedPrompt.Renderable().active);
    EXPECT_FALSE(Scene().panel.ControlsButton().Renderable().active);
    EXPECT_FALSE(Requested<DYMainMenuScene>());
    Tap(GLFW_KEY_ESCAPE); // No: the change stays, unsaved
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(Scene().panel.ControlsButton().Renderable().active);
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.optionsInputHandler);
    EXPECT_FALSE(Requested<DYMainMenuScene>());

    // From the leave button up the column to the master slider.
    TapTimes(GLFW_KEY_UP, Scene().panel.optionsMenu->sliderCount);
    Tap(GLFW_KEY_LEFT); // and the change undone
    frames->Tap(GLFW_KEY_ESCAPE);
    frames->Frames(2);
    EXPECT_TRUE(Requested<DYMainMenuScene>());
    EXPECT_FALSE(PromptOpen());
}

// The rows after the four: Graphics steps through its presets and stops at
// either end, Show frame rate is a switch; both preview at once and Apply
// writes them after the four designed lines.
TEST_F(OptionsMenuSceneTest, GraphicsAndShowFrameRateRowsPreviewAndSaveAfterTheFourLines) {
    Enter<DYOptionsMenuScene>();
    TapTimes(GLFW_KEY_DOWN, kGraphicsRow);
    const auto graphics = [] { return EngineLiveSettings().Extras().graphics; };
    EXPECT_EQ(graphics(), DYGraphicsPreset::Auto);
    Tap(GLFW_KEY_LEFT);
    EXPECT_EQ(graphics(), DYGraphicsPreset::Auto) << "Auto is the left end";
    const DYGraphicsPreset rightward[] = {DYGraphicsPreset::Low, DYGraphicsPreset::Medium, DYGraphicsPreset::High,
                                          DYGraphicsPreset::Full, DYGraphicsPreset::Full};
    for (const DYGraphicsPreset expected : rightward) {
        Tap(GLFW_KEY_RIGHT);
        EXPECT_EQ(graphics(), expected);
        EXPECT_EQ(GraphicsState().Drawn(), expected) << "previewed at once";
    }
    TapTimes(GLFW_KEY_LEFT, 3);
    EXPECT_EQ(graphics(), DYGraphicsPreset::Low);
    Tap(GLFW_KEY_SPACE); // Space does nothing on a choice
    EXPECT_EQ(graphics(), DYGraphicsPreset::Low);

    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(EngineLiveSettings().Extras().showFrameRate);
    EXPECT_FALSE(Scene().panel.saved);

    GoToApply();
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(PromptOpen());
    Tap(GLFW_KEY_LEFT);
    Tap(GLFW_KEY_SPACE); // Yes
    EXPECT_EQ(ReadConfig(), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\nGraphics: low\nShowFrameRate: 1\n");
}

TEST_F(OptionsMenuSceneTest, ApplyThenYesWritesTheFileAndNoKeepsTheChangesUnsaved) {
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_LEFT); // music 0.4
    GoToApply();

    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(Scene().panel.applyPrompt.Renderable().active);
    Tap(GLFW_KEY_SPACE); // No, as offered
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(Scene().panel.applyPrompt.Renderable().active);
    EXPECT_TRUE(Scene().panel.ApplyButton().Renderable().active);
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.optionsInputHandler);
    EXPECT_FALSE(Scene().panel.saved);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.4f) << "the change stays, unsaved";
    EXPECT_FALSE(ConfigExists());

    Tap(GLFW_KEY_SPACE); // Apply again
    ASSERT_TRUE(PromptOpen());
    Tap(GLFW_KEY_LEFT);
    Tap(GLFW_KEY_SPACE); // Yes
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(Scene().panel.saved);
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.optionsInputHandler);
    EXPECT_EQ(ReadConfig(), "Master: 0.5\nBGM: 0.4\nSFX: 0.5\nFullscreen: 0\n");
    EXPECT_EQ(Scene().panel.snapshot.bgmVolume, audioSystem.bgmVolume);

    // Saved now: Main menu leaves without asking.
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(Requested<DYMainMenuScene>());
}

TEST_F(OptionsMenuSceneTest, AFailedSaveIsShownAndTheChosenSettingsStay) {
    const std::string before = "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n";
    WriteConfig(before);
    std::filesystem::permissions(ConfigFile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_LEFT); // music 0.4
    GoToApply();
    Tap(GLFW_KEY_SPACE);
    Tap(GLFW_KEY_LEFT);
    testing::internal::CaptureStdout();
    Tap(GLFW_KEY_SPACE); // Yes
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("Settings not saved: resources/config.ini is read-only"), std::string::npos) << out;
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(Scene().panel.applyPrompt.Renderable().active) << "the failure is on screen";
    EXPECT_EQ(Scene().panel.applyPrompt.Sprite().textureIndex, DYOptionsPanel::kSaveFailedLayer);
    EXPECT_EQ(VOREN::inputHandler, Scene().panel.optionsInputHandler);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.4f) << "the chosen settings stay live";
    EXPECT_EQ(ReadConfig(), before);

    // The next change takes the notice away; the next prompt is Apply's own.
    TapTimes(GLFW_KEY_UP, 2);
    Tap(GLFW_KEY_RIGHT);
    EXPECT_FALSE(Scene().panel.applyPrompt.Renderable().active);
    GoToApply();
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(Scene().panel.applyPrompt.Renderable().active);
    EXPECT_EQ(Scene().panel.applyPrompt.Sprite().textureIndex, 0.0f);
}

TEST_F(OptionsMenuSceneTest, AValueChangedAndAppliedWithinOneSlowFrameIsStillAskedAbout) {
    Enter<DYOptionsMenuScene>();
    Tap(GLFW_KEY_DOWN);
    // Right, Down to Apply and Space all arrive in one poll.
    frames->Tap(GLFW_KEY_RIGHT);
    for (int i = 1; i < Scene().panel.optionsMenu->sliderCount; ++i) frames->Tap(GLFW_KEY_DOWN);
    frames->Tap(GLFW_KEY_SPACE);
    frames->Frames(2);
    EXPECT_TRUE(PromptOpen());
    EXPECT_TRUE(Scene().panel.applyPrompt.Renderable().active);
}

TEST_F(OptionsMenuSceneTest, ButtonsSlideInAndTheCursorGoesToTheFirstSlider) {
    DYOptionsMenuScene& scene = Enter<DYOptionsMenuScene>();
    EXPECT_LT(scene.panel.ApplyButton().Position().x, -2.0f);
    frames->Frames(120);
    EXPECT_NEAR(scene.panel.ApplyButton().Position().x, -0.5f, 1e-3f);
    EXPECT_NEAR(scene.MainMenuButton().Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(scene.panel.optionsMenu->Cursor().Position().x, 0.64f, 1e-3f);
    EXPECT_NEAR(scene.panel.optionsMenu->Cursor().Position().y, 0.4f, 1e-3f);
}

} // namespace
} // namespace DY
