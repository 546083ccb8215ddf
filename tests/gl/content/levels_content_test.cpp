// Content check of the level files: each one parses with every member the
// wave director reads, names waypoint files that exist, flies every ship in
// from off screen onto the right half of the field, keeps every patrol on
// screen, takes every ship off screen again before its wave is cleared
// (never through the player's half), and lasts about as long as its stage
// should. Each stage's timeline is printed
// for the designer (scripts/level-timeline shows just that).
//
// Ships are flown with the replay in level_flight.hpp, which mirrors the
// wave director until the game's own DYWaveManager can be driven here.
#include "level_flight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <sstream>

namespace {

using levelcheck::EnemySet;
using levelcheck::Level;
using levelcheck::ShipState;
using levelcheck::Spawn;
using levelcheck::Vec2;
using levelcheck::Wave;

// The camera shows 2 units from bottom to top on a 16:9 screen; a ship is
// drawn at scale 0.2, so it is fully hidden once its centre is 0.1 past an edge.
constexpr float kScreenHalfWidth = 16.0f / 9.0f;
constexpr float kScreenHalfHeight = 1.0f;
constexpr float kShipHalfSize = 0.1f;
// Where a ship may fight: the right half of the field, clear of the edges.
constexpr float kFieldLeft = 0.1f, kFieldRight = 1.7f, kFieldBottom = -0.9f, kFieldTop = 0.9f;
// Ships of one wave closer than a ship's size hide one another.
constexpr float kPostSpacing = 0.2f;
constexpr float kPatrolSpacing = 0.15f;
// Every pooled enemy brings its gun and 100 bullets (102 entities); with the
// player's and the boss's ~1000 entities the 5000 slots of a component pool
// leave room for about 39 ships, so a wave stays well below that.
constexpr size_t kLargestWave = 30;
// The director runs in whatever frame time the display gives, at most 1/60 s.
constexpr float kFrameTimes[] = {1.0f / 60.0f, 1.0f / 144.0f};
// A ship's waypoint timer carries over from earlier waves, so its first step
// may come at any moment of the half-second interval.
constexpr float kWaypointTimers[] = {0.0f, 0.2f, 0.45f};

struct LevelCase {
  const char* file;
  double targetSeconds;  // about how long the stage lasts when nobody is shot down; 0: the cutscene
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.file; }

// The first cutscene drives the director from its start through the boss's
// 3 s entrance and 7 s of battle, then the ship dives.
constexpr double kCutsceneDirectorSeconds = 10.0;

std::string Where(const LevelCase& level, size_t wave, const Wave& w, size_t set, size_t enemy) {
  std::ostringstream out;
  out << level.file << " wave " << wave + 1 << " (" << w.name << ") set " << set + 1 << " enemy " << enemy + 1;
  return out.str();
}

std::string Point(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x, p.y);
  return text;
}

bool OffScreen(Vec2 p) {
  return std::fabs(p.x) > kScreenHalfWidth + kShipHalfSize || std::fabs(p.y) > kScreenHalfHeight + kShipHalfSize;
}

bool OnField(Vec2 p) {
  return p.x >= kFieldLeft && p.x <= kFieldRight && p.y >= kFieldBottom && p.y <= kFieldTop;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class LevelContentTest : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    const std::string resources = DYADRA_RESOURCE_DIR;
    level_ = levelcheck::ReadLevel(resources + "/Levels/" + GetParam().file, errors_);
    for (const Wave& wave : level_.waves)
      for (const EnemySet& set : wave.sets) {
        if (set.waypointName.empty() || waypoints_.count(set.waypointName)) continue;
        waypoints_[set.waypointName] =
            levelcheck::ReadWaypoints(resources + "/Data/EnemyWaypoints/" + set.waypointName + ".csv", errors_);
      }
  }

  // Flying ships through a file that does not read cleanly tells nothing.
  bool ReadCleanly() const { return errors_.empty() && !level_.waves.empty(); }

  // Calls visit(wave index, wave, set index, set, enemy index, spawn) for every ship.
  template <typename Visit>
  void ForEachShip(Visit visit) const {
    for (size_t w = 0; w < level_.waves.size(); ++w)
      for (size_t s = 0; s < level_.waves[w].sets.size(); ++s)
        for (size_t e = 0; e < level_.waves[w].sets[s].enemies.size(); ++e)
          visit(w, level_.waves[w], s, level_.waves[w].sets[s], e, level_.waves[w].sets[s].enemies[e]);
  }

  const std::vector<Vec2>& WaypointsOf(const EnemySet& set) const { return waypoints_.at(set.waypointName); }

  Level level_;
  std::map<std::string, std::vector<Vec2>> waypoints_;
  std::vector<std::string> errors_;
};

TEST_P(LevelContentTest, LevelAndItsWaypointFilesReadCleanly) {
  for (const std::string& error : errors_) ADD_FAILURE() << error;
  ASSERT_FALSE(level_.waves.empty()) << GetParam().file << " holds no wave; the stage arms wave 0 unconditionally";
  size_t largest = 0;
  for (const Wave& wave : level_.waves) {
    size_t ships = 0;
    for (const EnemySet& set : wave.sets) ships += set.enemies.size();
    largest = std::max(largest, ships);
  }
  EXPECT_LE(largest, kLargestWave) << GetParam().file << ": the enemy pool is as large as the largest wave";
}

TEST_P(LevelContentTest, EntryCurvesBringEveryShipFromOffScreenOntoTheRightHalf) {
  ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
  for (float dt : kFrameTimes) {
    ForEachShip([&](size_t w, const Wave& wave, size_t s, const EnemySet& set, size_t e, const Spawn& spawn) {
      const std::vector<Vec2> track = levelcheck::ReplayEntry(wave, set, spawn, dt);
      const std::string where = Where(GetParam(), w, wave, s, e) + " at 1/" + std::to_string(std::lround(1 / dt)) + " s";
      ASSERT_GE(track.size(), 2u) << where << ": the entry never moves the ship";
      // The ship is drawn where it was placed in the frame it appears, and
      // on the curve from the next frame on: both must be out of sight.
      EXPECT_TRUE(OffScreen(track[0])) << where << ": appears on screen at " << Point(track[0]);
      EXPECT_TRUE(OffScreen(track[1])) << where << ": jumps onto the curve on screen at " << Point(track[1]);
      EXPECT_TRUE(OnField(track.back())) << where << ": the fight begins at " << Point(track.back())
                                         << ", outside the right half of the field";
      // An entering ship cannot be hurt, but ramming it costs the player 50
      // health a frame: it must keep out of the player's half on the way in.
      for (const Vec2& p : track) {
        if (!OffScreen(p) && p.x < kFieldLeft) {
          ADD_FAILURE() << where << ": flies through the player's half at " << Point(p) << " on its way in";
          break;
        }
      }
    });
  }
}

TEST_P(LevelContentTest, PatrolsStayOnScreen) {
  ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
  for (float dt : kFrameTimes) {
    ForEachShip([&](size_t w, const Wave& wave, size_t s, const EnemySet& set, size_t e, const Spawn& spawn) {
      const Vec2 home = levelcheck::ReplayEntry(wave, set, spawn, dt).back();
      for (float waypointTimer : kWaypointTimers) {
        for (const ShipState& state : levelcheck::ReplayPatrol(wave, home, WaypointsOf(set), waypointTimer, dt)) {
          if (!OnField(state.position)) {
            ADD_FAILURE() << Where(GetParam(), w, wave, s, e) << ": patrol \"" << set.waypointName << "\" from "
                          << Point(home) << " reaches " << Point(state.position);
            return;
          }
        }
      }
    });
  }
}

TEST_P(LevelContentTest, ExitsTakeEveryShipOffScreen) {
  ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
  const float dt = kFrameTimes[0];
  ForEachShip([&](size_t w, const Wave& wave, size_t s, const EnemySet& set, size_t e, const Spawn& spawn) {
    const Vec2 home = levelcheck::ReplayEntry(wave, set, spawn, dt).back();
    // Frame times and leftover waypoint timers shift where the fight leaves
    // a ship, so it must get away from anywhere along its patrol.
    for (float waypointTimer : kWaypointTimers) {
      const std::vector<ShipState> patrol = levelcheck::ReplayPatrol(wave, home, WaypointsOf(set), waypointTimer, dt);
      for (size_t i = 0; i < patrol.size(); i += 3) {
        const std::vector<Vec2> track = levelcheck::ReplayExit(wave, set, patrol[i], dt);
        if (!OffScreen(track.back())) {
          ADD_FAILURE() << Where(GetParam(), w, wave, s, e) << ": leaving from " << Point(patrol[i].position)
                        << " it is still in sight at " << Point(track.back()) << " when the wave is cleared";
          return;
        }
        // A leaving ship does not fire, so it must not ram the player either.
        for (const Vec2& p : track) {
          if (!OffScreen(p) && p.x < kFieldLeft) {
            ADD_FAILURE() << Where(GetParam(), w, wave, s, e) << ": leaving from " << Point(patrol[i].position)
                          << " it cuts through the player's half at " << Point(p);
            return;
          }
        }
      }
    }
  });
}

TEST_P(LevelContentTest, ShipsOfAWaveKeepApart) {
  ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
  const float dt = kFrameTimes[0];
  for (size_t w = 0; w < level_.waves.size(); ++w) {
    const Wave& wave = level_.waves[w];
    struct Ship {
      std::string where;
      std::vector<ShipState> patrol;
    };
    std::vector<Ship> ships;
    for (size_t s = 0; s < wave.sets.size(); ++s)
      for (size_t e = 0; e < wave.sets[s].enemies.size(); ++e) {
        const EnemySet& set = wave.sets[s];
        const Vec2 home = levelcheck::ReplayEntry(wave, set, set.enemies[e], dt).back();
        ships.push_back({Where(GetParam(), w, wave, s, e), levelcheck::ReplayPatrol(wave, home, WaypointsOf(set), 0, dt)});
      }
    for (size_t a = 0; a < ships.size(); ++a)
      for (size_t b = 0; b < a; ++b) {
        const Vec2 postA = ships[a].patrol.front().position, postB = ships[b].patrol.front().position;
        EXPECT_GE(Distance(postA, postB), kPostSpacing)
            << ships[a].where << " at " << Point(postA) << " sits on " << ships[b].where << " at " << Point(postB);
        const size_t frames = std::min(ships[a].patrol.size(), ships[b].patrol.size());
        for (size_t i = 0; i < frames; ++i) {
          if (Distance(ships[a].patrol[i].position, ships[b].patrol[i].position) < kPatrolSpacing) {
            ADD_FAILURE() << ships[a].where << " runs into " << ships[b].where << " at "
                          << Point(ships[a].patrol[i].position) << " on its patrol";
            break;
          }
        }
      }
  }
}

// Prints the stage's waves as a table a designer can read.
void PrintTimeline(const LevelCase& level, const Level& parsed) {
  double total = 0, floor = 0;
  size_t ships = 0;
  for (const Wave& wave : parsed.waves) {
    total += levelcheck::WaveSeconds(wave);
    floor += levelcheck::WaveFloorSeconds(wave);
    for (const EnemySet& set : wave.sets) ships += set.enemies.size();
  }
  std::printf("\n%s: %zu waves, %zu ships, %.1f s when no ship is shot down, %.1f s when every wave falls at once",
              level.file, parsed.waves.size(), ships, total, floor);
  if (level.targetSeconds > 0) std::printf(" (aim: about %.0f s)", level.targetSeconds);
  std::printf("\n   #  starts  wait entry fight  exit pause  ships straight spread radial circle square  name\n");
  double start = 0;
  for (size_t w = 0; w < parsed.waves.size(); ++w) {
    const Wave& wave = parsed.waves[w];
    int count = 0, pattern[3] = {0, 0, 0}, circle = 0, square = 0;
    for (const EnemySet& set : wave.sets)
      for (const Spawn& spawn : set.enemies) {
        ++count;
        if (spawn.shootingPattern >= 0 && spawn.shootingPattern < 3) ++pattern[spawn.shootingPattern];
        (spawn.polarity == "SQUARE" ? square : circle) += 1;
      }
    std::printf("  %2zu  %6.1f  %4.1f  %4.1f  %4.1f  %4.1f  %4.1f  %5d  %8d %6d %6d %6d %6d  %s\n", w + 1, start,
                wave.timeBeforeEntry / 10.0, wave.entryDuration / 10.0, wave.duration / 10.0,
                wave.exitDuration / 10.0, wave.timeBeforeNextWave / 10.0, count, pattern[0], pattern[1], pattern[2],
                circle, square, wave.name.c_str());
    start += levelcheck::WaveSeconds(wave);
  }
  std::fflush(stdout);
}

TEST_P(LevelContentTest, TimelineFitsItsScene) {
  ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
  PrintTimeline(GetParam(), level_);
  if (GetParam().targetSeconds > 0) {
    double total = 0;
    for (const Wave& wave : level_.waves) total += levelcheck::WaveSeconds(wave);
    EXPECT_NEAR(total, GetParam().targetSeconds, 0.2 * GetParam().targetSeconds)
        << GetParam().file << " lasts " << total << " s when no ship is shot down";
    return;
  }
  // The cutscene's escort must be in place while the ship still fights, and
  // still be fighting when the scene stops driving the director.
  ASSERT_EQ(level_.waves.size(), 1u) << GetParam().file << ": the cutscene plays only its first wave";
  const Wave& escort = level_.waves[0];
  EXPECT_LE(levelcheck::WaveFloorSeconds(escort), kCutsceneDirectorSeconds - 3.0)
      << "the escort arrives too late for the battle";
  EXPECT_GT(levelcheck::WaveFloorSeconds(escort) + escort.duration / 10.0, kCutsceneDirectorSeconds)
      << "the escort's fight runs out before the ship dives";
}

INSTANTIATE_TEST_SUITE_P(content, LevelContentTest,
                         ::testing::Values(LevelCase{"Level01.json", 120}, LevelCase{"Level02.json", 150},
                                           LevelCase{"Level03.json", 180}, LevelCase{"Cutscene.json", 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
