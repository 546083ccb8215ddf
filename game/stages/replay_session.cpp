// The replay session: one recording or one playback at a time, on the clock
// and input seams of the engine.
#include "game/stages/replay_session.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

#include "engine/app/clock.hpp"
#include "engine/app/gamepad.hpp"
#include "engine/app/input.hpp"
#include "engine/app/window.hpp"
#include "engine/ecs/physics.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "game/data/command_line.hpp"
#include "game/data/level_file.hpp"
#include "game/gameplay/action_input.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/stage_assets.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Records a stage as it is played, or feeds a recorded one back and reports where the game goes
// another way. Functions hooked into the clock and input do the work of each frame: the clock
// filter opens a frame, the poll's events join it, and the stage update then takes or compares a
// checkpoint, so the current frame's index is the count minus one. Two shared objects hold the
// recording and the playback, and only one of them can have the clock filter. A playback is armed
// first, begins when the next stage is built, and keeps its state until it is stopped.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // Takes the bytes lowest first, so 0x0102 goes in as 02, 01, 00, 00 whatever the machine's
    // byte order. The product wraps as unsigned arithmetic does, and the order of the words
    // counts.
    void Word(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    // Hashes the bits, not the value, so 0.0 and -0.0 give different hashes, in step with the
    // bitwise test in FirstDifference.
    void Float(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Word(u);
    }
};

struct Recording {
    bool active = false;
    DYReplay replay;
    // The last frame index given a checkpoint, so several updates within one frame add only one.
    std::uint32_t checkedFrame = 0;
};

struct Playback {
    bool armed = false;   // waiting for the stage to be built
    bool running = false; // frames left to play
    DYReplay replay;
    // Also the index of the next frame; the one being played is played - 1. It stays above zero
    // after the end, which still marks the stage as a playback.
    std::uint32_t played = 0; // frames begun
    std::size_t nextCheckpoint = 0;
    std::uint32_t checkedFrame = 0;
    bool hold = false;         // a watcher's pause: no recorded frame is used
    VNPolledInput held;        // the kept keys
    DYActionState heldActions; // play's actions
    // Set once, to the first difference found.
    std::string desync;
};

Recording recording;
Playback playback;
DYReplaySink sink;

// The casts between action number and slot rely on this; with more actions than slots, an action
// would fall into the range of the raw keys.
static_assert(kReplayActionSlots == static_cast<int>(kActionCount), "a replay slot for each action");

// Packs one bit per action from bit 0 up, then raw key i at bit kReplayActionSlots + i. PlayFrame
// unpacks the same layout, so the two must change together.
std::uint16_t HeldSlots() {
    auto bits = static_cast<std::uint16_t>(HeldActions(DYInputScreen::Play).bits & ((1u << kReplayActionSlots) - 1u));
    for (std::size_t i = 0; i < kReplayRawKeys.size(); ++i)
        if (IsKeyDown(kReplayRawKeys[i])) bits = static_cast<std::uint16_t>(bits | (1u << (kReplayActionSlots + i)));
    return bits;
}

// Opens the frame that the event observers then fill, and passes the measured time through
// unchanged.
float RecordFrame(float measured) {
    recording.replay.frames.push_back({measured, HeldSlots(), {}});
    return measured;
}

void RecordEvent(int key, int action) {
    // Before the first clock tick there is no frame to hold the event, so it is dropped.
    if (recording.replay.frames.empty()) return;
    const int slot = key == kFocusEvent           ? kReplayFocusSlot
                     : key == kPadConnectionEvent ? kReplayPadSlot
                                                  : ReplayRawKeySlot(key);
    // GLFW numbers release, press and repeat 0, 1 and 2; a key without a slot is left out.
    if (slot < 0 || action < 0 || action > 2) return;
    recording.replay.frames.back().events.push_back(
        {static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(action)});
}

void RecordAction(DYAction a, int action) {
    if (recording.replay.frames.empty() || action < 0 || action > 2) return;
    recording.replay.frames.back().events.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(action)});
}

// Gives the recorded delta in place of the measured one and sets up the keys held in that frame.
// The end is noticed one call late: with 100 frames the 100th call returns the last of them, and
// the 101st clears running and returns the measured time.
float PlayFrame(float measured) {
    // Tested before anything else, so a hold leaves both the frame count and the held keys as they
    // are.
    if (playback.hold) return measured;
    if (!playback.running || playback.played >= playback.replay.frames.size()) {
        playback.running = false;
        playback.held = {};
        return measured;
    }
    const DYReplayFrame& f = playback.replay.frames[playback.played++];
    playback.held = {};
    playback.heldActions.bits = static_cast<std::uint16_t>(f.held & ((1u << kReplayActionSlots) - 1u));
    for (std::size_t i = 0; i < kReplayRawKeys.size(); ++i)
        playback.held.keys[static_cast<std::size_t>(kReplayRawKeys[i])] = (f.held >> (kReplayActionSlots + i)) & 1u;
    return f.frameDelta;
}

// Each hook is cleared only if it still points here, so a filter or observer installed by someone
// else stays in place.
void StopRecording() {
    recording.active = false;
    if (frameDeltaFilter == &RecordFrame) frameDeltaFilter = nullptr;
    if (inputEventObserver == &RecordEvent) inputEventObserver = nullptr;
    if (actionEventObserver == &RecordAction) actionEventObserver = nullptr;
}

// Stage 3 is won by defeating the boss, not by finishing its waves.
bool Cleared(const DYStageScene& stage) {
    if (const auto* stage3 = dynamic_cast<const DYGameScene3*>(&stage)) return stage3->bossDefeated;
    return stage.waveManager.levelComplete;
}

// Compares only when a checkpoint sits exactly on this frame. At frame 120 the loop first passes
// over the checkpoint of frame 60, then the one of 120 is compared.
void Check(const DYStageScene& stage, std::uint32_t frame) {
    const auto& checkpoints = playback.replay.checkpoints;
    while (playback.nextCheckpoint < checkpoints.size() && checkpoints[playback.nextCheckpoint].frame < frame)
        ++playback.nextCheckpoint;
    if (playback.nextCheckpoint >= checkpoints.size() || checkpoints[playback.nextCheckpoint].frame != frame) return;
    const std::string diff = FirstDifference(checkpoints[playback.nextCheckpoint].state, CaptureReplayState(stage));
    if (!diff.empty() && playback.desync.empty()) {
        playback.desync = "replay desync at frame " + std::to_string(frame) + ": " + diff;
        // Stops here because the recorded input no longer fits the state of the game.
        playback.running = false;
    }
}

// Nine significant digits tell any two finite floats apart, so values differing in the last bit do
// not print alike; 0.1f reads 0.100000001.
std::string Pair(float a, float b) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.9g, %.9g)", a, b);
    return text;
}
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

} // namespace

// A scene that is neither of the other two counts as stage 1.
int StageNumber(const DYStageScene& stage) {
    if (dynamic_cast<const DYGameScene3*>(&stage)) return 3;
    if (dynamic_cast<const DYGameScene2*>(&stage)) return 2;
    return 1;
}

// Lists the level first, then its waypoint files sorted. It runs when a recording ends and again
// before a playback, so both lists are made by the same rule.
std::vector<DYReplayFileHash> StageFileHashes(int stage) {
    std::vector<DYReplayFileHash> files;
    const char* level = stage == 3 ? StageAssets::kLevel3 : stage == 2 ? StageAssets::kLevel2 : StageAssets::kLevel1;
    std::vector<std::string> paths{level};
    // The waypoint files its waves name, each once.
    std::vector<std::string> waypoints;
    std::int32_t waveCount = 0;
    try {
        for (const DYWave& wave : LoadLevelFile(level, waveCount))
            for (const DYEnemySet& set : wave.sets)
                if (!set.waypointPath.empty()) waypoints.push_back(set.waypointPath);
    } catch (const std::exception&) {
        // A broken level has said so where the stage loaded it; its own
        // hash is all a replay can hold of it.
    }
    std::sort(waypoints.begin(), waypoints.end());
    // unique drops only equal neighbours, so the sort has to come first.
    waypoints.erase(std::unique(waypoints.begin(), waypoints.end()), waypoints.end());
    paths.insert(paths.end(), waypoints.begin(), waypoints.end());
    for (const std::string& path : paths) {
        DYReplayFileHash f{path, 0};
        HashFile(path, f.hash);
        files.push_back(std::move(f));
    }
    return files;
}

DYReplayState CaptureReplayState(const DYStageScene& stage) {
    DYReplayState s;
    // The accessors below are reached through a non-const stage. Nothing here may change it, or
    // taking a checkpoint would itself alter the run.
    auto& scene = const_cast<DYStageScene&>(stage);
    const vec2 p = TransformOf(scene.player.id).position;
    s.playerX = p.x;
    s.playerY = p.y;
    s.health = scene.player.Health();
    s.shield = static_cast<std::int32_t>(scene.player.GetPolarity());
    s.score = ThisRun().score.points;
    s.multiplier = ThisRun().score.multiplier;
    s.random = GameRandStateHash();

    Hasher enemies;
    // Dead enemies are hashed too, so one that dies a frame early shows up as a difference.
    for (std::int32_t k = 0; k < scene.waveManager.armedCount; ++k) {
        DYEnemyBase& enemy = scene.waveManager.Enemy(k);
        enemies.Word(enemy.IsAlive() ? 1u : 0u);
        enemies.Float(TransformOf(enemy.id).position.x);
        enemies.Float(TransformOf(enemy.id).position.y);
        enemies.Float(enemy.Health());
    }
    if (auto* stage3 = dynamic_cast<DYGameScene3*>(&scene)) {
        enemies.Word(stage3->bossSpawned ? 1u : 0u);
        enemies.Float(TransformOf(stage3->boss.id).position.x);
        enemies.Float(TransformOf(stage3->boss.id).position.y);
        enemies.Float(stage3->boss.Health());
    }
    s.enemies = enemies.h;

    // Everything that moves: ships, bullets, missiles, power-ups, in pool order.
    Hasher world;
    auto& transforms = GetComponentPool<VNTransformComponent>();
    auto& physics = GetComponentPool<VNPhysicsComponent>();
    for (std::size_t i = 0; i < transforms.denseEntities.size(); ++i) {
        const std::uint32_t entity = transforms.denseEntities[i];
        const VNPhysicsComponent* body = physics.Get(entity);
        if (body == nullptr) continue;
        // The entity number and the pool's order count as well: the same positions held by
        // differently numbered entities give another hash.
        world.Word(entity);
        world.Float(transforms.dense[i].position.x);
        world.Float(transforms.dense[i].position.y);
        world.Float(body->velocity.x);
        world.Float(body->velocity.y);
    }
    s.world = world.h;
    return s;
}

std::string FirstDifference(const DYReplayState& a, const DYReplayState& b) {
    // Bit for bit: a replay that differs only in the sign of a zero has
    // still gone another way.
    auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
    // The order of the tests picks which difference is named: plain values first, since they can
    // be printed, and hashes last, since they tell only that something differs.
    if (!same(a.playerX, b.playerX) || !same(a.playerY, b.playerY))
        return "player position (recorded " + Pair(a.playerX, a.playerY) + ", replayed " + Pair(b.playerX, b.playerY) +
               ")";
    if (!same(a.health, b.health))
        return "player health (recorded " + Number(a.health) + ", replayed " + Number(b.health) + ")";
    if (a.shield != b.shield)
        return "shield polarity (recorded " + Number(a.shield) + ", replayed " + Number(b.shield) + ")";
    if (a.score != b.score)
        return "score (recorded " + Number(static_cast<double>(a.score)) + ", replayed " +
               Number(static_cast<double>(b.score)) + ")";
    if (a.multiplier != b.multiplier)
        return "multiplier (recorded " + Number(a.multiplier) + ", replayed " + Number(b.multiplier) + ")";
    if (a.random != b.random) return "random generator state";
    if (a.enemies != b.enemies) return "enemy positions or health";
    if (a.world != b.world) return "positions or velocities of moving things";
    return {};
}

// Answers with a seed in one of three cases: an armed playback takes over the clock and input, a
// playback already begun gives its seed again, and otherwise a new recording starts.
std::uint32_t ReplayStageBuilt(const DYStageScene& stage) {
    if (playback.armed) {
        playback.armed = false;
        // Comes before PlayFrame goes in, so the recorder's observers do not write during the
        // playback. The interrupted recording is not handed to the sink.
        StopRecording();
        playback.running = true;
        frameDeltaFilter = &PlayFrame;
        // playback is a global changed in place, so these pointers hold until StopReplayPlayback
        // withdraws them.
        SetPolledInputOverride(&playback.held);
        playActionsOverride = &playback.heldActions;
        if (StageNumber(stage) != playback.replay.stage) {
            playback.desync = "replay desync at frame 0: it is of stage " + std::to_string(playback.replay.stage) +
                              ", stage " + std::to_string(StageNumber(stage)) + " was built";
            // The hooks are already in; with running false, PlayFrame just passes the measured
            // time on.
            playback.running = false;
        }
        return playback.replay.seed;
    }
    // Whatever a playback leads to is no new run of the player's.
    if (playback.running || playback.played > 0) return playback.replay.seed;

    // A restart of the stage ends the recording of the run before it.
    if (recording.active) StopRecording();
    recording = {};
    recording.active = true;
    DYReplay& r = recording.replay;
    r.gameVersion = GameVersion();
    r.stage = static_cast<std::uint8_t>(StageNumber(stage));
    const DYRun& run = ThisRun();
    r.difficulty = static_cast<std::uint8_t>(run.difficulty);
    r.startScore = run.score.points;
    r.startMultiplier = static_cast<std::uint8_t>(run.score.multiplier);
    r.startChain = static_cast<std::uint8_t>(run.score.chainPolarity);
    // Both stored and returned to the stage, so a playback can hand out the same seed.
    r.seed = StageSeed();
    // The delta in force while the stage is built; the recorded frames begin with the next clock
    // tick.
    r.entryFrameDelta = frameDelta;
    r.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    // Room for 14,400 frames before the vector has to grow.
    r.frames.reserve(60 * 60 * 4);
    frameDeltaFilter = &RecordFrame;
    inputEventObserver = &RecordEvent;
    actionEventObserver = &RecordAction;
    return r.seed;
}

void ReplayStageUpdate(const DYStageScene& stage) {
    if (recording.active) {
        const auto frame = static_cast<std::uint32_t>(recording.replay.frames.size());
        if (frame == 0) return;
        const std::uint32_t index = frame - 1;
        // Frame 0 is left out. With 61 frames pushed the index is 60 and a checkpoint is due; a
        // second update in the same frame finds checkedFrame at 60 and adds none.
        if (index > 0 && index % kReplayCheckpointFrames == 0 && index != recording.checkedFrame) {
            recording.checkedFrame = index;
            recording.replay.checkpoints.push_back({index, CaptureReplayState(stage)});
        }
        return;
    }
    if (playback.running && playback.played > 0) {
        const std::uint32_t index = playback.played - 1;
        // The same test as in recording, so the state is compared at the frames where it was
        // taken. During a hold played stands still, and checkedFrame keeps the frame from being
        // compared twice.
        if (index > 0 && index % kReplayCheckpointFrames == 0 && index != playback.checkedFrame) {
            playback.checkedFrame = index;
            Check(stage, index);
        }
    }
}

void ReplayStageLeft(const DYStageScene& stage) {
    // Leaving a played-back stage only closes the playback; nothing reaches the sink.
    if (playback.running || playback.played > 0) {
        if (playback.running) FinishReplayPlayback(stage);
        return;
    }
    if (!recording.active) return;
    DYReplay& r = recording.replay;
    // Numbered one past the last frame index: a run of 130 frames has checkpoints at 60, 120 and
    // 130. The check in each update stops at index 129, so this one is left to
    // FinishReplayPlayback.
    r.checkpoints.push_back({static_cast<std::uint32_t>(r.frames.size()), CaptureReplayState(stage)});
    r.cleared = Cleared(stage);
    // Hashed once the stage is over, so play reads its files in its own order.
    r.files = StageFileHashes(r.stage);
    r.score = ThisRun().score.points;
    // Comes before the hand-over, so no observer writes into a replay that has been moved from.
    StopRecording();
    if (sink && !r.frames.empty()) sink(std::move(r));
    recording = {};
}

void SetReplaySink(DYReplaySink s) { sink = std::move(s); }

// Files are compared both ways by path, first those recorded and then those present now, so a
// missing, a changed or an added file refuses the replay. Until all of them pass, neither the
// playback nor the run is touched. The clock and input hooks go in later, when the stage is built.
bool StartReplayPlayback(const DYReplay& replay, std::string& why) {
    const std::vector<DYReplayFileHash> now = StageFileHashes(replay.stage);
    for (const DYReplayFileHash& recorded : replay.files) {
        const auto it =
            std::find_if(now.begin(), now.end(), [&](const DYReplayFileHash& f) { return f.path == recorded.path; });
        if (it == now.end()) {
            why = "made with other level files: " + recorded.path + " is not in this game";
            return false;
        }
        if (it->hash != recorded.hash) {
            why = "made with other level files: " + recorded.path + " differs from the one it was recorded with";
            return false;
        }
    }
    for (const DYReplayFileHash& f : now) {
        const bool known = std::any_of(replay.files.begin(), replay.files.end(),
                                       [&](const DYReplayFileHash& r) { return r.path == f.path; });
        if (!known) {
            why = "made with other level files: " + f.path + " was not there when it was recorded";
            return false;
        }
    }
    playback = {};
    playback.replay = replay;
    playback.armed = true;
    // The run as the stage began: its difficulty and the score it carried in.
    BeginRun(static_cast<DYDifficulty>(replay.difficulty), false);
    // Written after BeginRun, so the carried-in score is what the stage starts from.
    DYScore& score = ThisRun().score;
    score.points = replay.startScore;
    score.multiplier = replay.startMultiplier;
    score.chainPolarity = static_cast<Polarity>(replay.startChain);
    return true;
}

bool ReplayPlaybackRunning() { return playback.armed || playback.running; }
// When a replay of 300 frames has run out, ReplayPlaybackRunning is false but this is still true,
// since played stays at 300.
bool ReplayPlaybackActive() { return playback.armed || playback.running || playback.played > 0; }
std::uint32_t ReplayFramesPlayed() { return playback.played; }
const std::string& ReplayDesync() { return playback.desync; }

// Acts only while running is set, so it must come before the clock tick that finds no frame left.
// A playback left midway is not compared: 200 frames played do not meet an end checkpoint at 300.
void FinishReplayPlayback(const DYStageScene& stage) {
    if (!playback.running) return;
    if (playback.desync.empty() && !playback.replay.checkpoints.empty()) {
        const DYReplayCheckpoint& end = playback.replay.checkpoints.back();
        if (end.frame == playback.played) {
            const std::string diff = FirstDifference(end.state, CaptureReplayState(stage));
            if (!diff.empty()) playback.desync = "replay desync at frame " + std::to_string(end.frame) + ": " + diff;
        }
    }
    playback.running = false;
}

void DeliverReplayEvents() {
    if (playback.hold || playback.played == 0 || playback.played > playback.replay.frames.size()) return;
    // A copy: a handler may end the playback while it runs.
    const std::vector<DYReplayEvent> events = playback.replay.frames[playback.played - 1].events;
    for (const DYReplayEvent& e : events) {
        // Focus and pad slots are tested before the ranges, since whatever remains after the
        // actions is taken as a raw key.
        if (e.slot == kReplayFocusSlot) {
            if (auto focus = VNWindow::focusCallback) focus(VNWindow::window, e.action);
        } else if (e.slot == kReplayPadSlot) {
            if (auto pads = VNGamepadInput::connectionCallback) pads(0, e.action == 1);
        } else if (e.slot < kReplayActionSlots) {
            // The copied pointer keeps the handler alive should OnAction replace it.
            const std::shared_ptr<VNInputHandler> current = inputHandler;
            if (auto* handler = dynamic_cast<DYActionInputHandler*>(current.get()))
                handler->OnAction(static_cast<DYAction>(e.slot), e.action);
        } else {
            const int key = kReplayRawKeys[static_cast<std::size_t>(e.slot - kReplayActionSlots)];
            // Set before the dispatch, so a handler reading the polled keys sees the new state; a
            // repeat counts as held.
            playback.held.keys[static_cast<std::size_t>(key)] = e.action != GLFW_RELEASE;
            DispatchKey(VNWindow::window, key, 0, e.action, 0);
        }
    }
}

// Held with played at 50, the playback later goes on with frame index 50, so no recorded frame is
// lost.
void HoldReplayPlayback(bool held) { playback.hold = held; }

// Withdraws the pointers into playback before resetting it. The desync text goes with the rest, so
// it has to be read before this call.
void StopReplayPlayback() {
    if (frameDeltaFilter == &PlayFrame) frameDeltaFilter = nullptr;
    SetPolledInputOverride(nullptr);
    playActionsOverride = nullptr;
    playback = {};
}

} // namespace DY
