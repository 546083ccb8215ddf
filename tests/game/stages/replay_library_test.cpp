// The replays folder: a whole game gathered from the stages of a run, the
// last 20 kept with the best of each kind, and a broken file listed with
// its reason and never removed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../data/data_test_files.hpp"
#include "game/stages/replay_library.hpp"

using namespace DY;

namespace {

// Builds a minimal replay: ten identical frames of about 1/60 s, and by default a cleared stage at
// difficulty 1. Callers give differing scores so that a replay can be recognised later by its
// score alone.
DYReplay Stage(int stage, std::int64_t score = 100, bool cleared = true, int difficulty = 1) {
    DYReplay r;
    r.stage = static_cast<std::uint8_t>(stage);
    r.difficulty = static_cast<std::uint8_t>(difficulty);
    r.score = score;
    r.cleared = cleared;
    r.frames.assign(10, DYReplayFrame{0.016666668f, 0, {}});
    return r;
}

} // namespace

TEST(ReplayLibrary, AWholeGameIsGatheredFromAWonRunFromStage1) {
    struct Step {
        DYReplay stage;
        bool practice;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::int64_t> game; // the scores of its stages; empty: no game
    };
    // A lost try leaves no trace in the expected scores: in the retry case the 15 is dropped and
    // the 20 takes its place, and in the new-game case the second stage 1 replaces the 5 with 10.
    const Case cases[] = {
        {"1, 2, 3 won", {{Stage(1, 10), false}, {Stage(2, 20), false}, {Stage(3, 30), false}}, {10, 20, 30}},
        {"stage 2 lost, then won on a retry",
         {{Stage(1, 10), false}, {Stage(2, 15, false), false}, {Stage(2, 20), false}, {Stage(3, 30), false}},
         {10, 20, 30}},
        {"the boss not beaten", {{Stage(1, 10), false}, {Stage(2, 20), false}, {Stage(3, 30, false), false}}, {}},
        {"practice of stage 3", {{Stage(1, 10), false}, {Stage(2, 20), false}, {Stage(3, 30), true}}, {}},
        {"started at stage 2", {{Stage(2, 20), false}, {Stage(3, 30), false}}, {}},
        {"a new game after a lost one",
         {{Stage(1, 5), false},
          {Stage(2, 6, false), false},
          {Stage(1, 10), false},
          {Stage(2, 20), false},
          {Stage(3, 30), false}},
         {10, 20, 30}},
        {"another difficulty midway",
         {{Stage(1, 10), false}, {Stage(2, 20, true, 2), false}, {Stage(3, 30, true, 2), false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so stages gathered in one cannot complete a game in the
        // next.
        DYGameRecorder recorder;
        std::optional<DYReplayRecord> game;
        for (const Step& s : c.steps) {
            std::optional<DYReplayRecord> won = recorder.Add(s.stage, s.practice);
            // An Add that returns nothing leaves an earlier game in place, so a game finished too
            // soon would still be caught below.
            if (won) game = std::move(won);
        }
        ASSERT_EQ(game.has_value(), !c.game.empty());
        if (!game) continue;
        EXPECT_TRUE(game->wholeGame);
        std::vector<std::int64_t> scores;
        for (const DYReplay& r : game->stages) scores.push_back(r.score);
        EXPECT_EQ(scores, c.game);
    }
}

TEST(ReplayLibrary, TheFolderKeepsTheLastTwentyAndTheBestAndListsABrokenFile) {
    test::ScratchFolder folder;
    const std::string dir = folder.Path("replays");
    // The best stage 1 first, then 22 poorer ones, a later one each.
    DYReplay best = Stage(1, 9000);
    // Older than every later save, so only its score can keep it in the folder.
    best.recordedAt = 1000;
    const std::string bestPath = SaveReplay(dir, DYReplayRecord(best));
    ASSERT_FALSE(bestPath.empty());
    {
        // The inner scope closes the stream, so the bytes are on disk before the folder is next
        // used.
        std::ofstream broken(dir + "/broken.dyreplay", std::ios::binary);
        broken << "DYRP\x02";
    }
    // Scores run from 101 to 122 and times from 1001 to 1022, with every second run cleared; none
    // comes near 9000.
    for (int i = 1; i <= 22; ++i) {
        DYReplay r = Stage(1, 100 + i, i % 2 == 0);
        r.recordedAt = 1000 + i;
        ASSERT_FALSE(SaveReplay(dir, DYReplayRecord(r)).empty());
    }
    DYReplayRecord game;
    game.wholeGame = true;
    for (int s = 1; s <= 3; ++s) {
        game.stages.push_back(Stage(s, 1000 * s));
        // Later than 1022, which makes the game the newest entry.
        game.stages.back().recordedAt = 2000;
    }
    const std::string gamePath = SaveReplay(dir, game);
    EXPECT_NE(gamePath.find("/game-normal-"), std::string::npos) << gamePath;

    // Of the 23 newer saves, the game and the stages timed 1022 down to 1004 make the 20; the best
    // stage follows at index 20 and the broken file at 21.
    const std::vector<DYReplayListing> list = ListReplays(dir);
    // 20 newest (the game among them), the best stage 1, and the broken file.
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list.front().path, gamePath) << "newest first";
    EXPECT_TRUE(list.front().record->wholeGame);
    // The game's score is that of its last stage, 3000, not the sum of 6000.
    EXPECT_EQ(list.front().record->Score(), 3000);
    EXPECT_EQ(list[20].path, bestPath) << "the best is kept however old";
    const DYReplayListing& broken = list.back();
    EXPECT_FALSE(broken.record);
    EXPECT_EQ(broken.path, dir + "/broken.dyreplay");
    EXPECT_NE(broken.error.find("broken.dyreplay: "), std::string::npos) << broken.error;
    // The bound stops at i = 19, which compares entries 19 and 20; the broken entry after them has
    // no record to dereference.
    for (std::size_t i = 1; i + 2 < list.size(); ++i)
        EXPECT_GE(list[i].record->RecordedAt(), list[i + 1].record->RecordedAt()) << i;

    EXPECT_TRUE(ListReplays(folder.Path("none")).empty()) << "no folder yet: no replays";
}
