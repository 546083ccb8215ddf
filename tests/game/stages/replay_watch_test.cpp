// Watching a replay in the real frame loop: the watcher's keys never steer
// the recorded run, and a pause taken while watching (menu moves, Options,
// Resume) hands the stage back exactly as it was, so every later checkpoint
// still matches; Main menu in that pause leaves for where watching began.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine_systems.hpp"
#include "engine/app/scene_manager.hpp"
#include "game/data/replay_file.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/stage_scene.hpp"
#include "game/stages/replay_session.hpp"
#include "support/stage_driver.hpp"

using namespace DY;
using DYTest::DYStageDriver;

namespace {

int exits = 0;
void CountExit() { ++exits; }

// The first frames of each stage of a golden replay (checkpoints every 60).
DYReplayRecord Golden(const char* name, std::size_t frames) {
    const DYReplayDecoded read = ReadReplayFile(std::string(DYADRA_SOURCE_DIR) + "/tests/replays/" + name);
    EXPECT_TRUE(read.record) << read.error;
    DYReplayRecord r = read.record.value_or(DYReplayRecord{});
    for (DYReplay& stage : r.stages) {
        stage.frames.resize(frames);
        std::erase_if(stage.checkpoints, [&](const DYReplayCheckpoint& c) { return c.frame >= frames; });
    }
    return r;
}
DYReplayRecord GoldenStage1() { return Golden("stage1-normal.dyreplay", 1300); }

} // namespace

TEST(ReplayWatch, APauseWhileWatchingResumesTheReplayExactly) {
    const DYReplayRecord replay = GoldenStage1();
    ASSERT_EQ(replay.stages.size(), 1u);
    DYStageDriver driver;
    exits = 0;
    std::string why;
    ASSERT_TRUE(WatchReplay(replay, why, &CountExit)) << why;
    driver.Frames(300);
    DYGameScene* stage = driver.Current<DYGameScene>();
    ASSERT_NE(stage, nullptr);
    // Not paused, the watcher's keys reach nothing: the run is the recording's.
    driver.Press(GLFW_KEY_UP);
    driver.Tap(GLFW_KEY_E);
    driver.Frames(100);
    driver.Release(GLFW_KEY_UP);
    driver.Frames(200);
    EXPECT_TRUE(TakeReplayWatchNote().empty());

    // Paused for a while: the menu is worked, the options opened and left,
    // on frames of another length than the recording's.
    const std::uint32_t at = ReplayFramesPlayed();
    driver.step = 0.004;
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(30);
    EXPECT_TRUE(ReplayWatchHeld());
    EXPECT_TRUE(stage->pause.paused);
    EXPECT_EQ(ReplayFramesPlayed(), at + 1) << "the frame of the key is played, then the replay stands";
    EXPECT_EQ(VOREN::engineSystems.physics, nullptr);
    driver.Tap(GLFW_KEY_DOWN); // Options
    driver.Frames(2);
    driver.Tap(GLFW_KEY_ENTER);
    driver.Frames(20);
    driver.Tap(GLFW_KEY_ESCAPE); // back out of the options
    driver.Frames(20);
    driver.Tap(GLFW_KEY_UP); // Resume
    driver.Frames(2);
    driver.Tap(GLFW_KEY_ENTER);
    driver.Frames(2); // the key, then the frame that acts on it
    driver.step = 1.0 / 60.0;
    EXPECT_FALSE(ReplayWatchHeld());
    EXPECT_FALSE(stage->pause.paused);
    driver.Frame();
    EXPECT_EQ(ReplayFramesPlayed(), at + 2);

    // Paused again and resumed by Escape; then on to the end, every
    // checkpoint after the pauses matching.
    driver.Frames(100);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(10);
    EXPECT_TRUE(ReplayWatchHeld());
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.RunUntil([] { return exits > 0; }, 1500);
    EXPECT_EQ(exits, 1) << "the end of the replay leaves for where watching began";
    EXPECT_EQ(TakeReplayWatchNote(), "") << "a desync after the pause";
    EXPECT_FALSE(ReplayWatching());
    EXPECT_NE(VOREN::engineSystems.physics, nullptr);
}

TEST(ReplayWatch, MainMenuInThePauseLeavesWatching) {
    const DYReplayRecord replay = GoldenStage1();
    ASSERT_EQ(replay.stages.size(), 1u);
    DYStageDriver driver;
    exits = 0;
    std::string why;
    ASSERT_TRUE(WatchReplay(replay, why, &CountExit)) << why;
    driver.Frames(200);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(5);
    driver.Tap(GLFW_KEY_UP); // Main menu, from Resume
    driver.Frames(2);
    driver.Tap(GLFW_KEY_ENTER);
    driver.Frames(2);
    driver.Tap(GLFW_KEY_LEFT); // Yes
    driver.Frames(2);
    driver.Tap(GLFW_KEY_ENTER);
    driver.Frames(3);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(ReplayWatching());
    EXPECT_FALSE(ReplayWatchHeld());
    EXPECT_NE(VOREN::engineSystems.physics, nullptr) << "the world's systems come back with the quit";
    EXPECT_NE(VOREN::engineSystems.collision, nullptr);
}

TEST(ReplayWatch, AWholeGameIsWatchedStageAfterStage) {
    const DYReplayRecord game = Golden("game-normal.dyreplay", 200);
    ASSERT_EQ(game.stages.size(), 3u);
    DYStageDriver driver;
    exits = 0;
    std::string why;
    ASSERT_TRUE(WatchReplay(game, why, &CountExit)) << why;
    std::vector<int> seen;
    driver.RunUntil(
        [&] {
        if (auto* stage = driver.Current<DYStageScene>()) {
            const int n = StageNumber(*stage);
            if (seen.empty() || seen.back() != n) seen.push_back(n);
        }
        return exits > 0;
        },
        1000);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(TakeReplayWatchNote(), "") << "every stage's checkpoints match";
}

// The recorded player paused too: the watcher pausing inside that pause
// works a menu of its own, and the recorded one comes back as it stood
// (Options selected), so the recorded Up and Enter still mean Resume.
TEST(ReplayWatch, APauseInsideTheRecordedPauseGivesItsMenuBack) {
    std::vector<DYReplay> recorded;
    SetReplaySink([&](DYReplay&& r) { recorded.push_back(std::move(r)); });
    {
        DYStageDriver driver;
        BeginRun(DYDifficulty::Normal, false);
        driver.Start<DYGameScene>();
        driver.Press(GLFW_KEY_UP);
        driver.Frames(100);
        driver.Tap(GLFW_KEY_ESCAPE);
        driver.Frames(20);
        driver.Tap(GLFW_KEY_DOWN); // Options
        driver.Frames(60);
        driver.Tap(GLFW_KEY_UP); // Resume
        driver.Frames(10);
        driver.Tap(GLFW_KEY_ENTER);
        driver.Frames(200);
        ASSERT_FALSE(driver.Current<DYGameScene>()->pause.paused) << "the recording did not resume";
    }
    SetReplaySink(nullptr);
    ASSERT_EQ(recorded.size(), 1u);

    DYStageDriver driver;
    exits = 0;
    std::string why;
    ASSERT_TRUE(WatchReplay(DYReplayRecord(recorded[0]), why, &CountExit)) << why;
    driver.Frames(150); // inside the recorded pause, Options selected
    ASSERT_TRUE(driver.Current<DYGameScene>()->pause.paused);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(5);
    ASSERT_TRUE(ReplayWatchHeld());
    driver.Tap(GLFW_KEY_DOWN);
    driver.Frames(2);
    driver.Tap(GLFW_KEY_DOWN); // Main menu, in the watcher's menu
    driver.Frames(2);
    driver.Tap(GLFW_KEY_ESCAPE); // the watcher's resume
    driver.RunUntil([] { return exits > 0; }, 600);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(TakeReplayWatchNote(), "");
}
