// How a run's end meets the high-score table: the lose screen asks for
// initials (its buttons hidden meanwhile) only for a score that makes the
// table outside practice, once a run; the entry is saved with the stage
// reached; the credits after a won game ask the same before their pages
// roll. And the score a retried stage starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/data_test_files.hpp"
#include "game/data/high_scores.hpp"
#include "game/gameplay/run.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "support/sound_sandbox.hpp"
#include "ui_fixture.hpp"

using namespace DY;
using namespace DYTest;

namespace {

class RunEndingTest : public DYUITest {
protected:
    void SetUp() override {
        DYUITest::SetUp();
        saved = HighScores();
        HighScores() = DYHighScoreTable();
        HighScores().file = scratch.Path("highscores.ini");
    }
    void TearDown() override {
        HighScores() = saved;
        DYUITest::TearDown();
    }
    void Tap(int key) {
        frames->Tap(key);
        frames->Frame();
    }
    static void Run(std::int64_t points, bool practice, int stage) {
        BeginRun(DYDifficulty::Normal, practice);
        ThisRun().score.points = points;
        ThisRun().stage = stage;
    }
    DY::test::ScratchFolder scratch;
    DYHighScoreTable saved;
};

TEST_F(RunEndingTest, TheLoseScreenAsksForInitialsOnlyForAScoreThatMakesTheTable) {
    struct Case {
        const char* what;
        std::int64_t points;
        bool practice;
        bool asks;
    };
    const Case cases[] = {
        {"a first score", 450, false, true},
        {"practice", 450, true, false},
        {"nothing scored", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HighScores() = DYHighScoreTable();
        HighScores().file = scratch.Path("highscores.ini");
        std::filesystem::remove(scratch.Path("highscores.ini"));
        Run(c.points, c.practice, 2);
        DYLoseScene& lose = Enter<DYLoseScene>();
        EXPECT_EQ(lose.ending.Entering(), c.asks);
        EXPECT_EQ(lose.loseMenu->active, !c.asks) << "the buttons wait for the initials";
        if (!c.asks) {
            EXPECT_EQ(VOREN::inputHandler, lose.menuInputHandler);
            EXPECT_FALSE(std::filesystem::exists(scratch.Path("highscores.ini")));
            continue;
        }
        EXPECT_TRUE(lose.ending.newBest);
        Tap(GLFW_KEY_SPACE); // on to the second letter, not Retry under the hidden menu
        EXPECT_NE(Current<DYLoseScene>(), nullptr);
        Tap(GLFW_KEY_UP);    // B
        Tap(GLFW_KEY_SPACE); // on to the third
        Tap(GLFW_KEY_DOWN);  // A turns back to 9
        Tap(GLFW_KEY_ENTER); // done
        frames->Frame();
        EXPECT_TRUE(lose.loseMenu->active);
        EXPECT_EQ(VOREN::inputHandler, lose.menuInputHandler);
        DYHighScoreTable back;
        ASSERT_TRUE(back.Load(scratch.Path("highscores.ini")));
        ASSERT_EQ(back.Entries(DYDifficulty::Normal).size(), 1u);
        EXPECT_EQ(back.Entries(DYDifficulty::Normal)[0].score, 450);
        EXPECT_EQ(back.Entries(DYDifficulty::Normal)[0].initials, "AB9");
        EXPECT_EQ(back.Entries(DYDifficulty::Normal)[0].stage, 2);
        EXPECT_EQ(lose.ending.place, 0);
        EXPECT_TRUE(ThisRun().recorded);

        // A retry and a second loss in the same run ask no more.
        ThisRun().retrying = true;
        BeginStage(2);
        DYLoseScene& again = Enter<DYLoseScene>();
        EXPECT_FALSE(again.ending.Entering());
        EXPECT_TRUE(again.loseMenu->active);
    }
}

TEST_F(RunEndingTest, TheCreditsAfterAWinAskBeforeTheirPagesRoll) {
    Run(9000, false, 4);
    ThisRun().creditsEnding = true;
    DYCreditsScene& credits = Enter<DYCreditsScene>();
    ASSERT_TRUE(credits.ending.Entering());
    frames->Frames(600); // ten seconds: the pages wait
    EXPECT_EQ(credits.pageIndex, 0);
    for (int i = 0; i < 3; ++i) Tap(GLFW_KEY_ENTER); // AAA
    frames->Frame();
    ASSERT_EQ(HighScores().Entries(DYDifficulty::Normal).size(), 1u);
    EXPECT_EQ(HighScores().Entries(DYDifficulty::Normal)[0].stage, 4) << "a game won";
    EXPECT_EQ(VOREN::inputHandler, credits.skipInputHandler) << "Escape skips the pages again";

    // Reached any other way the credits show no ending.
    ThisRun().recorded = false;
    Enter<DYLoseScene>();
    DYCreditsScene& plain = Enter<DYCreditsScene>();
    EXPECT_FALSE(plain.showEnding);
}

TEST(RunStages, ARetriedStageStartsFromTheScoreItBeganWith) {
    BeginRun(DYDifficulty::Normal, false);
    BeginStage(1);
    ThisRun().score.points = 700;
    BeginStage(2);
    EXPECT_EQ(ThisRun().score.points, 700) << "the score carries into the next stage";
    ThisRun().score.points = 1500;
    ThisRun().score.multiplier = 8;
    ThisRun().retrying = true;
    BeginStage(2);
    EXPECT_EQ(ThisRun().score.points, 700);
    EXPECT_EQ(ThisRun().score.multiplier, 1);
    EXPECT_FALSE(ThisRun().retrying);
    ThisRun().score.points = 50;
    BeginStage(1); // stage 1 again without a retry: a new game
    EXPECT_EQ(ThisRun().score.points, 0);
    ThisRun().score.counting = false;
}

} // namespace
