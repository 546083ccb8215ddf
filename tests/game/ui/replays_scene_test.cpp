// The Replays screen's list: the selection scrolls the ten rows shown over a
// longer list and stays within it, a row tells what it holds, and choosing
// a row that cannot play says why instead of leaving.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/scene_manager.hpp"
#include "game/stages/replay_session.hpp"
#include "game/ui/replays_scene.hpp"
#include "support/engine_state.hpp"

using namespace DY;

namespace {

// Tests the Replays screen without a window, files or frame loop: the lists are built in memory,
// and the tests set the key handler's fields and call Update themselves. Listing makes either a
// readable row or one that holds only an error. One test follows the selection and the first row
// shown, the other the note left by rows that cannot play.
DYReplayListing Listing(int stage, bool readable = true) {
    DYReplayListing l;
    l.path = "replays/stage" + std::to_string(stage) + ".dyreplay";
    if (!readable) {
        l.error = l.path + ": not a replay (it does not start with DYRP)";
        return l;
    }
    DYReplay r;
    r.stage = static_cast<std::uint8_t>(stage);
    r.difficulty = 2;
    r.score = 12345;
    // Other level files than this game's: it cannot be played here.
    r.files = {{"resources/Levels/Level01.json", 1}};
    // 3600 frames of a sixtieth of a second make the length "1:00" expected below.
    r.frames.assign(3600, DYReplayFrame{0.016666668f, 0, {}});
    l.record = DYReplayRecord(r);
    return l;
}

} // namespace

TEST(ReplaysScene, TheSelectionScrollsTheRowsAndStaysInTheList) {
    VOREN::testing::ResetEngineState();
    DYReplaysScene scene;
    // The scene's Load is not called here, so the handler Update reads must be supplied by hand.
    scene.keys = std::make_shared<DYReplaysInputHandler>();
    for (int i = 0; i < 25; ++i) scene.replays.push_back(Listing(1 + i % 3));
    struct Step {
        int move;
        int selected, top;
    };
    // The moves add up. From 3, 9 more select row 12, so the top becomes 12 - 10 + 1 = 3; back at
    // 8 the row is still in view and the top stays. A move of 100 stops at row 24 with top 15, and
    // -1 at row 0 stays there rather than wrapping.
    const Step steps[] = {{3, 3, 0},     {9, 12, 3},  {-4, 8, 3}, {DYReplaysScene::kRowsShown, 18, 9},
                          {100, 24, 15}, {-24, 0, 0}, {-1, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.move);
        scene.keys->move = s.move;
        scene.Update(0.016f);
        EXPECT_EQ(scene.selected, s.selected);
        EXPECT_EQ(scene.top, s.top);
    }
}

TEST(ReplaysScene, ARowThatCannotPlaySaysWhyAndTheScreenStays) {
    VOREN::testing::ResetEngineState();
    DYReplaysScene scene;
    scene.keys = std::make_shared<DYReplaysInputHandler>();
    scene.replays = {Listing(2), Listing(3, false)};

    const DYReplayRow row = DescribeReplay(scene.replays[0]);
    EXPECT_EQ(row.stage, "STAGE 2");
    EXPECT_EQ(row.difficulty, "Hard");
    EXPECT_EQ(row.score, "12 345");
    EXPECT_EQ(row.length, "1:00");
    EXPECT_EQ(DescribeReplay(scene.replays[1]).stage, "UNREADABLE");
    EXPECT_EQ(DescribeReplay(scene.replays[1]).difficulty, "stage3.dyreplay") << "the file's name";

    scene.keys->choose = true;
    scene.Update(0.016f);
    // rfind from position 0 returns 0 only if the note starts with this text; what follows is left
    // open.
    EXPECT_EQ(scene.note.rfind("CANNOT BE PLAYED: made with other level files", 0), 0u) << scene.note;
    // Both are set for one update: the move must be applied before the choice, or the note would
    // again be about the first row.
    scene.keys->move = 1;
    scene.keys->choose = true;
    scene.Update(0.016f);
    EXPECT_EQ(scene.note.rfind("UNREADABLE: replays/stage3.dyreplay: not a replay", 0), 0u) << scene.note;
    EXPECT_FALSE(VOREN::VNSceneManager::sceneChangePending);
    EXPECT_FALSE(ReplayWatching());

    scene.keys->leave = true;
    scene.Update(0.016f);
    EXPECT_TRUE(VOREN::VNSceneManager::sceneChangePending) << "Escape goes back to the menu";
    // Leaving has requested a scene in the engine's global state, which must not reach the next
    // test.
    VOREN::testing::ResetEngineState();
}
