// The wave director: arming, the five phases, the entry and exit curves,
// the wave-incoming timeline, the end of a level, pool sizing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/wave_manager.hpp"
#include "support/play_harness.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

namespace fs = std::filesystem;

// Builds small levels from wave specs, runs them frame by frame in a play harness and checks the
// wave director's phase, wave index and pooled enemies. WriteLevel turns the specs into a JSON
// file, Load starts a harness on it, and W() then reaches the director, so Load has to come first.
// The last test uses a bare director instead. Times in a spec are tenths of a second: an
// entryDuration of 20 lasts 2 s.
struct WaveSpec {
    float timeBeforeEntry = 5, entryDuration = 5, duration = 10, exitDuration = 5, timeBeforeNextWave = 5;
    int enemies = 1;
    float c0 = 0.0f, c1 = 0.0f, c2 = 1.0f, speed = -1.0f;
};

// A level file of the given waves, one set each on the "Hover" path, its
// enemies in a column at x 1.2 from y 1.5 down.
std::string WriteLevel(const std::string& name, const std::vector<WaveSpec>& waves) {
    // The process id in the directory name keeps test processes running side by side from
    // overwriting each other's level.json.
    const fs::path dir = fs::temp_directory_path() / ("dyadra_wave_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream f(dir / name);
    f << "{\"Waves\": [";
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const WaveSpec& s = waves[w];
        f << (w ? "," : "") << "{\"timeBeforeEntry\": " << s.timeBeforeEntry
          << ", \"entryDuration\": " << s.entryDuration << ", \"duration\": " << s.duration
          << ", \"exitDuration\": " << s.exitDuration << ", \"timeBeforeNextWave\": " << s.timeBeforeNextWave
          << ", \"SetsOfEnemies\": [{\"coefficients\": [" << s.c0 << ", " << s.c1 << ", " << s.c2
          << "], \"Speed\": " << s.speed << ", \"EnemyWaypoints\": \"Hover\", \"Enemies\": [";
        // Polarity alternates and the pattern cycles through 0, 1, 2, so enemy 1 is a SQUARE with
        // pattern 1 at y 1.4. With 0 enemies the set is still written, with an empty list.
        for (int e = 0; e < s.enemies; ++e)
            f << (e ? "," : "") << "{\"initialPosX\": 1.2, \"initialPosY\": " << 1.5 - 0.1 * e << ", \"POLARITY\": \""
              << (e % 2 ? "SQUARE" : "CIRCLE") << "\", \"ShootingPattern\": " << e % 3 << "}";
        f << "]}]}";
    }
    f << "]}";
    // The stream closes as the function returns, so the whole file is on disk before the caller
    // opens the path.
    return (dir / name).string();
}

class WaveManagerTest : public ::testing::Test {
protected:
    void Load(const std::vector<WaveSpec>& waves) {
        harness = std::make_unique<DYPlayHarness>(WriteLevel("level.json", waves));
        // The player keeps out of the way: it neither fires nor gets hit.
        TransformOf(harness->Player().id).SetPosition(-1.7f, -0.9f, 0.0f);
        harness->Player().inputEnabled = false;
    }
    void TearDown() override { harness.reset(); }

    DYWaveManager& W() { return harness->Waves(); }
    // The limit keeps a phase that never comes from hanging the test; the expectations after the
    // call then see the wrong phase.
    std::int64_t RunUntilPhase(WavePhase p, std::int64_t max = 600) {
        return harness->RunUntil([&] { return W().phase == p; }, max);
    }
    // Only sets health. The enemies die in their own update, so a Step has to follow before
    // AnyEnemyAlive turns false. Pool slots beyond armedCount are left alone.
    void KillAll() {
        for (std::int32_t k = 0; k < W().armedCount; ++k) W().Enemy(k).SetHealth(0.0f);
    }

    // Null until Load has run; W() dereferences it unchecked.
    std::unique_ptr<DYPlayHarness> harness;
};

TEST_F(WaveManagerTest, PoolIsSizedForTheLargestWaveAndArmingPlacesAndColoursEnemies) {
    Load({{.enemies = 2}, {.enemies = 5}, {.enemies = 3}});
    // The pool takes the largest wave, 5, and not the sum of 10, because the waves reuse the same
    // slots.
    EXPECT_EQ(W().poolSize, 5);
    EXPECT_EQ(W().waveCount, 3);
    ASSERT_EQ(W().armedCount, 2);
    DYEnemyBase& second = W().Enemy(1);
    EXPECT_EQ(second.GetPolarity(), Square);
    // The gun holds a polarity of its own, so arming has to set it along with the enemy's.
    EXPECT_EQ(second.gun.GetPolarity(), Square);
    EXPECT_EQ(second.shootingPattern, 1);
    EXPECT_EQ(Part<VOREN::VNSpriteComponent>(second.id).textureIndex, 6.0f);
    EXPECT_NEAR(second.Position().y, 1.4f, 1e-6f);
    EXPECT_EQ(second.waypoints.size(), 9u);
    // The default entryDuration of 5 tenths gives 0.5 s, which covers the entry flight.
    EXPECT_FLOAT_EQ(Part<DYHealthComponent>(second.id).invulnerableTime, 0.5f);
    EXPECT_FALSE(second.IsAlive()) << "armed enemies wait for the entry phase";
}

// Five enemies over the cap must neither grow the pool nor be armed, and the shortened wave still
// has to reach its fight.
TEST_F(WaveManagerTest, AWaveLargerThanThePoolCapIsCutDown) {
    Load({{.enemies = DYWaveManager::kMaxWaveEnemies + 5}});
    EXPECT_EQ(W().poolSize, DYWaveManager::kMaxWaveEnemies);
    EXPECT_EQ(W().armedCount, DYWaveManager::kMaxWaveEnemies);
    RunUntilPhase(Fight);
    EXPECT_TRUE(W().AnyEnemyAlive());
}

TEST_F(WaveManagerTest, EntryFollowsTheSetsCurveUnlessTheEnemyMovesByItself) {
    Load({{.entryDuration = 20, .enemies = 2, .c0 = 0.3f, .c1 = 2.0f, .c2 = 0.8f, .speed = -1.0f}});
    RunUntilPhase(Entry);
    DYEnemyBase& onCurve = W().Enemy(0);
    DYEnemyBase& drifting = W().Enemy(1);
    // A velocity of its own takes an enemy off the set's curve. Enemy 0 keeps none and serves as
    // the comparison.
    PhysicsOf(drifting.id).velocity = vec2(0.5f, 0.0f);
    const float y0 = onCurve.Position().y;
    const float y1 = drifting.Position().y;
    harness->Step();
    // x = c0 y^3 + sin(c1 y^2) + c2 at the old height, then y moves by speed * dt.
    const float expectX = 0.3f * y0 * y0 * y0 + sinf(2.0f * y0 * y0) + 0.8f;
    // At y 1.5, for example, the curve gives 1.0125 - 0.978 + 0.8, about 0.835.
    EXPECT_FLOAT_EQ(onCurve.Position().x, expectX);
    EXPECT_FLOAT_EQ(onCurve.Position().y, y0 - 1.0f * harness->dt);
    EXPECT_GT(drifting.Position().x, 1.2f) << "moved only by its own velocity";
    EXPECT_NEAR(drifting.Position().y, y1, 1e-6f);
}

TEST_F(WaveManagerTest, EntryDurationTwentyKeepsEnemiesInvulnerableForTwoSeconds) {
    Load({{.entryDuration = 20, .enemies = 1}});
    RunUntilPhase(Entry);
    DYEnemyBase& e = W().Enemy(0);
    std::int64_t entryFrames = 0;
    while (W().phase == Entry) {
        // Ten times full health on every frame, so a single unprotected frame would break the
        // check below.
        TakeDamage(e.id, 1000.0f);
        ASSERT_FLOAT_EQ(e.Health(), 100.0f) << "frame " << entryFrames << " of the entry";
        harness->Step();
        ++entryFrames;
    }
    // The phase changes on whole frames, hence the tolerance of two and a half steps around 2 s.
    EXPECT_NEAR(entryFrames * harness->dt, 2.0f, 2.5f * harness->dt);
    EXPECT_EQ(e.state, Fighting);
    // Leaves a little time for the invulnerability to run out before the damage that must count.
    harness->RunFrames(2);
    TakeDamage(e.id, 30.0f);
    EXPECT_FLOAT_EQ(e.Health(), 70.0f) << "vulnerable once fighting";
}

TEST_F(WaveManagerTest, AKilledOffWaveArmsTheNextOnTheFollowingFrame) {
    Load({{.timeBeforeNextWave = 50, .enemies = 2}, {.enemies = 3}});
    RunUntilPhase(Fight);
    // Serves as a marker: wave 1 arms this slot too, and the value must survive both the skipped
    // pause and the arming.
    W().Enemy(2).fireTimer = 0.25f; // a pool slot wave 0 does not use
    KillAll();
    harness->Step(); // the enemies die in their update
    EXPECT_FALSE(W().AnyEnemyAlive());
    harness->Step(); // the fight finds nobody alive
    EXPECT_EQ(W().phase, BetweenWaves);
    EXPECT_TRUE(W().waveIncoming);
    harness->Step(); // and the 5 s pause is skipped
    EXPECT_EQ(W().phase, BeforeEntry);
    EXPECT_EQ(W().currentWave, 1);
    EXPECT_EQ(W().armedCount, 3);
    EXPECT_EQ(W().Enemy(2).fireTimer, 0.25f) << "the wave was not cleared";
}

TEST_F(WaveManagerTest, ATimedOutWaveExitsAlongItsCurveAndIsCleared) {
    Load({{.duration = 10, .exitDuration = 10, .enemies = 2, .c0 = 0.0f, .c1 = 1.0f, .c2 = 0.2f, .speed = 0.5f},
          {.enemies = 1}});
    RunUntilPhase(Exit);
    ASSERT_TRUE(W().AnyEnemyAlive());
    EXPECT_EQ(W().Enemy(0).state, Leaving);
    harness->Step();
    // The exit pushes: velocity = (curve x at y, y + speed * dt).
    DYEnemyBase& e = W().Enemy(1);
    const float y = e.Position().y;
    harness->runWaves = true;
    // Calling the director alone leaves out the rest of the frame, so the enemy is still at the y
    // just read. With dt 0 the speed term vanishes and velocity.y must equal y.
    W().Update(0.0f); // the same push with dt 0, to read it back
    EXPECT_FLOAT_EQ(PhysicsOf(e.id).velocity.x, sinf(1.0f * y * y) + 0.2f);
    EXPECT_FLOAT_EQ(PhysicsOf(e.id).velocity.y, y);

    RunUntilPhase(BetweenWaves);
    EXPECT_EQ(W().armedCount, 0);
    // Goes over the whole pool, because armedCount is 0 by now and a loop up to it would check
    // nothing.
    for (std::int32_t k = 0; k < W().poolSize; ++k) {
        EXPECT_FALSE(W().Enemy(k).IsAlive());
        EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(W().Enemy(k).id));
    }
    EXPECT_TRUE(W().waveIncoming);
}

TEST_F(WaveManagerTest, WaveIncomingTimelineAndTheEndOfTheLevel) {
    Load({{.enemies = 1}, {.timeBeforeNextWave = 10, .enemies = 1}});
    // (phase, waveIncoming) at every change, until the level is complete.
    std::vector<std::pair<int, bool>> timeline{{W().phase, W().waveIncoming}};
    harness->RunUntil(
        [&] {
        if (std::make_pair(static_cast<int>(W().phase), W().waveIncoming) != timeline.back())
            timeline.push_back({W().phase, W().waveIncoming});
        return W().levelComplete;
        },
        60 * 60);
    ASSERT_TRUE(W().levelComplete);
    // The flag drops when the fight starts and returns in the pause only if another wave follows,
    // so the last pause has it false.
    const std::vector<std::pair<int, bool>> expected{
        {BeforeEntry, true}, {Entry, true}, {Fight, false}, {Exit, false}, {BetweenWaves, true},
        {BeforeEntry, true}, {Entry, true}, {Fight, false}, {Exit, false}, {BetweenWaves, false}};
    EXPECT_EQ(timeline, expected);
    // The index stays on the last wave and does not run on to 2.
    EXPECT_EQ(W().currentWave, 1);

    // levelComplete is the end: nothing more happens.
    harness->RunFrames(60);
    EXPECT_EQ(W().phase, BetweenWaves);
    EXPECT_FALSE(W().waveIncoming);
}

TEST_F(WaveManagerTest, AWaveWithoutEnemiesEndsAtOnce) {
    Load({{.enemies = 0}, {.enemies = 1}});
    EXPECT_EQ(W().armedCount, 0);
    // With nobody to fight, the first step of the fight already finds no one alive, so the wave
    // takes the same short way out as a killed-off one.
    RunUntilPhase(Fight);
    harness->Step();
    EXPECT_EQ(W().phase, BetweenWaves);
    harness->Step();
    EXPECT_EQ(W().currentWave, 1);
}

TEST_F(WaveManagerTest, ALevelWithoutWavesEndsTheRunThroughTheQuitPath) {
    // The run ends after this frame with a failure status; until then the
    // stage holds no waves and arms nothing.
    const std::string path = WriteLevel("empty.json", {});
    // The quit flag and exit status are globals, so the clock state is reset here and again at the
    // end to keep this run's quit away from other tests.
    VOREN::ResetClock();
    DYWaveManager w;
    testing::internal::CaptureStderr();
    w.LoadLevel(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("empty.json: the level has no waves"), std::string::npos) << err;
    EXPECT_TRUE(VOREN::quitRequested);
    EXPECT_EQ(VOREN::exitStatus, 1);
    // Index 0 is already out of range in an empty level; starting and updating must still arm
    // nothing.
    w.StartWave(0);
    w.Update(VOREN::kMaxTimeStep);
    EXPECT_EQ(w.armedCount, 0);
    EXPECT_FALSE(w.AnyEnemyAlive());
    VOREN::ResetClock();
}

} // namespace
