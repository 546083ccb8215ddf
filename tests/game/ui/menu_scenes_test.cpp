// The main menu, the how-to-play page and the lose screen in the real frame
// loop: arrival, the exit confirmation, where each button leads, and the
// retry that rebuilds the stage that was lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/data/high_scores.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene2.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/data/data_test_files.hpp"
#include "support/sound_sandbox.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

using VOREN::audioSystem;
using VOREN::inputHandler;

// Runs real scenes frame by frame and steers them with key taps, as a player would. Enter puts a
// scene in place, taps go through the frame loop to whichever handler the global inputHandler
// points at, and the tests then read the scene's menus, the requested or current scene, ThisRun()
// and the audio channels. A scene change is first requested and made in a later frame, so the
// number of frames run after a tap decides which of the two a test can see.
class MenuScenesTest : public DYTest::DYUITest {
protected:
    void Tap(int key) {
        frames->Tap(key);
        // Two frames are needed: the first delivers the press, the second acts on it.
        frames->Frames(2);
    }
    void Restart() {
        // Ends in SetUp because the test framework calls TearDown once more when the test
        // finishes.
        TearDown();
        SetUp();
    }
    // Any channel plays the sound.
    static bool Playing(std::uint64_t id) {
        // Compares the sound on each channel with the one registered under the id. Without the
        // null check, an id whose sound is missing could match a channel that has none.
        for (const auto& channel : audioSystem.channels)
            if (audioSystem.sounds.at(id) != nullptr &&
                audioSystem.system.CurrentSound(channel) == audioSystem.sounds[id])
                return true;
        return false;
    }
};

TEST_F(MenuScenesTest, TheCursorWaitsUntilPlayHasAlmostArrived) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    // Play and the cursor are held by reference, so the loop below reads their live state after
    // each frame.
    const DYMenuButton& play = menu.mainMenu->Button(DYMainMenuScene::Play);
    const DYCursor& cursor = menu.mainMenu->Cursor();
    EXPECT_TRUE(Playing(menu.bgm));
    int frame = 0;
    // While Play is more than 0.1 short of its target, the cursor must stay parked at x = 3 and
    // the sparks stay off. The limit of 600 frames ends the loop if Play never arrives.
    while (play.Position().x < play.target.x - 0.1f && frame < 600) {
        EXPECT_EQ(cursor.Position().x, 3.0f) << "frame " << frame;
        EXPECT_EQ(play.Signaler().signal, VOREN::EmitterIdle);
        frames->Frame();
        ++frame;
    }
    frames->Frame(); // the frame that sees it arrived
    EXPECT_EQ(play.Signaler().signal, VOREN::EmitEveryFrame) << "Play sparks once it has arrived";
    frames->Frames(2);
    EXPECT_LT(cursor.Position().x, 3.0f);
    frames->Frames(120);
    EXPECT_NEAR(cursor.Position().x, 0.28f, 1e-3f);
    EXPECT_NEAR(cursor.Position().y, 0.3f, 1e-3f);
    // The later buttons, further out, arrive too.
    EXPECT_NEAR(menu.mainMenu->Button(DYMainMenuScene::Exit).Position().x, 0.0f, 1e-3f);
}

TEST_F(MenuScenesTest, ExitAsksNoReturnsWithExitSelectedAndYesEndsTheProgram) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    frames->Frames(60);
    // Play is selected on entry, so a single Up wraps round to the last button.
    Tap(GLFW_KEY_UP); // Exit
    Tap(GLFW_KEY_ENTER);
    ASSERT_TRUE(menu.confirmMenu->active);
    EXPECT_FALSE(menu.mainMenu->active);
    EXPECT_TRUE(menu.confirmExitLabel.Renderable().active);
    EXPECT_TRUE(menu.confirmMenu->Cursor().Renderable().active);
    // Opening the prompt swaps the global handler as well as the active flags; otherwise keys
    // would still drive the menu behind it.
    EXPECT_EQ(inputHandler, menu.confirmInputHandler);
    // No is index 1 and is selected first, so a second Enter by mistake does not quit.
    EXPECT_EQ(menu.confirmMenu->SelectedIndex(), 1) << "No after Load";
    frames->Frame();
    EXPECT_EQ(menu.mainMenu->Button(DYMainMenuScene::Exit).Signaler().signal, VOREN::EmitterIdle);

    Tap(GLFW_KEY_SPACE); // No
    EXPECT_FALSE(menu.confirmMenu->active);
    EXPECT_TRUE(menu.mainMenu->active);
    EXPECT_FALSE(menu.confirmExitLabel.Renderable().active);
    EXPECT_EQ(inputHandler, menu.mainInputHandler);
    // The menu comes back with Exit still selected, which is why one Space below opens the prompt
    // again.
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), DYMainMenuScene::Exit);
    EXPECT_EQ(menu.mainMenu->Button(DYMainMenuScene::Exit).State(), Selected);
    EXPECT_FALSE(VOREN::quitRequested);

    Tap(GLFW_KEY_SPACE); // Exit again
    Tap(GLFW_KEY_LEFT);  // Yes
    Tap(GLFW_KEY_ENTER);
    EXPECT_TRUE(VOREN::quitRequested);
}

TEST_F(MenuScenesTest, EachButtonLeadsToItsSceneAndBackWithTheMusicPlayingOn) {
    struct Case {
        const char* what;
        int downs;
        bool (*requested)();
    };
    // The downs are counted from Play. Pointers to the Requested instantiations let one loop check
    // three different scene types.
    const std::vector<Case> cases = {
        {"How to play", 1, &Requested<DYHowToPlayScene>},
        {"Options", 2, &Requested<DYOptionsMenuScene>},
        {"Credits", 3, &Requested<DYCreditsScene>},
    };
    for (const Case& c : cases) {
        Enter<DYMainMenuScene>();
        for (int i = 0; i < c.downs; ++i) Tap(GLFW_KEY_DOWN);
        frames->Tap(GLFW_KEY_SPACE); // a quick tap on a slow frame still counts
        frames->Frames(2);
        EXPECT_TRUE(c.requested()) << c.what;
        // The id is copied while the menu is still the current scene; the next frame may make the
        // switch, after which the menu can no longer be asked.
        const std::uint64_t music = Current<DYMainMenuScene>()->bgm;
        frames->Frame();
        EXPECT_TRUE(Playing(music)) << "the menu music plays on into " << c.what;
        // Gives the next case a fresh fixture, with no request pending.
        Restart();
    }
}

TEST_F(MenuScenesTest, PlayStartsTheFirstStageAndStopsTheMenuMusic) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    // Kept in a local so that the sound can be looked up after the menu has asked for the stage.
    const std::uint64_t music = menu.bgm;
    ASSERT_TRUE(Playing(music));
    Tap(GLFW_KEY_ENTER); // Play is selected: the difficulty is asked
    EXPECT_FALSE(Requested<DYGameScene>());
    EXPECT_TRUE(menu.difficultyMenu->active);
    EXPECT_EQ(menu.difficultyMenu->SelectedIndex(), static_cast<int>(DYDifficulty::Normal)) << "Normal by default";
    Tap(GLFW_KEY_ENTER);
    EXPECT_TRUE(Requested<DYGameScene>());
    // The prompt's choice reaches the stage through the shared run, so it must be set by the time
    // the stage is requested.
    EXPECT_EQ(ThisRun().difficulty, DYDifficulty::Normal);
    EXPECT_FALSE(ThisRun().practice);
    // Unlike the pages reached from the menu, a stage does not inherit the menu music.
    EXPECT_FALSE(Playing(music));
}

TEST_F(MenuScenesTest, TheDifficultyPromptPicksARunOrGoesBackOnEscape) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    Tap(GLFW_KEY_ENTER);
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(menu.difficultyMenu->active);
    EXPECT_TRUE(menu.mainMenu->active);
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), DYMainMenuScene::Play);
    EXPECT_EQ(inputHandler, menu.mainInputHandler);
    Tap(GLFW_KEY_ENTER);
    // The prompt opens on Normal, so one step right is Hard.
    Tap(GLFW_KEY_RIGHT); // Hard
    Tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(Requested<DYGameScene>());
    EXPECT_EQ(ThisRun().difficulty, DYDifficulty::Hard);
}

TEST_F(MenuScenesTest, PracticeOpensOnlyTheStagesClearedOnce) {
    DY::test::ScratchFolder folder;
    DYHighScoreTable& table = HighScores();
    // HighScores() hands out a reference to a shared table, so its contents are copied before the
    // test empties it.
    const DYHighScoreTable saved = table;
    table = DYHighScoreTable();
    // Set before anything is marked, so a save goes to the scratch folder and not to the player's
    // scores.
    table.file = folder.Path("highscores.ini");
    // Stage 2 is cleared and stage 1 is not, which shows that a stage opens by its own record and
    // not by the highest one cleared.
    table.MarkCleared(2);
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    Tap(GLFW_KEY_UP);
    Tap(GLFW_KEY_UP); // Practice, above Exit
    Tap(GLFW_KEY_ENTER);
    ASSERT_TRUE(menu.practiceMenu->active);
    Tap(GLFW_KEY_ENTER); // stage 1: not cleared, nothing happens
    EXPECT_TRUE(menu.practiceMenu->active);
    EXPECT_FALSE(Requested<DYGameScene>());
    Tap(GLFW_KEY_RIGHT);
    Tap(GLFW_KEY_ENTER); // stage 2
    EXPECT_TRUE(Requested<DYGameScene2>());
    EXPECT_TRUE(ThisRun().practice);
    table = saved;
}

TEST_F(MenuScenesTest, LosingTheFocusPausesEverySound) {
    Enter<DYMainMenuScene>();
    frames->Focus(false);
    frames->Frame();
    EXPECT_TRUE(audioSystem.masterGroup->Paused());
    frames->Focus(true);
    frames->Frame();
    EXPECT_FALSE(audioSystem.masterGroup->Paused());
}

TEST_F(MenuScenesTest, OnlyEscapeLeavesHowToPlayAndFStillTogglesFullscreen) {
    Enter<DYHowToPlayScene>();
    // Tries the keys that choose or move elsewhere, keypad Enter included, and then a mouse click;
    // none of them may leave the page.
    for (const int key : {GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER, GLFW_KEY_DOWN}) Tap(key);
    frames->TapButton(GLFW_MOUSE_BUTTON_LEFT);
    frames->Frames(2);
    EXPECT_FALSE(Requested<DYMainMenuScene>());
    Tap(GLFW_KEY_F);
    EXPECT_TRUE(VOREN::VNWindow::fullscreen);
    frames->Tap(GLFW_KEY_ESCAPE);
    frames->Frames(2);
    // After two frames the change may still be a request or may already have been made, so either
    // one passes.
    EXPECT_TRUE(Requested<DYMainMenuScene>() || Current<DYMainMenuScene>() != nullptr);
}

// A stage as far as the lose screen is concerned: made by its factory,
// loaded, started, and lost on request.
template <int N>
class LostStage : public VOREN::VNScene {
public:
    // Statics belong to one instantiation, so stage 1 and stage 2 are counted separately, and the
    // counts outlive the scene objects.
    static inline int made = 0;
    static inline int started = 0;
    LostStage() { ++made; }
    void Load() override {}
    void Init() override {
        ++started;
        frameInStage = 0;
    }
    void Update(float) override {
        // Equality, not at least: the change is asked for once, on the third update after Init.
        if (++frameInStage == 3) {
            // The winning branch is compiled into stage 1 alone, so stage 2 can only be lost.
            if constexpr (N == 1) {
                if (wins) {
                    VOREN::ChangeScene<LostStage<2>>();
                    return;
                }
            }
            VOREN::ChangeScene<DYLoseScene>();
        }
    }
    static inline bool wins = false;
    int frameInStage = 0;
};
using Stage1 = LostStage<1>;
using Stage2 = LostStage<2>;

TEST_F(MenuScenesTest, RetryRebuildsTheStageThatWasLostTwiceInARow) {
    // Passing through stage 1 first lets the test tell "the stage that was lost" from "the first
    // stage".
    Stage1::wins = true; // stage 1 is won, stage 2 lost
    Enter<Stage1>();
    frames->RunUntil([] { return Current<DYLoseScene>() != nullptr; }, 20);
    ASSERT_NE(Current<DYLoseScene>(), nullptr);
    ASSERT_EQ(Stage2::made, 1);
    EXPECT_TRUE(Playing(Current<DYLoseScene>()->bgm));

    // Starts at 2 because stage 2 has already been built once. Each retry must raise its count by
    // one while stage 1 stays at one.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        EXPECT_EQ(Current<DYLoseScene>()->loseMenu->SelectedIndex(), DYLoseScene::Retry);
        frames->Tap(GLFW_KEY_SPACE);
        frames->Frames(3); // the press, the request, the switch
        ASSERT_NE(Current<Stage2>(), nullptr) << "attempt " << attempt;
        EXPECT_EQ(Stage2::made, attempt) << "a brand-new stage object";
        EXPECT_EQ(Stage2::started, attempt);
        EXPECT_EQ(Stage1::made, 1) << "stage 2 again, not stage 1";
        frames->RunUntil([] { return Current<DYLoseScene>() != nullptr; }, 20);
        // Stops the test here if the lose screen did not return, since the next round dereferences
        // it.
        ASSERT_NE(Current<DYLoseScene>(), nullptr);
    }

    // Main menu from the lose screen.
    Tap(GLFW_KEY_RIGHT);
    frames->Tap(GLFW_KEY_ENTER);
    frames->Frames(3);
    EXPECT_NE(Current<DYMainMenuScene>(), nullptr);
    // A static flag keeps its value after the test, so it is put back.
    Stage1::wins = false;
}

TEST_F(MenuScenesTest, TheLoseMenuWrapsBothWaysAndEscapeGoesToTheMainMenu) {
    DYLoseScene& lose = Enter<DYLoseScene>();
    const DYCursor& cursor = lose.loseMenu->Cursor();
    // The cursor is already in place when Enter returns; no frames are run to let it slide in.
    EXPECT_NEAR(cursor.Position().x, -0.22f, 1e-5f);
    EXPECT_NEAR(cursor.Position().y, -0.6f, 1e-5f);
    EXPECT_EQ(lose.loseMenu->Button(DYLoseScene::MainMenu).State(), Idle);
    // Retry is the first of the row, so Left wraps to the main menu button and Right wraps back.
    // Up does nothing in a horizontal menu.
    Tap(GLFW_KEY_LEFT);
    EXPECT_EQ(lose.loseMenu->SelectedIndex(), DYLoseScene::MainMenu);
    Tap(GLFW_KEY_RIGHT);
    EXPECT_EQ(lose.loseMenu->SelectedIndex(), DYLoseScene::Retry);
    Tap(GLFW_KEY_UP);
    EXPECT_EQ(lose.loseMenu->SelectedIndex(), DYLoseScene::Retry);
    EXPECT_FALSE(VOREN::VNSceneManager::sceneChangePending);
    frames->Tap(GLFW_KEY_ESCAPE);
    frames->Frame(); // the press arrives
    frames->Frame(); // and is acted on
    EXPECT_TRUE(Requested<DYMainMenuScene>());
}

// Escape in the main menu opens the exit prompt, as choosing Exit does; in
// the prompt it answers No.
TEST_F(MenuScenesTest, EscapeInTheMainMenuAsksToExitAndEscapeInThePromptAnswersNo) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    frames->Frames(60);
    Tap(GLFW_KEY_ESCAPE);
    ASSERT_TRUE(menu.confirmMenu->active);
    EXPECT_EQ(inputHandler, menu.confirmInputHandler);
    // With Yes selected, Escape must answer No by moving to the back button, not press what the
    // cursor is on.
    Tap(GLFW_KEY_LEFT); // Yes selected, then Escape all the same
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(menu.confirmMenu->active);
    EXPECT_EQ(inputHandler, menu.mainInputHandler);
    EXPECT_EQ(menu.mainMenu->SelectedIndex(), DYMainMenuScene::Exit);
    EXPECT_FALSE(VOREN::quitRequested);
}

// What a player with a sound card hears on the main menu: its music, in the
// mix at the music volume (the output the device would play, rendered here
// by the test).
TEST_F(MenuScenesTest, TheMainMenuMusicIsHeardAtTheMusicVolume) {
    constexpr int kRate = 22050;
    // The output is chosen at Init, so the system is shut down, given loopback options and started
    // again before the scene loads its music.
    audioSystem.Shutdown();
    audioSystem.options = {};
    audioSystem.options.output = VOREN::VNAudioOutput::Loopback;
    audioSystem.options.loopbackRate = kRate;
    audioSystem.Init();
    ASSERT_TRUE(audioSystem.system.IsInitialised());
    // Both volumes at full make the first measurement the reference for the later ones.
    audioSystem.SetMasterVolume(1.0f);
    audioSystem.SetBgmVolume(1.0f);

    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    ASSERT_TRUE(Playing(menu.bgm));
    // Loudness (root mean square) of the next half second of the mix.
    auto listen = [&] {
        // Half a second at 22050 Hz is 11025 frames, times two channels gives 22050 floats. Render
        // is given the frame count, not the float count.
        std::vector<float> mix(static_cast<std::size_t>(kRate / 2) * 2);
        EXPECT_EQ(audioSystem.system.Render(mix.data(), kRate / 2), VOREN::VNAudioResult::Ok);
        double sum = 0.0;
        for (float x : mix) sum += static_cast<double>(x) * x;
        return std::sqrt(sum / static_cast<double>(mix.size()));
    };
    listen(); // past the music's first notes
    const double full = listen();
    EXPECT_GT(full, 0.02) << "the menu music is not heard";
    audioSystem.SetBgmVolume(0.25f);
    // This half second is thrown away, because it contains the change from the old volume to the
    // new one.
    listen();
    const double quarter = listen();
    // Accepts ratios from 0.15 to 0.35. The margin is wide because each listen moves on through
    // the music, so the two measurements cover different passages.
    EXPECT_NEAR(quarter / full, 0.25, 0.1);
    audioSystem.SetBgmVolume(0.0f);
    listen(); // the mixer eases gain changes in over a few milliseconds
    // Near zero instead of exactly zero, yet at least 200 times quieter than the 0.02 required at
    // full volume.
    EXPECT_LT(listen(), 1e-4);
}

} // namespace
} // namespace DY
