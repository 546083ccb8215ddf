// The pause menu as stages and cutscenes hold it, in the real frame loop: the
// clock stops while the menu keeps moving, Resume and Escape resume, the
// options overlay with its prompts, and the way back to the main menu.
#include <gtest/gtest.h>

#include "engine/app/clock.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/pause_menu.hpp"
#include "pausable_test_scene.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

using DYTest::DYPausableTestScene;
using VOREN::audioSystem;
using VOREN::inputHandler;

// Plays the pause menu by key taps and reads the results from the scene's public members, the
// overlay and the engine's globals. A test starts in a fresh scene with Resume selected and the
// volumes at 0.5, so the taps are counted from there: Resume is row 0, Options row 1, Main menu
// row 2. Which handler is in VOREN::inputHandler shows who gets the next key: play, pause menu,
// options or a question. Taps build on one another, so adding or dropping one shifts the meaning
// of those after it.
class PauseMenuTest : public DYTest::DYUITest {
protected:
    void SetUp() override {
        DYUITest::SetUp();
        Enter<DYPausableTestScene>();
    }
    // Dereferences the cast unchecked, so it may be used only while the test scene is current, not
    // after the switch to the main menu.
    DYPausableTestScene& Scene() { return *Current<DYPausableTestScene>(); }
    DYOptionsOverlay& Overlay() { return *Scene().pause.optionsOverlay; }
    // Two frames are run because the first takes in the press and the second acts on it.
    void Tap(int key) {
        frames->Tap(key);
        frames->Frames(2);
    }
    // Escape also resumes, so this must be called while play runs. The ASSERT ends only this
    // helper, and the calling test goes on after a failure.
    void Pause() {
        Tap(GLFW_KEY_ESCAPE);
        ASSERT_TRUE(Scene().pause.paused);
    }
    bool PauseMenuShowing() {
        return Scene().pause.menu->active && Scene().pause.panels[0].Renderable().active &&
               Scene().pause.menu->Button(0).Renderable().active;
    }
};

TEST_F(PauseMenuTest, EscapeStopsTheClockWhileThePauseMenuKeepsMoving) {
    frames->Frames(3);
    // Read before Escape is tapped, so the frames in which the pause takes hold count towards the
    // allowance at the end.
    const float timeBefore = VOREN::gameTime;
    Pause();
    EXPECT_TRUE(PauseMenuShowing());
    EXPECT_EQ(inputHandler, Scene().pause.pauseInputHandler);
    EXPECT_TRUE(VOREN::gamePaused);

    // Move the selection: the cursor glides there on frameDelta although the
    // scene's own step is 0.
    const float cursorY = Scene().pause.menu->Cursor().Position().y;
    // Drops the steps from before the pause. The exact list below then shows that Update still
    // runs once a frame while paused, with a step of 0.
    Scene().steps.clear();
    frames->Tap(GLFW_KEY_DOWN);
    frames->Frames(3);
    EXPECT_EQ(Scene().steps, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_LT(Scene().pause.menu->Cursor().Position().y, cursorY);
    // A second is enough for the cursor to settle on Options at y 0.1, down from Resume at 0.3.
    frames->Frames(60);
    EXPECT_NEAR(Scene().pause.menu->Cursor().Position().y, 0.1f, 1e-3f);
    // Two frames of play may pass while Escape is handled. A running clock would have gained 65
    // frames, about 1.08 s, against the 0.033 s allowed.
    EXPECT_LE(VOREN::gameTime - timeBefore, 2.0f / 60.0f) << "the game clock ran while paused";
}

TEST_F(PauseMenuTest, ResumeOrEscapeGivesPlayBackItsHandlerAndItsClock) {
    // Both ways run in the same scene, so the second pass also shows that the menu opens again
    // after a resume.
    for (const bool byEscape : {false, true}) {
        Pause();
        if (byEscape) Tap(GLFW_KEY_ESCAPE);
        else Tap(GLFW_KEY_SPACE); // Resume is selected
        EXPECT_FALSE(Scene().pause.paused);
        EXPECT_EQ(inputHandler, Scene().gameInputHandler);
        // The flag and the handler are back right after the tap; the clock and the step are read
        // two frames later.
        frames->Frames(2);
        EXPECT_FALSE(VOREN::gamePaused);
        EXPECT_GT(Scene().steps.back(), 0.0f);
        EXPECT_FALSE(Scene().pause.menu->active);
        EXPECT_FALSE(Scene().pause.panels[0].Renderable().active);
        EXPECT_EQ(Scene().pause.menu->SelectedIndex(), 0);
    }
}

TEST_F(PauseMenuTest, ThePauseTitleStandsAboveThePanelWhileTheMenuIsUpAndGoesAfter) {
    Pause();
    // Gives the title 40 frames, two thirds of a second, to finish fading before its alpha is
    // read.
    frames->Frames(40);
    const DYUIDialog& title = Scene().pause.title;
    EXPECT_TRUE(title.Shown());
    EXPECT_GE(title.Alpha(), 1.0f);
    EXPECT_EQ(title.Transform().position, kPauseTitlePosition);
    // Above the panel's top edge (centre 0.1, half height 0.35), below the
    // wave banner (0.8).
    EXPECT_GT(kPauseTitlePosition.y, 0.1f + 0.7f / 2.0f + 0.1f);
    // Together the two bounds keep the title's y between 0.55 and 0.65.
    EXPECT_LT(kPauseTitlePosition.y, 0.8f - 0.15f);

    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_SPACE); // Options: the title makes way for the overlay
    frames->Frames(40);
    EXPECT_FALSE(title.Shown());

    // The option rows are 0 to kOptionRows - 1, so this many steps down from row 0 land on Apply,
    // and Right goes on to Back. Nothing was changed, so Back asks no question.
    for (int i = 0; i < kOptionRows; ++i) Tap(GLFW_KEY_DOWN); // to Apply
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_SPACE); // Back
    frames->Frames(40);
    EXPECT_TRUE(title.Shown());

    Tap(GLFW_KEY_DOWN);  // from Options to Main menu
    Tap(GLFW_KEY_SPACE); // the question stands below the title
    frames->Frames(40);
    EXPECT_TRUE(title.Shown());
    EXPECT_GE(title.Alpha(), 1.0f);
    Tap(GLFW_KEY_SPACE); // No

    // No has led back to the pause menu, so this Escape resumes play and takes the title away.
    Tap(GLFW_KEY_ESCAPE);
    frames->Frames(40);
    EXPECT_FALSE(title.Shown());
}

TEST_F(PauseMenuTest, BackWithoutChangesReturnsToThePauseMenuAtOnce) {
    Pause();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(Overlay().open);
    EXPECT_EQ(inputHandler, Overlay().panel.optionsInputHandler);
    EXPECT_TRUE(Scene().pause.panels[1].Renderable().active);
    EXPECT_FALSE(Scene().pause.menu->active);
    EXPECT_TRUE(Overlay().panel.labels[0].Renderable().active);

    // The selection wraps round: Apply is at kOptionRows and Back, the last, at kOptionRows + 1.
    Tap(GLFW_KEY_UP); // from slider 0 to the last button: Back
    ASSERT_EQ(Overlay().panel.optionsMenu->SelectedIndex(), kOptionRows + 1);
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(Overlay().open);
    EXPECT_FALSE(Overlay().panel.confirmMenu->active);
    EXPECT_TRUE(PauseMenuShowing());
    EXPECT_EQ(inputHandler, Scene().pause.pauseInputHandler);
    EXPECT_FALSE(Scene().pause.panels[1].Renderable().active);
    EXPECT_FALSE(Overlay().panel.labels[0].Renderable().active);
}

TEST_F(PauseMenuTest, AVolumeChangeIsHeardAtOnceAndBackThenYesRestoresIt) {
    Pause();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_SPACE);
    Tap(GLFW_KEY_DOWN); // music
    // A tap moves a slider by 0.1, so two take the music from 0.5 to 0.7.
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_RIGHT);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.7f) << "heard before Apply";
    EXPECT_FALSE(Overlay().panel.saved);

    // The first Up goes from music to master, the second wraps round to Back.
    Tap(GLFW_KEY_UP);
    Tap(GLFW_KEY_UP); // the last button, Back
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(Overlay().panel.confirmMenu->active);
    EXPECT_TRUE(Overlay().panel.unsavedPrompt.Renderable().active);
    EXPECT_EQ(inputHandler, Overlay().panel.confirmInputHandler);
    EXPECT_EQ(Overlay().panel.confirmMenu->SelectedIndex(), 1) << "No is offered first";
    EXPECT_FALSE(Overlay().BackButton().Renderable().active);

    Tap(GLFW_KEY_LEFT);
    Tap(GLFW_KEY_SPACE); // Yes: discard
    // Discarding has to put back both the volume heard and the slider, or the overlay would show
    // 0.7 over music playing at 0.5.
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(Overlay().panel.optionsMenu->Slider(1).Value(), 0.5f);
    EXPECT_TRUE(Overlay().panel.saved);
    EXPECT_FALSE(Overlay().open);
    EXPECT_FALSE(Overlay().panel.unsavedPrompt.Renderable().active);
    EXPECT_TRUE(PauseMenuShowing());
    EXPECT_EQ(inputHandler, Scene().pause.pauseInputHandler);
    // Neither the change nor its discarding may write the settings file; only a confirmed Apply
    // does.
    EXPECT_FALSE(ConfigExists());
}

TEST_F(PauseMenuTest, ApplyAsksWithYesSelectedNoKeepsTheChangeUnsavedYesWritesIt) {
    Pause();
    Tap(GLFW_KEY_DOWN);
    Tap(GLFW_KEY_SPACE);
    Tap(GLFW_KEY_LEFT); // master 0.4
    // Up from row 0 wraps to Back, and Left from there reaches Apply.
    Tap(GLFW_KEY_UP);
    Tap(GLFW_KEY_LEFT); // Apply
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(Overlay().panel.confirmMenu->active);
    EXPECT_TRUE(Overlay().panel.applyPrompt.Renderable().active);
    EXPECT_EQ(Overlay().panel.confirmMenu->SelectedIndex(), 0) << "Yes is offered first";
    EXPECT_EQ(Overlay().panel.YesButton().State(), Selected);

    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_SPACE); // No
    EXPECT_FALSE(Overlay().panel.confirmMenu->active);
    EXPECT_FALSE(Overlay().panel.applyPrompt.Renderable().active);
    EXPECT_TRUE(Overlay().panel.ApplyButton().Renderable().active);
    // No closes only the question: the overlay keeps the keys and 0.4 stays audible but unsaved.
    // Apply stays selected, so the next Space asks again.
    EXPECT_EQ(inputHandler, Overlay().panel.optionsInputHandler);
    EXPECT_FALSE(Overlay().panel.saved);
    EXPECT_FLOAT_EQ(audioSystem.masterVolume, 0.4f);
    EXPECT_FALSE(ConfigExists());

    Tap(GLFW_KEY_SPACE); // Apply again, Yes offered
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(Overlay().panel.saved);
    EXPECT_TRUE(Overlay().open);
    EXPECT_EQ(inputHandler, Overlay().panel.optionsInputHandler);
    // The whole text is compared, so the order of the lines and the way numbers are written count
    // too.
    EXPECT_EQ(ReadConfig(), "Master: 0.4\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");

    // Saved: Back now leaves without a question.
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_SPACE);
    EXPECT_FALSE(Overlay().open);
    EXPECT_TRUE(PauseMenuShowing());
}

TEST_F(PauseMenuTest, MainMenuAsksFirstNoReturnsYesLeavesWithTheClockRunning) {
    Pause();
    // Up from Resume wraps to Main menu, the last row.
    Tap(GLFW_KEY_UP); // Main menu
    Tap(GLFW_KEY_SPACE);
    ASSERT_TRUE(Scene().pause.confirmMenu->active);
    EXPECT_TRUE(Scene().pause.confirmExitLabel.Renderable().active);
    EXPECT_TRUE(Scene().pause.panels[2].Renderable().active);
    EXPECT_FALSE(Scene().pause.menu->active);
    EXPECT_EQ(inputHandler, Scene().pause.confirmInputHandler);

    Tap(GLFW_KEY_SPACE); // No, as offered
    EXPECT_FALSE(Scene().pause.confirmMenu->active);
    EXPECT_FALSE(Scene().pause.confirmExitLabel.Renderable().active);
    EXPECT_TRUE(PauseMenuShowing());
    EXPECT_EQ(inputHandler, Scene().pause.pauseInputHandler);
    EXPECT_FALSE(Requested<DYMainMenuScene>());

    Tap(GLFW_KEY_SPACE); // Main menu is still selected
    Tap(GLFW_KEY_LEFT);
    // The same two frames as the Tap helper runs, written out to show that the switch is requested
    // but not yet made.
    frames->Tap(GLFW_KEY_SPACE);
    frames->Frame(); // the press
    frames->Frame(); // Yes acted on: the switch is due next frame
    EXPECT_TRUE(Requested<DYMainMenuScene>());
    // These are engine globals that outlive the scene. Left as they are during a pause, they would
    // hand the main menu a stopped clock.
    EXPECT_FALSE(VOREN::gamePaused);
    EXPECT_EQ(VOREN::deltaTimeFunction, &VOREN::ClampedDeltaTime);
    frames->Frame();
    EXPECT_NE(Current<DYMainMenuScene>(), nullptr);
}

TEST_F(PauseMenuTest, ASlowPausedFrameKeepsTheCursorOnScreen) {
    Pause();
    // Half a second a frame is thirty times the usual step. The glide must stop at its target, or
    // one such frame would carry the cursor past the row.
    frames->step = 0.5; // llvmpipe at full size
    Tap(GLFW_KEY_DOWN);
    for (int i = 0; i < 5; ++i) {
        frames->Frame();
        const VOREN::vec2 p = Scene().pause.menu->Cursor().Position();
        EXPECT_NEAR(p.x, 0.2f, 1e-4f);
        // The cursor may be anywhere between Options at 0.1 and Resume at 0.3, with a little room
        // for rounding.
        EXPECT_GE(p.y, 0.1f - 1e-4f);
        EXPECT_LE(p.y, 0.3f + 1e-4f);
    }
}

} // namespace
} // namespace DY
