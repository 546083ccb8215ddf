// The played-through regression run: the real stage scenes, headless in the
// real frame loop at a fixed 1/60 s step with the random numbers seeded,
// played by a scripted player from the start of stage 1 to the first
// cutscene. The player holds Space and, whenever the nearest enemy bullet
// coming at it is of the other polarity, switches (E); in stage 3 it does
// the same against the boss. Nothing is skipped and nothing is made
// invulnerable: if the waves, the guns, the polarity rule, the power-ups,
// the boss or the stage flow broke, the run would end elsewhere, or take a
// markedly different number of frames. A second run without input must die
// in stage 1.
//
// Each stage's frames and the health left are printed, for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/ecs/collision.hpp"
#include "game/gameplay/boss.hpp"
#include "game/gameplay/bullet.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/data/high_scores.hpp"
#include "game/gameplay/power_up.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/replay_library.hpp"
#include "game/stages/replay_session.hpp"
#include "game/stages/replay_verify.hpp"
#include "game/ui/lose_scene.hpp"
#include "support/stage_driver.hpp"

using namespace DY;
using namespace DYTest;

namespace {

constexpr unsigned kSeed = 12;
constexpr int kStageFrameLimit = 60 * 60 * 8; // far more than any stage lasts

// The stage now current, if the current scene is one.
DYStageScene* CurrentStage() { return dynamic_cast<DYStageScene*>(VOREN::VNSceneManager::currentScene.get()); }

// What the scripted player sees of an enemy bullet or ship: where it is,
// where it goes, how close is too close, and its polarity (-1: a ship, which
// hurts whatever the polarity).
struct Danger {
    VOREN::vec2 position;
    VOREN::vec2 velocity;
    float reach;
    int polarity;
};

// How far from its centre a collider reaches when two boxes meet (the box
// test adds the two widths, and the two heights).
float HalfSize(VOREN::EntityID id) {
    const VOREN::VNColliderComponent& c = ColliderOf(id);
    return c.radius > 0.0f ? c.radius : std::max(c.width, c.height);
}

// Bullets near enough to matter within the look-ahead (the fastest move
// 2.5 units a second).
void AddBullets(const DYGun& gun, VOREN::vec2 player, float playerHalf, std::vector<Danger>& out) {
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
        const DYBullet& b = gun.Bullet(i);
        if (!b.inUse || !b.BulletComponent()->active) continue;
        const VOREN::vec2 at = TransformOf(b.id).position;
        if (std::abs(at.x - player.x) > 1.6f || std::abs(at.y - player.y) > 1.6f) continue;
        out.push_back({at, PhysicsOf(b.id).velocity, playerHalf + HalfSize(b.id) + 0.03f,
                       Part<DYPolarityComponent>(b.id).polarity});
    }
}

// The scripted player: keys as a player presses them, delivered through the
// input callbacks at the frame's event poll. Each frame it looks half a
// second ahead along every bullet's straight path: it takes the polarity
// that leaves the fewest bullets able to hurt it (E, when the switch is
// ready), steers (arrow keys) to where none of those will meet it, keeps
// away from enemy ships, and otherwise lines up with the nearest enemy (or
// the boss) or fetches a power-up drifting close; it fires all the time, and
// its radial burst (Q) and black hole (W) when it has them and there is
// something to hit.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(DYStageDriver& driver) : driver(driver) {}

    void BeforeFrame() {
        DYStageScene* stage = CurrentStage();
        if (stage == nullptr) return;
        DYPlayer& player = stage->player;
        const VOREN::vec2 p = player.Position();
        const float half = HalfSize(player.id);

        dangers.clear();
        DYWaveManager& waves = stage->waveManager;
        bool target = false;
        VOREN::vec2 aim{-1.3f, p.y};
        float bestGap = 10.0f;
        for (std::int32_t k = 0; k < waves.armedCount; ++k) {
            DYEnemyBase& enemy = waves.Enemy(k);
            AddBullets(enemy.gun, p, half, dangers);
            if (!enemy.IsAlive()) continue;
            const VOREN::vec2 at = TransformOf(enemy.id).position;
            dangers.push_back({at, PhysicsOf(enemy.id).velocity, half + HalfSize(enemy.id) + 0.1f, -1});
            if (enemy.state == Fighting && std::abs(at.y - p.y) < bestGap) {
                bestGap = std::abs(at.y - p.y);
                aim.y = at.y;
                target = true;
            }
        }
        if (auto* stage3 = dynamic_cast<DYGameScene3*>(stage)) {
            DYEnemyBoss& boss = stage3->boss;
            for (const DYGun* gun : {&boss.gun, &boss.lowerGun, &boss.upperGun}) AddBullets(*gun, p, half, dangers);
            if (stage3->bossSpawned && boss.IsAlive()) {
                const VOREN::vec2 at = TransformOf(boss.id).position;
                dangers.push_back({at, PhysicsOf(boss.id).velocity, half + HalfSize(boss.id) + 0.1f, -1});
                aim.y = at.y;
                target = true;
            }
        }
        for (DYPowerUp& up : stage->powerUpSpawner.powerUps) {
            if (!up.inUse) continue;
            const VOREN::vec2 at = TransformOf(up.id).position;
            if (std::abs(at.x - p.x) + std::abs(at.y - p.y) < 0.8f) {
                aim = at;
                break;
            }
        }

        // Polarity: the one fewer bullets can hurt in the next half second.
        const int mine = player.GetPolarity();
        int polarity = mine;
        if (player.polaritySwitchCooldown <= 0.0f &&
            Cost(p, {0.0f, 0.0f}, 1 - mine) + 0.5f < Cost(p, {0.0f, 0.0f}, mine))
            polarity = 1 - mine;
        Hold(GLFW_KEY_E, polarity != mine && !driver.held.keys[GLFW_KEY_E]);

        // Steering: the safest of the nine key combinations, then the aim.
        float best = 1e30f;
        int bestX = 0, bestY = 0;
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                const VOREN::vec2 step(static_cast<float>(x), static_cast<float>(y));
                const VOREN::vec2 end = p + step * (player.shipSpeed * kLookAhead);
                float cost = Cost(p, step * player.shipSpeed, polarity) * 100.0f;
                cost += std::abs(end.y - aim.y) + 0.5f * std::abs(end.x - aim.x);
                if (cost < best) {
                    best = cost;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        Hold(GLFW_KEY_UP, bestY > 0);
        Hold(GLFW_KEY_DOWN, bestY < 0);
        Hold(GLFW_KEY_LEFT, bestX < 0);
        Hold(GLFW_KEY_RIGHT, bestX > 0);

        Hold(GLFW_KEY_SPACE, true);
        DYPowerUpComponent& inventory = player.Inventory();
        Hold(GLFW_KEY_Q, inventory.radialFlag && target && !driver.held.keys[GLFW_KEY_Q]);
        Hold(GLFW_KEY_W, inventory.blackHoleFlag && target && !driver.held.keys[GLFW_KEY_W]);
    }

private:
    static constexpr float kLookAhead = 0.5f;

    // How badly the ship fares moving at velocity v from p with polarity
    // `polarity` over the look-ahead: each meeting counts, sooner ones more.
    float Cost(VOREN::vec2 p, VOREN::vec2 v, int polarity) const {
        float cost = 0.0f;
        for (const Danger& d : dangers) {
            if (d.polarity == polarity) continue;
            for (float t = 0.0f; t <= kLookAhead; t += 0.05f) {
                const VOREN::vec2 gap = (d.position + d.velocity * t) - (p + v * t);
                if (std::abs(gap.x) < d.reach && std::abs(gap.y) < d.reach) {
                    cost += (d.polarity < 0 ? 5.0f : 1.0f) * (1.0f + kLookAhead - t);
                    break;
                }
            }
        }
        // The edges of the field are no way out.
        if (p.y > 0.85f || p.y < -0.85f) cost += 0.2f;
        return cost;
    }

    void Hold(int key, bool down) {
        if (driver.held.keys[key] == down) return;
        down ? driver.Press(key) : driver.Release(key);
    }
    DYStageDriver& driver;
    std::vector<Danger> dangers;
};

struct StageRecord {
    std::string name;
    std::int64_t frames = 0;      // from the frame that built it to the one that left it
    float healthAtClear = -1.0f;  // when its last wave (stage 3: the boss) was over
    std::int64_t bossFrames = -1; // stage 3: from the boss's release to its death
    std::int64_t score = 0;       // the run's score as the stage was left
    // Stage 3: each program the boss's guns were seen firing, by gun (0 the
    // centre, 1 the lower, 2 the upper), first angle and shots a burst.
    std::set<std::tuple<int, float, int>> bossPrograms;
    std::set<int> bossPhases; // the phases the boss fought in
};

const char* StageName(const DYStageScene* stage) {
    if (dynamic_cast<const DYGameScene3*>(stage)) return "stage 3";
    if (dynamic_cast<const DYGameScene2*>(stage)) return "stage 2";
    return "stage 1";
}

// Plays the current stage until the scene changes (each stage seeds the
// generator when it is built: with kSeed, fixed by the tests).
StageRecord PlayStage(DYStageDriver& driver, ScriptedPlayer* player) {
    DYStageScene* stage = CurrentStage();
    StageRecord record;
    record.name = StageName(stage);
    auto* stage3 = dynamic_cast<DYGameScene3*>(stage);
    std::int64_t bossReleased = -1;
    const std::int64_t first = driver.frame;
    // The scene's id, not its address: the next scene may be made where the
    // last one was.
    const std::uint32_t id = VOREN::VNSceneManager::currentSceneID;
    auto same = [&] { return VOREN::VNSceneManager::currentSceneID == id; };
    for (int i = 0; i < kStageFrameLimit && same(); ++i) {
        if (player) player->BeforeFrame();
        driver.Frame();
        if (!same()) break;
        const bool cleared = stage3 ? stage3->bossDefeated : stage->waveManager.levelComplete;
        if (cleared && record.healthAtClear < 0.0f) record.healthAtClear = stage->player.Health();
        if (stage3 && stage3->bossSpawned && bossReleased < 0) bossReleased = driver.frame;
        if (stage3 && stage3->bossDefeated && record.bossFrames < 0) record.bossFrames = driver.frame - bossReleased;
        if (stage3 && stage3->bossSpawned && stage3->boss.IsAlive()) {
            DYEnemyBoss& boss = stage3->boss;
            const DYGun* guns[3] = {&boss.gun, &boss.lowerGun, &boss.upperGun};
            record.bossPhases.insert(boss.attackPhase);
            for (int g = 0; g < 3; ++g)
                // Under way, or resting after it: a one-burst program is
                // over within the frame that starts it.
                if (guns[g]->burstsLeft >= 0 || guns[g]->reloadTimer >= 0.0f)
                    record.bossPrograms.emplace(g, guns[g]->baseAngle, guns[g]->shotsPerBurst);
        }
        record.score = ThisRun().score.points;
    }
    record.frames = driver.frame - first + 1;
    return record;
}

// A fresh run of the difficulty, its cleared stages kept in a table of the
// test's own rather than beside the build's settings.
void BeginTestRun(DYDifficulty difficulty, const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dyadra-played-through" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    HighScores().Load((dir / "highscores.ini").string());
    BeginRun(difficulty, false);
}

void Print(const StageRecord& r) {
    std::printf("  %s: %lld frames (%.1f s)", r.name.c_str(), static_cast<long long>(r.frames), r.frames / 60.0);
    if (r.healthAtClear >= 0.0f) std::printf(", cleared with health %.0f", r.healthAtClear);
    if (r.bossFrames >= 0)
        std::printf(", boss beaten in %lld frames (%.1f s)", static_cast<long long>(r.bossFrames), r.bossFrames / 60.0);
    std::printf(", score %lld\n", static_cast<long long>(r.score));
}

} // namespace

TEST(PlayedThrough, AScriptedPlayerClearsTheThreeStagesAndTheBossAndReachesTheFirstCutscene) {
    BeginTestRun(DYDifficulty::Normal, "normal");
    DYStageDriver driver;
    ScriptedPlayer player(driver);
    FixStageSeed(kSeed);
    driver.Start<DYGameScene>();
    std::printf("Played through (seed %u, 1/60 s frames):\n", kSeed);
    const char* expected[] = {"stage 1", "stage 2", "stage 3"};
    std::vector<std::int64_t> scores;
    for (const char* name : expected) {
        ASSERT_NE(CurrentStage(), nullptr) << "expected " << name << "; the run left the stages";
        ASSERT_EQ(StageName(CurrentStage()), std::string(name));
        const StageRecord r = PlayStage(driver, &player);
        Print(r);
        scores.push_back(r.score);
        ASSERT_FALSE(driver.Current<DYLoseScene>()) << r.name << " was lost after " << r.frames << " frames";
        EXPECT_GE(r.healthAtClear, 0.0f) << r.name << " ended without being cleared";
        // A stage lasts its waves (two to three minutes), not seconds and not forever.
        EXPECT_GT(r.frames, 60 * 60) << r.name;
        EXPECT_LT(r.frames, kStageFrameLimit) << r.name;
        if (r.name == "stage 3") {
            // Its entry and its 1.5 s death alone take seconds.
            EXPECT_GT(r.bossFrames, 60 * 5) << "the boss fell implausibly fast";
            EXPECT_LT(r.bossFrames, 60 * 60 * 3) << "the boss fight dragged on";
        }
    }
    EXPECT_NE(driver.Current<DYCutscene1>(), nullptr) << "the boss's death leads to the first cutscene";
    // The runs are deterministic: the score of each stage, exactly.
    EXPECT_EQ(scores, (std::vector<std::int64_t>{5940, 15890, 49160}));
    EXPECT_EQ(ThisRun().stage, 4) << "the run is recorded as won";
    for (int stage = 1; stage <= 3; ++stage) EXPECT_TRUE(HighScores().Cleared(stage)) << stage;
}

TEST(PlayedThrough, WithoutInputThePlayerDiesInStage1) {
    BeginTestRun(DYDifficulty::Normal, "no-input");
    DYStageDriver driver;
    FixStageSeed(kSeed);
    driver.Start<DYGameScene>();
    const StageRecord r = PlayStage(driver, nullptr);
    std::printf("No input: stage 1 ends after %lld frames (%.1f s), score %lld\n", static_cast<long long>(r.frames),
                r.frames / 60.0, static_cast<long long>(r.score));
    EXPECT_EQ(r.score, 90) << "bullets soaked up by the shield alone";
    EXPECT_NE(driver.Current<DYLoseScene>(), nullptr) << "a ship that never fires or switches must be lost";
    EXPECT_LT(r.healthAtClear, 0.0f) << "stage 1 was cleared without input";
}

// Hard from stage 3: the boss has four times the health, and against the
// same scripted player the one fight lasts long enough for every gun to
// run the program of each phase.
TEST(PlayedThrough, OnHardTheBossFightLastsHalfAMinuteToAMinuteAndShowsEveryPhase) {
    BeginTestRun(DYDifficulty::Hard, "hard");
    DYStageDriver driver;
    ScriptedPlayer player(driver);
    FixStageSeed(kSeed);
    driver.Start<DYGameScene3>();
    const StageRecord r = PlayStage(driver, &player);
    std::printf("Hard, ");
    Print(r);
    ASSERT_FALSE(driver.Current<DYLoseScene>()) << "lost on Hard after " << r.frames << " frames";
    ASSERT_GE(r.bossFrames, 0) << "the boss was not beaten";
    EXPECT_GE(r.bossFrames, 60 * 30);
    EXPECT_LE(r.bossFrames, 60 * 60);
    EXPECT_EQ(r.bossPhases, (std::set<int>{0, 1, 2}));
    // Every program of the phase table: gun, first angle, shots a burst.
    const std::set<std::tuple<int, float, int>> table = {
        {1, -90.0f, 35}, {2, 90.0f, 35},                    // phase 0: the side guns' sweeps
        {0, 180.0f, 4},  {1, -135.0f, 45}, {2, 135.0f, 45}, // phase 1: the centre fan joins
        {0, 180.0f, 0},  {1, 192.5f, 4},   {2, 157.0f, 4},  // phase 2: aimed bursts
    };
    for (const auto& program : table)
        EXPECT_TRUE(r.bossPrograms.count(program)) << "gun " << std::get<0>(program) << " at " << std::get<1>(program)
                                                   << ", " << std::get<2>(program) << " shots a burst, never fired";
}

// Replays of the scripted run: each stage recorded while it is played, then
// played back headless from its file's contents and checked at every
// checkpoint. DYADRA_RECORD_GOLDEN=<folder> also writes them there as the
// golden replays (scripts/record-golden).
namespace {

// Normal: stages 1 to 3 in one run; Hard: stage 3 alone, the longest boss.
// The stages go through the game's own gatherer of whole games too.
std::vector<DYReplay> RecordScriptedRun(DYDifficulty difficulty, std::optional<DYReplayRecord>* game = nullptr) {
    std::vector<DYReplay> replays;
    DYGameRecorder recorder;
    SetReplaySink([&](DYReplay&& r) {
        std::optional<DYReplayRecord> won = recorder.Add(r, ThisRun().practice);
        if (won && game) *game = std::move(won);
        replays.push_back(std::move(r));
    });
    BeginTestRun(difficulty, difficulty == DYDifficulty::Hard ? "replay-hard" : "replay-normal");
    {
        DYStageDriver driver;
        ScriptedPlayer player(driver);
        FixStageSeed(kSeed);
        if (difficulty == DYDifficulty::Hard) driver.Start<DYGameScene3>();
        else driver.Start<DYGameScene>();
        for (int stage = 0; stage < 3 && CurrentStage() != nullptr; ++stage) PlayStage(driver, &player);
    }
    SetReplaySink(nullptr);
    UnfixStageSeed();
    return replays;
}

DYReplayVerdict Verify(const DYReplay& replay) {
    DYHeadlessEngine engine;
    return VerifyReplay(replay);
}

DYReplayVerdict Verify(const DYReplayRecord& record) {
    DYHeadlessEngine engine;
    return VerifyReplay(record);
}

// The first frames of a stage's replay: a short stage for a quick check.
DYReplay FirstFrames(DYReplay replay, std::size_t frames) {
    replay.frames.resize(frames);
    std::erase_if(replay.checkpoints, [&](const DYReplayCheckpoint& c) { return c.frame >= frames; });
    return replay;
}

} // namespace

TEST(Replay, EachStageOfAScriptedRunPlaysBackToTheSameEnd) {
    std::optional<DYReplayRecord> game;
    std::vector<DYReplay> replays = RecordScriptedRun(DYDifficulty::Normal, &game);
    ASSERT_EQ(replays.size(), 3u);
    // Won from stage 1: the whole game is one replay of the three stages.
    ASSERT_TRUE(game.has_value()) << "a game won from stage 1 made no whole-game replay";
    EXPECT_TRUE(game->wholeGame);
    EXPECT_EQ(game->stages, replays);
    std::vector<DYReplay> hard = RecordScriptedRun(DYDifficulty::Hard);
    ASSERT_EQ(hard.size(), 1u);
    replays.push_back(hard[0]);
    const char* golden = std::getenv("DYADRA_RECORD_GOLDEN");
    // Playing them back clears no stage of the player's: the table the
    // recording filled is put aside and an empty one must stay so.
    DYHighScoreTable& table = HighScores();
    const DYHighScoreTable played = table;
    table = DYHighScoreTable{};
    table.file = played.file;
    for (DYReplay& replay : replays) {
        const std::string name =
            "stage" + std::to_string(replay.stage) + (replay.difficulty == 2 ? "-hard" : "-normal");
        SCOPED_TRACE(name);
        EXPECT_TRUE(replay.cleared);
        EXPECT_GT(replay.score, replay.startScore);
        EXPECT_GE(replay.checkpoints.size(), replay.frames.size() / kReplayCheckpointFrames);
        // Through the file's bytes, as another process would read it.
        replay.recordedAt = 0; // a golden file changes only when play does
        const DYReplayDecoded read = DecodeReplay(EncodeReplay(replay));
        ASSERT_TRUE(read.record) << read.error;
        const DYReplayVerdict verdict = Verify(*read.record);
        EXPECT_TRUE(verdict.ok) << verdict.line;
        EXPECT_EQ(verdict.frames, replay.frames.size());
        std::printf("  replay of %s: %zu frames, %zu bytes: %s\n", name.c_str(), replay.frames.size(),
                    EncodeReplay(replay).size(), verdict.line.c_str());
        if (golden != nullptr && verdict.ok) {
            const std::string path = std::string(golden) + "/" + name + ".dyreplay";
            EXPECT_TRUE(WriteReplayFile(path, DYReplayRecord(replay))) << path;
        }
    }
    for (int stage = 1; stage <= 3; ++stage) EXPECT_FALSE(table.Cleared(stage)) << "verifying cleared stage " << stage;
    table = played;
    if (golden != nullptr) {
        for (DYReplay& stage : game->stages) stage.recordedAt = 0;
        const std::string path = std::string(golden) + "/game-normal.dyreplay";
        EXPECT_TRUE(WriteReplayFile(path, *game)) << path;
    }

    // One steering key changed at frame 500: the next checkpoint (540) sees
    // the ship elsewhere and says so.
    DYReplay changed = replays[0];
    std::uint16_t& held = changed.frames.at(500).held;
    const std::uint16_t up = 1u << 0, down = 1u << 1;
    held =
        (held & up) ? static_cast<std::uint16_t>((held & ~up) | down) : static_cast<std::uint16_t>((held & ~down) | up);
    const DYReplayVerdict verdict = Verify(changed);
    EXPECT_FALSE(verdict.ok);
    EXPECT_EQ(verdict.line.rfind("replay desync at frame 540: player position (recorded ", 0), 0u) << verdict.line;

    // A game's stages play one after another, each on a fresh scene as in
    // the game (the golden whole game verifies in full; here the first 130
    // frames of each, two checkpoints apiece), and a desync in stage 2 is
    // told by its frame in the game and in the stage.
    DYReplayRecord shortGame = *game;
    for (DYReplay& stage : shortGame.stages) stage = FirstFrames(stage, 130);
    const DYReplayVerdict whole = Verify(shortGame);
    EXPECT_TRUE(whole.ok) << whole.line;
    EXPECT_EQ(whole.frames, 390u);
    EXPECT_EQ(whole.line.rfind("replay ok 390 " + std::to_string(replays[2].score) + " ", 0), 0u) << whole.line;
    shortGame.stages[1] = FirstFrames(game->stages[1], 600);
    std::uint16_t& heldInStage2 = shortGame.stages[1].frames.at(500).held;
    heldInStage2 = (heldInStage2 & up) ? static_cast<std::uint16_t>((heldInStage2 & ~up) | down)
                                       : static_cast<std::uint16_t>((heldInStage2 & ~down) | up);
    const DYReplayVerdict broken = Verify(shortGame);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.line.rfind("replay desync at frame 670: player position (recorded ", 0), 0u) << broken.line;
    EXPECT_NE(broken.line.find(" in stage 2 (its frame 540)"), std::string::npos) << broken.line;
}
