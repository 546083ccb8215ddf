// The splash and the credits in the real frame loop at 1/60 s a frame: how
// long each runs untouched, which inputs skip which, the settings file the
// splash reads, and standing still without focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/splash_scene.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

using VOREN::audioSystem;
using VOREN::VNWindow;

// Plays the splash and the credits in simulated time and checks when their pages turn and what
// ends them early. Seconds are frame counts divided by 60, so the speed of the machine doesn't
// matter. RunUntouched lets a scene run to its end, while Skips sends it one input and reports
// whether it left. Both are templates that work on either scene.
class PictureSequenceTest : public DYTest::DYUITest {
protected:
    // Runs untouched from the first frame; returns the seconds until the
    // main menu is requested and the seconds at which each page began.
    template <class Scene>
    std::pair<double, std::vector<double>> RunUntouched() {
        Scene& scene = Enter<Scene>();
        std::vector<double> pageStarts = {0.0};
        int page = 0;
        // 3600 frames are a minute. A scene that doesn't end then fails the time limits instead of
        // hanging the test.
        const int limit = 60 * 60;
        // Starts at 1 because Enter has already run the scene's first frame.
        int frame = 1;
        for (; frame < limit && !Requested<DYMainMenuScene>(); ++frame) {
            frames->Frame();
            // The index is checked against the picture count before it is used, so a value past
            // the last page adds no start and no lookup.
            if (scene.pageIndex != page && scene.pageIndex < static_cast<int>(scene.PictureCount())) {
                page = scene.pageIndex;
                // Counts the frames before this one: a page first seen in the 334th frame began at
                // 333 / 60 = 5.55 s.
                pageStarts.push_back(frame / 60.0);
                // Only the current page is drawn.
                for (std::size_t i = 0; i < scene.PictureCount(); ++i)
                    EXPECT_EQ(scene.Picture(i).Shown(), static_cast<int>(i) == page);
            }
        }
        return {frame / 60.0, pageStarts};
    }

    template <class Scene>
    bool Skips(int key, int button, bool quickTap) {
        // Either key or button is -1, meaning none. The input comes after half a second, so it
        // meets a sequence already under way.
        Enter<Scene>();
        frames->Frames(30);
        // A scene that left on its own counts as skipped, which fails the cases that expect it to
        // stay.
        if (Requested<DYMainMenuScene>()) return true;
        if (key >= 0) quickTap ? frames->Tap(key) : frames->Press(key);
        if (button >= 0) quickTap ? frames->TapButton(button) : frames->PressButton(button);
        frames->Frames(2);
        // Within the two frames the switch may be still pending or already made, so both count.
        return Requested<DYMainMenuScene>() || Current<DYMainMenuScene>() != nullptr;
    }
};

TEST_F(PictureSequenceTest, TheSplashShowsThreeLogosOfAboutFiveAndAHalfSeconds) {
    const auto [total, starts] = RunUntouched<DYSplashScene>();
    // About 3 x 5.5 s: the hold, half a second out, a frame to notice.
    EXPECT_GE(total, 16.5);
    // Leaves 0.3 s, or 18 frames, over the nominal 16.5 s for the frames in which page ends are
    // noticed.
    EXPECT_LE(total, 16.8);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1], 5.55, 0.05);
    EXPECT_NEAR(starts[2], 11.1, 0.1);
}

TEST_F(PictureSequenceTest, TheCreditsShowSevenPagesOfAboutThreeAndAHalfSeconds) {
    const auto [total, starts] = RunUntouched<DYCreditsScene>();
    // About 7 x 3.5 s.
    EXPECT_GE(total, 24.5);
    EXPECT_LE(total, 25.0);
    ASSERT_EQ(starts.size(), 7u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 3.5) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 3.6) << i;
    }
}

TEST_F(PictureSequenceTest, EachPictureFadesInHoldsAndFadesOut) {
    DYSplashScene& splash = Enter<DYSplashScene>();
    const DYUIDialog& logo = splash.Picture(0);
    // With Enter's frame this is 16 frames, 0.27 s into a fade of half a second, so alpha is near
    // 0.53.
    frames->Frames(15);
    EXPECT_NEAR(logo.Alpha(), 0.5f, 0.05f);
    frames->Frames(60 * 4);
    EXPECT_GE(logo.Alpha(), 1.0f);
    // Alpha may overshoot 1 by part of a frame's step, but must not go on growing during the hold.
    EXPECT_LT(logo.Alpha(), 1.05f);
    frames->Frames(60); // 5.25 s: a quarter of a second into the fade out
    EXPECT_NEAR(logo.Alpha(), 0.5f, 0.1f);
}

// One input and whether it should skip the splash and the credits; -1 stands for no key or no
// button.
struct SkipCase {
    const char* what;
    int key;
    int button;
    bool splash;
    bool credits;
};

TEST_F(PictureSequenceTest, SkipInputsDifferBetweenSplashAndCredits) {
    const std::vector<SkipCase> cases = {
        {"Escape", GLFW_KEY_ESCAPE, -1, true, true},
        {"Space", GLFW_KEY_SPACE, -1, true, false},
        {"Enter", GLFW_KEY_ENTER, -1, true, false},
        {"keypad Enter", GLFW_KEY_KP_ENTER, -1, true, false},
        {"left mouse button", -1, GLFW_MOUSE_BUTTON_LEFT, true, true},
        {"right mouse button", -1, GLFW_MOUSE_BUTTON_RIGHT, true, true},
        {"A", GLFW_KEY_A, -1, false, false},
        {"middle mouse button", -1, GLFW_MOUSE_BUTTON_MIDDLE, false, false},
    };
    for (const SkipCase& c : cases) {
        for (const bool quick : {false, true}) {
            EXPECT_EQ(Skips<DYSplashScene>(c.key, c.button, quick), c.splash)
                << "splash, " << c.what << (quick ? " tapped" : " held");
            // A fresh engine for the next run, or the held input and the requested scene would
            // carry over. TearDown must come first: it restores the working folder that SetUp then
            // remembers. The last SetUp leaves a fixture for the framework's own TearDown.
            TearDown();
            SetUp();
            EXPECT_EQ(Skips<DYCreditsScene>(c.key, c.button, quick), c.credits)
                << "credits, " << c.what << (quick ? " tapped" : " held");
            TearDown();
            SetUp();
        }
    }
}

TEST_F(PictureSequenceTest, AKeyHeldAtStartSkipsAtOnceAndTheSettingsFileIsAppliedAllTheSame) {
    // The names are in another order than the game writes them and share one line, so the values
    // must be matched by name.
    WriteConfig("SFX: 0.2 BGM: 0.7 Master: 1 Fullscreen: 1");
    // Set before the scene exists, so the skip comes in the very frame that Enter runs. The
    // settings must be applied in that frame too.
    frames->held.keys[GLFW_KEY_SPACE] = true;
    Enter<DYSplashScene>();
    EXPECT_TRUE(Requested<DYMainMenuScene>()) << "the splash's first update";
    EXPECT_FLOAT_EQ(audioSystem.sfxVolume, 0.2f);
    EXPECT_FLOAT_EQ(audioSystem.bgmVolume, 0.7f);
    EXPECT_FLOAT_EQ(audioSystem.masterVolume, 1.0f);
    EXPECT_TRUE(VNWindow::fullscreen);
    // The switch is only pending, so the splash is still there to be read. The snapshot's order is
    // master, music, effects, fullscreen.
    EXPECT_EQ(Current<DYSplashScene>()->settings, (SettingsSnapshot{1.0f, 0.7f, 0.2f, true}));
}

TEST_F(PictureSequenceTest, AFirstRunWritesTheDefaultSettings) {
    ASSERT_FALSE(ConfigExists());
    Enter<DYSplashScene>();
    EXPECT_EQ(ReadConfig(), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");
}

TEST_F(PictureSequenceTest, WithoutFocusTheSequenceStandsStillButCanStillBeSkipped) {
    DYCreditsScene& credits = Enter<DYCreditsScene>();
    frames->Frames(30);
    frames->Focus(false);
    // Lets the loss of focus take effect before the page time and alpha are noted.
    frames->Frames(2);
    EXPECT_TRUE(audioSystem.masterGroup->Paused());
    const float pageTime = credits.pageTime;
    const float alpha = credits.Picture(0).Alpha();
    // Ten seconds would turn two pages of 3.5 s. The values are compared exactly, so not even one
    // small step may slip in.
    frames->Frames(600);
    EXPECT_EQ(credits.pageTime, pageTime);
    EXPECT_EQ(credits.Picture(0).Alpha(), alpha);
    EXPECT_EQ(credits.pageIndex, 0);
    EXPECT_FALSE(Requested<DYMainMenuScene>());

    frames->Focus(true);
    frames->Frames(3);
    EXPECT_FALSE(audioSystem.masterGroup->Paused());
    EXPECT_GT(credits.pageTime, pageTime);

    frames->Focus(false);
    frames->Frames(2);
    frames->TapButton(GLFW_MOUSE_BUTTON_LEFT);
    frames->Frames(2);
    EXPECT_TRUE(Requested<DYMainMenuScene>() || Current<DYMainMenuScene>() != nullptr);
}

TEST_F(PictureSequenceTest, FStillTogglesFullscreenDuringTheSplash) {
    Enter<DYSplashScene>();
    frames->Tap(GLFW_KEY_F);
    frames->Frame();
    EXPECT_TRUE(VNWindow::fullscreen);
    // A second press, this time held, switches back to windowed; neither press may skip the
    // splash.
    frames->Press(GLFW_KEY_F);
    frames->Frame();
    EXPECT_FALSE(VNWindow::fullscreen);
    EXPECT_FALSE(Requested<DYMainMenuScene>());
}

} // namespace
} // namespace DY
