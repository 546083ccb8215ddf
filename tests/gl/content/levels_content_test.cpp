// Content check of the level files: each one reads cleanly with the game's
// readers, names waypoint files that exist, flies every ship in from off
// screen onto the right half of the field, keeps every patrol on screen,
// takes every ship off screen again before its wave is cleared (never
// through the player's half), and lasts about as long as its stage should.
// Each stage's timeline is printed for the designer (scripts/level-timeline
// shows just that).
//
// Ships are flown by the real wave director and enemies in the headless play
// harness (level_flight.hpp), so a change to the director's curves or timing
// shows here.
#include "level_flight.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "game/stages/wave_manager.hpp"

namespace {

using levelcheck::Level;
using levelcheck::LevelFlight;
using levelcheck::ShipFlight;
using levelcheck::WaveFlight;
using VOREN::vec2;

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
// The frame loop's step, at most 1/60 s.
constexpr float kFrameTime = 1.0f / 60.0f;
// A ship's waypoint timer carries over from earlier waves, and shooting a
// wave down early shifts it, so a patrol may take its first step at any
// moment of the half-second interval: each flight starts the patrols of a
// wave together at one point of it.
constexpr float kWaypointTimers[] = {0.0f, 0.2f, 0.45f};

struct LevelCase {
    const char* file;
    double targetSeconds; // about how long the stage lasts when nobody is shot down; 0: the cutscene
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.file; }

// The first cutscene drives the director from its start through the boss's
// 3 s entrance and 7 s of battle, then the ship dives.
constexpr double kCutsceneDirectorSeconds = 10.0;

std::string Point(vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x, p.y);
    return text;
}

// Which of the flights a failure comes from.
std::string TimerNote(float timer) {
    char text[64];
    std::snprintf(text, sizeof text, " (waypoint timers starting at %.2f s)", timer);
    return text;
}

bool OffScreen(vec2 p) {
    return std::fabs(p.x) > kScreenHalfWidth + kShipHalfSize || std::fabs(p.y) > kScreenHalfHeight + kShipHalfSize;
}

bool OnField(vec2 p) { return p.x >= kFieldLeft && p.x <= kFieldRight && p.y >= kFieldBottom && p.y <= kFieldTop; }

double Seconds(std::int64_t frames) { return static_cast<double>(frames) * kFrameTime; }

float Distance(vec2 a, vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The first point where a ship in sight is in the player's half, if any.
const vec2* ThroughPlayersHalf(const std::vector<vec2>& track) {
    for (const vec2& p : track)
        if (!OffScreen(p) && p.x < kFieldLeft) return &p;
    return nullptr;
}

// The director finds its waypoint files under "resources/" of the folder it
// runs in, as the game does next to its binary.
class InBuildFolder {
public:
    InBuildFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(DYADRA_BUILD_DIR); }
    ~InBuildFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }

private:
    std::filesystem::path previous;
};

class LevelContentTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override { level = levelcheck::ReadLevel(Path(), errors); }

    std::string Path() const { return std::string("resources/Levels/") + GetParam().file; }

    // Flying ships through a file that does not read cleanly tells nothing.
    bool ReadCleanly() const { return errors.empty() && !level.waves.empty(); }

    // The level flown with every waypoint timer starting at `timer`, kept for
    // the other tests of this run.
    const LevelFlight& Flight(float timer = 0.0f) {
        static std::map<std::pair<std::string, float>, LevelFlight> flights;
        auto key = std::make_pair(Path(), timer);
        auto it = flights.find(key);
        if (it == flights.end()) it = flights.emplace(key, levelcheck::FlyLevel(Path(), kFrameTime, timer)).first;
        return it->second;
    }

    std::string Where(std::size_t w, const ShipFlight& ship) const {
        std::ostringstream out;
        out << GetParam().file << " wave " << w + 1;
        if (!level.names[w].empty()) out << " (" << level.names[w] << ")";
        out << " set " << ship.set + 1 << " enemy " << ship.enemy + 1;
        return out.str();
    }

    // Calls visit(wave index, ship) for every ship of the flight that was
    // not lost on the way (nothing fires at them, so none should be).
    template <typename Visit>
    void ForEachShip(const LevelFlight& flight, Visit visit) {
        for (std::size_t w = 0; w < flight.waves.size(); ++w)
            for (const ShipFlight& ship : flight.waves[w].ships) {
                if (ship.shotDown) {
                    ADD_FAILURE() << Where(w, ship) << ": lost in a flight where nothing fires at it";
                    continue;
                }
                visit(w, ship);
            }
    }

    InBuildFolder folder;
    Level level;
    std::vector<std::string> errors;
};

TEST_P(LevelContentTest, LevelAndItsWaypointFilesReadCleanly) {
    for (const std::string& error : errors) ADD_FAILURE() << error;
    ASSERT_FALSE(level.waves.empty()) << GetParam().file << " holds no wave; the stage arms wave 0 unconditionally";
    for (std::size_t w = 0; w < level.waves.size(); ++w) {
        std::size_t ships = 0;
        for (const DY::DYEnemySet& set : level.waves[w].sets) ships += set.enemies.size();
        EXPECT_LE(ships, static_cast<std::size_t>(DY::DYWaveManager::kMaxWaveEnemies))
            << GetParam().file << " wave " << w + 1 << ": the director arms only the first "
            << DY::DYWaveManager::kMaxWaveEnemies << " ships of a wave";
    }
}

TEST_P(LevelContentTest, EntryCurvesBringEveryShipFromOffScreenOntoTheRightHalf) {
    ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
    ForEachShip(Flight(), [&](std::size_t w, const ShipFlight& ship) {
        const std::vector<vec2>& track = ship.entry;
        ASSERT_GE(track.size(), 2u) << Where(w, ship) << ": the entry never moves the ship";
        // The ship is drawn where it was placed in the frame it appears, and
        // on the curve from the next frame on: both must be out of sight.
        EXPECT_TRUE(OffScreen(track[0])) << Where(w, ship) << ": appears on screen at " << Point(track[0]);
        EXPECT_TRUE(OffScreen(track[1])) << Where(w, ship) << ": jumps onto the curve on screen at " << Point(track[1]);
        EXPECT_TRUE(OnField(track.back())) << Where(w, ship) << ": the fight begins at " << Point(track.back())
                                           << ", outside the right half of the field";
        // An entering ship cannot be hurt, but ramming it costs the player
        // health every frame: it must keep out of the player's half.
        if (const vec2* p = ThroughPlayersHalf(track))
            ADD_FAILURE() << Where(w, ship) << ": flies through the player's half at " << Point(*p) << " on its way in";
    });
}

TEST_P(LevelContentTest, PatrolsStayOnScreen) {
    ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
    for (float timer : kWaypointTimers) {
        ForEachShip(Flight(timer), [&](std::size_t w, const ShipFlight& ship) {
            const std::string& waypoints = level.waves[w].sets[ship.set].waypointPath;
            for (const vec2& p : ship.patrol) {
                if (!OnField(p)) {
                    ADD_FAILURE() << Where(w, ship) << ": patrol \"" << waypoints << "\" from "
                                  << Point(ship.patrol.front()) << " reaches " << Point(p) << TimerNote(timer);
                    return;
                }
            }
        });
    }
}

TEST_P(LevelContentTest, ExitsTakeEveryShipOffScreen) {
    ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
    // Where the fight leaves a ship depends on its waypoint timer, so each
    // flight starts its exit from another point of the patrol.
    for (float timer : kWaypointTimers) {
        ForEachShip(Flight(timer), [&](std::size_t w, const ShipFlight& ship) {
            ASSERT_FALSE(ship.exit.empty()) << Where(w, ship) << ": never leaves";
            const vec2 from = ship.patrol.empty() ? ship.exit.front() : ship.patrol.back();
            EXPECT_TRUE(OffScreen(ship.exit.back()))
                << Where(w, ship) << ": leaving from " << Point(from) << " it is still in sight at "
                << Point(ship.exit.back()) << " when the wave is cleared" << TimerNote(timer);
            // A leaving ship does not fire, so it must not ram the player either.
            if (const vec2* p = ThroughPlayersHalf(ship.exit))
                ADD_FAILURE() << Where(w, ship) << ": leaving from " << Point(from)
                              << " it cuts through the player's half at " << Point(*p) << TimerNote(timer);
        });
    }
}

TEST_P(LevelContentTest, ShipsOfAWaveKeepApart) {
    ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
    const LevelFlight& flight = Flight();
    for (std::size_t w = 0; w < flight.waves.size(); ++w) {
        const std::vector<ShipFlight>& ships = flight.waves[w].ships;
        for (std::size_t a = 0; a < ships.size(); ++a)
            for (std::size_t b = 0; b < a; ++b) {
                if (ships[a].patrol.empty() || ships[b].patrol.empty()) continue; // reported by the entry check
                const vec2 postA = ships[a].patrol.front(), postB = ships[b].patrol.front();
                EXPECT_GE(Distance(postA, postB), kPostSpacing)
                    << Where(w, ships[a]) << " at " << Point(postA) << " sits on " << Where(w, ships[b]) << " at "
                    << Point(postB);
                const std::size_t frames = std::min(ships[a].patrol.size(), ships[b].patrol.size());
                for (std::size_t i = 0; i < frames; ++i) {
                    const float apart = Distance(ships[a].patrol[i], ships[b].patrol[i]);
                    if (apart < kPatrolSpacing) {
                        ADD_FAILURE() << Where(w, ships[a]) << " runs into " << Where(w, ships[b]) << " at "
                                      << Point(ships[a].patrol[i]) << " on its patrol, " << apart << " apart "
                                      << Seconds(static_cast<std::int64_t>(i)) << " s into the fight";
                        break;
                    }
                }
            }
    }
}

// The part of a wave that always runs, however fast it is shot down.
std::int64_t FloorFrames(const WaveFlight& wave) { return wave.waitFrames + wave.entryFrames; }

// Prints the stage's waves as flown, as a table a designer can read.
void PrintTimeline(const LevelCase& levelCase, const Level& level, const LevelFlight& flight) {
    std::int64_t floor = 0;
    std::size_t ships = 0;
    for (const WaveFlight& wave : flight.waves) floor += FloorFrames(wave);
    for (const DY::DYWave& wave : level.waves)
        for (const DY::DYEnemySet& set : wave.sets) ships += set.enemies.size();
    std::printf("\n%s: %zu waves, %zu ships, %.1f s when no ship is shot down, %.1f s when every wave falls at once",
                levelCase.file, level.waves.size(), ships, Seconds(flight.frames), Seconds(floor));
    if (levelCase.targetSeconds > 0) std::printf(" (aim: about %.0f s)", levelCase.targetSeconds);
    std::printf("\n   #  starts  wait entry fight  exit pause  ships straight spread radial circle square  name\n");
    for (std::size_t w = 0; w < flight.waves.size(); ++w) {
        const WaveFlight& wave = flight.waves[w];
        int count = 0, pattern[3] = {0, 0, 0}, circle = 0, square = 0;
        for (const DY::DYEnemySet& set : level.waves[w].sets)
            for (const DY::DYEnemySpawn& spawn : set.enemies) {
                ++count;
                if (spawn.shootingPattern >= 0 && spawn.shootingPattern < 3) ++pattern[spawn.shootingPattern];
                (spawn.polarity == DY::Square ? square : circle) += 1;
            }
        std::printf("  %2zu  %6.1f  %4.1f  %4.1f  %4.1f  %4.1f  %4.1f  %5d  %8d %6d %6d %6d %6d  %s\n", w + 1,
                    Seconds(wave.startFrame), Seconds(wave.waitFrames), Seconds(wave.entryFrames),
                    Seconds(wave.fightFrames), Seconds(wave.exitFrames), Seconds(wave.pauseFrames), count, pattern[0],
                    pattern[1], pattern[2], circle, square, level.names[w].c_str());
    }
    std::fflush(stdout);
}

TEST_P(LevelContentTest, TimelineFitsItsScene) {
    ASSERT_TRUE(ReadCleanly()) << "see LevelAndItsWaypointFilesReadCleanly";
    const LevelFlight& flight = Flight();
    PrintTimeline(GetParam(), level, flight);
    if (GetParam().targetSeconds > 0) {
        ASSERT_TRUE(flight.completed) << GetParam().file << ": the director never completes the level";
        EXPECT_NEAR(Seconds(flight.frames), GetParam().targetSeconds, 0.2 * GetParam().targetSeconds)
            << GetParam().file << " lasts " << Seconds(flight.frames) << " s when no ship is shot down";
        return;
    }
    // The cutscene's escort must be in place while the ship still fights, and
    // still be fighting when the scene stops driving the director.
    ASSERT_EQ(level.waves.size(), 1u) << GetParam().file << ": the cutscene plays only its first wave";
    const WaveFlight& escort = flight.waves[0];
    EXPECT_LE(Seconds(FloorFrames(escort)), kCutsceneDirectorSeconds - 3.0)
        << GetParam().file << ": the escort arrives too late for the battle";
    EXPECT_GT(Seconds(FloorFrames(escort) + escort.fightFrames), kCutsceneDirectorSeconds)
        << GetParam().file << ": the escort's fight runs out before the ship dives";
}

INSTANTIATE_TEST_SUITE_P(content, LevelContentTest,
                         ::testing::Values(LevelCase{"Level01.json", 120}, LevelCase{"Level02.json", 150},
                                           LevelCase{"Level03.json", 180}, LevelCase{"Cutscene.json", 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

} // namespace
