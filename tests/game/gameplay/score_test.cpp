// The score and chain rules as a table of event sequences: the multiplier
// and score after each step of kills in polarity sequences, absorbed
// bullets, hits, the boss's phases and its death, and the x8 cap.
#include "game/gameplay/score.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DY;

namespace {

// c/s: a straight enemy of Circle / Square killed; C/S: a radial one;
// p: spread Circle; a: a bullet absorbed; h: a hit taken; P: the boss loses
// a phase; B: the boss destroyed.
void Apply(DYScore& score, char event) {
    switch (event) {
    case 'c': score.EnemyKilled(0, Circle); break;
    case 's': score.EnemyKilled(0, Square); break;
    case 'C': score.EnemyKilled(2, Circle); break;
    case 'S': score.EnemyKilled(2, Square); break;
    case 'p': score.EnemyKilled(1, Circle); break;
    case 'a': score.BulletAbsorbed(); break;
    case 'h': score.PlayerHit(); break;
    case 'P': score.BossPhaseLost(); break;
    case 'B': score.BossDestroyed(); break;
    }
}

struct Case {
    const char* events;
    std::vector<int> multipliers; // after each event
    std::int64_t points;          // at the end
};

TEST(Score, ChainAndPointsFollowTheTable) {
    const Case cases[] = {
        {"c", {1}, 100},
        {"cccc", {1, 2, 4, 8}, 100 + 200 + 400 + 800},
        {"cccccc", {1, 2, 4, 8, 8, 8}, 100 + 200 + 400 + 800 + 800 + 800}, // the cap
        {"cccs", {1, 2, 4, 1}, 100 + 200 + 400 + 100},                     // the other polarity breaks it
        {"ccss", {1, 2, 1, 2}, 100 + 200 + 100 + 200},                     // ... and starts its own
        {"ccaaac", {1, 2, 2, 2, 2, 4}, 100 + 200 + 30 + 400},              // absorbing leaves it whole
        {"ccchc", {1, 2, 4, 1, 2}, 100 + 200 + 400 + 200},                 // a hit drops it, polarity kept
        {"hc", {1, 1}, 100},
        {"cpC", {1, 2, 4}, 100 + 400 + 1200}, // patterns: 100, 200, 300
        {"SSS", {1, 2, 4}, 300 + 600 + 1200},
        {"ccPPB", {1, 2, 2, 2, 2}, 100 + 200 + 4000 + 4000 + 20000}, // boss points at the multiplier
        {"PhPB", {1, 1, 1, 1}, 2000 + 2000 + 10000},
        {"aaaa", {1, 1, 1, 1}, 40}, // never multiplied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        DYScore score;
        score.counting = true;
        const std::string events = c.events;
        ASSERT_EQ(events.size(), c.multipliers.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            Apply(score, events[i]);
            EXPECT_EQ(score.multiplier, c.multipliers[i]) << "after event " << i;
        }
        EXPECT_EQ(score.points, c.points);
    }
}

TEST(Score, TheHudSeesRisesAndBreaksAndNothingCountsOutsideTheStages) {
    DYScore score;
    score.counting = true;
    Apply(score, 'c');
    EXPECT_EQ(score.TakeChange(), DYScore::Change::None) << "the first kill starts at x1";
    Apply(score, 'c');
    EXPECT_EQ(score.TakeChange(), DYScore::Change::Rose);
    EXPECT_EQ(score.TakeChange(), DYScore::Change::None) << "taken once";
    Apply(score, 's');
    EXPECT_EQ(score.TakeChange(), DYScore::Change::Broke);
    Apply(score, 'h');
    EXPECT_EQ(score.TakeChange(), DYScore::Change::None) << "nothing to break at x1";
    for (int i = 0; i < 4; ++i) Apply(score, 's');
    score.TakeChange();
    Apply(score, 's');
    EXPECT_EQ(score.TakeChange(), DYScore::Change::None) << "at the cap nothing rises";

    DYScore idle; // a cutscene's ships
    for (char e : std::string("ccsaPBh")) Apply(idle, e);
    EXPECT_EQ(idle.points, 0);
    EXPECT_EQ(idle.multiplier, 1);
}

} // namespace
