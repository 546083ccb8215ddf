// The transitions of the scene graph: where each leads, in a run and in
// practice, and what they record on the way (a stage cleared, the credits'
// ending). The scenes themselves are not made: the request is read back.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/scene_manager.hpp"
#include "game/data/high_scores.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/main_menu_scene.hpp"

namespace DY {
namespace {

using VOREN::SceneID;
using VOREN::VNSceneManager;

// Checks scene transitions by calling SceneFlow functions and reading back three pieces of
// program-wide state: the scene manager's pending request, the current run and the high score
// table. SetUp drops any pending request and blanks the table, and TearDown puts the saved table
// back. The run is not restored here, so tests that depend on its mode or score call BeginRun
// first.
class SceneFlowTest : public testing::Test {
protected:
    void SetUp() override {
        VNSceneManager::Reset();
        saved = HighScores();
        HighScores() = DYHighScoreTable();
        // A default table brings its own file value, so the saved one is carried over and only the
        // rest is blank.
        HighScores().file = saved.file;
    }
    void TearDown() override {
        VNSceneManager::Reset();
        HighScores() = saved;
        // A static flag outlives the fixture, so it is cleared to keep one test from leaving it
        // set for the next.
        DYMainMenuScene::openExitPromptOnArrival = false;
    }
    // The ID counts only while a change is pending; otherwise this gives NoSceneID, which is how a
    // refused request shows.
    static std::uint32_t Requested() {
        return VNSceneManager::sceneChangePending ? VNSceneManager::nextSceneID : VOREN::NoSceneID;
    }
    DYHighScoreTable saved;
};

TEST_F(SceneFlowTest, AWonStageLeadsOnInARunAndHomeInPracticeAndOpensForPractice) {
    struct Case {
        int stage;
        bool practice;
        std::uint32_t next;
    };
    const Case cases[] = {
        {1, false, SceneID<DYGameScene2>()},   {2, false, SceneID<DYGameScene3>()},
        {3, false, SceneID<DYCutscene1>()},    {1, true, SceneID<DYMainMenuScene>()},
        {2, true, SceneID<DYMainMenuScene>()}, {3, true, SceneID<DYMainMenuScene>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.practice ? " in practice" : " in a run"));
        // All three practice rows expect the main menu, so without a reset a request left by one
        // row could pass for the next.
        VNSceneManager::Reset();
        HighScores() = DYHighScoreTable();
        HighScores().file = saved.file;
        BeginRun(DYDifficulty::Normal, c.practice);
        SceneFlow::AfterStage(c.stage);
        EXPECT_EQ(Requested(), c.next);
        // Clearing is per stage: after stage 2, stages 1 and 3 must still read as not cleared.
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(HighScores().Cleared(s), s == c.stage) << "stage " << s << " cleared";
    }
}

TEST_F(SceneFlowTest, TheSkipKeyGoesOnAsARunWouldButClearsNothing) {
    BeginRun(DYDifficulty::Normal, true);
    SceneFlow::SkipStage(1);
    EXPECT_EQ(Requested(), SceneID<DYGameScene2>()) << "even in practice";
    // No reset in between, so this request must replace the pending one for stage 2.
    SceneFlow::SkipStage(2);
    EXPECT_EQ(Requested(), SceneID<DYGameScene3>());
    for (int s = 1; s <= 3; ++s) EXPECT_FALSE(HighScores().Cleared(s));
}

TEST_F(SceneFlowTest, OnlyStagesOneToThreeCanBeEntered) {
    // 0 and 4 sit just outside the two ends of the range.
    for (const int stage : {0, 4, -1}) {
        EXPECT_FALSE(SceneFlow::ToStage(stage)) << stage;
        EXPECT_FALSE(SceneFlow::PracticeStage(stage)) << stage;
        EXPECT_EQ(Requested(), VOREN::NoSceneID) << stage;
    }
    BeginRun(DYDifficulty::Hard, false);
    EXPECT_FALSE(SceneFlow::PracticeStage(4));
    EXPECT_FALSE(ThisRun().practice) << "a refused practice stage leaves the run as it was";
    EXPECT_TRUE(SceneFlow::PracticeStage(3));
    EXPECT_EQ(Requested(), SceneID<DYGameScene3>());
    EXPECT_TRUE(ThisRun().practice);
    // Practice begins a run of its own at Normal, replacing the Hard one.
    EXPECT_EQ(ThisRun().difficulty, DYDifficulty::Normal);
}

TEST_F(SceneFlowTest, OnlyTheStorysEndShowsTheRunsEndingInTheCredits) {
    BeginRun(DYDifficulty::Normal, false);
    SceneFlow::ToCredits();
    EXPECT_EQ(Requested(), SceneID<DYCreditsScene>());
    EXPECT_FALSE(ThisRun().creditsEnding);
    // Moves the request off the credits, so the last check cannot pass on the one ToCredits left.
    SceneFlow::AfterCutscene1();
    EXPECT_EQ(Requested(), SceneID<DYCutscene2>());
    SceneFlow::AfterCutscene2();
    EXPECT_EQ(Requested(), SceneID<DYCreditsScene>());
    EXPECT_TRUE(ThisRun().creditsEnding);
}

TEST_F(SceneFlowTest, ANewGameIsAFreshRunFromStageOne) {
    BeginRun(DYDifficulty::Normal, true);
    // Practice, Normal and 900 points all differ from the values expected below, so anything kept
    // from the old run fails a check.
    ThisRun().score.points = 900;
    SceneFlow::NewGame(DYDifficulty::Easy);
    EXPECT_EQ(Requested(), SceneID<DYGameScene>());
    EXPECT_EQ(ThisRun().difficulty, DYDifficulty::Easy);
    EXPECT_FALSE(ThisRun().practice);
    EXPECT_EQ(ThisRun().score.points, 0);
}

} // namespace
} // namespace DY
