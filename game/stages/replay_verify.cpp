// The headless replay check.
#include "game/stages/replay_verify.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/render/trail.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/replay_session.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Drives recorded stages through the ordinary RunFrame loop, with the platform hooks swapped so
// that time is a counter and events come from the replay session. VerifyReplay for one stage
// starts the session, steps frames until it stops or runs out, and turns the outcome into one
// verdict line. The overload for a whole game chains those verdicts and shifts their frame
// numbers, and VerifyReplayCommand turns the result into an exit status. Clock, hooks, scene
// manager and session are globals, so checks must run one after another and each must clean up
// before the next.
double headlessNow = 0.0;
double ReadHeadlessClock() { return headlessNow; }
void PollReplayEvents() { DeliverReplayEvents(); }

} // namespace

std::uint64_t ReplayChecksum(const DYReplay& replay) {
    if (replay.checkpoints.empty()) return 0;
    const DYReplayState& s = replay.checkpoints.back().state;
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
    };
    // Fields go in one at a time so that padding between struct members never reaches the hash.
    // Their order and byte widths are part of the result: changing either changes the printed
    // checksums.
    mix(&s.playerX, 4);
    mix(&s.playerY, 4);
    mix(&s.health, 4);
    mix(&s.shield, 4);
    mix(&s.score, 8);
    mix(&s.multiplier, 4);
    mix(&s.random, 8);
    mix(&s.enemies, 8);
    mix(&s.world, 8);
    return h;
}

std::uint64_t ReplayChecksum(const DYReplayRecord& record) {
    // A record of one stage gives that stage's own checksum, so it matches what the single-stage
    // check prints.
    if (record.stages.size() == 1) return ReplayChecksum(record.stages[0]);
    std::uint64_t h = 1469598103934665603ull;
    for (const DYReplay& stage : record.stages) {
        const std::uint64_t c = ReplayChecksum(stage);
        for (int i = 0; i < 8; ++i) {
            h ^= (c >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

DYReplayVerdict VerifyReplay(const DYReplay& replay) {
    DYReplayVerdict verdict;
    std::string why;
    // Refused before any hook or clock is touched, so this return has nothing to put back.
    if (!StartReplayPlayback(replay, why)) {
        verdict.line = "replay cannot be played: " + why;
        return verdict;
    }
    const VNPlatformHooks hooks = platformHooks;
    platformHooks.readClock = &ReadHeadlessClock;
    platformHooks.pollEvents = &PollReplayEvents;
    platformHooks.clearFrame = nullptr;
    platformHooks.presentFrame = nullptr;
    // Both times go back to zero together; otherwise the next stage of a game would begin on the
    // time the last one reached.
    headlessNow = 0.0;
    lastFrameTime = 0.0f;
    frameDelta = replay.entryFrameDelta;

    SceneFlow::ToStage(replay.stage); // a replay read from a file is of stage 1, 2 or 3
    // The clock the stage sees is the recorded one; this one only moves.
    while (ReplayPlaybackRunning() && ReplayFramesPlayed() < replay.frames.size()) {
        headlessNow += 1.0 / 60.0;
        RunFrame();
    }
    verdict.frames = ReplayFramesPlayed();
    // The final comparison needs a live stage. If the scene is no longer one, say after 500 of 600
    // frames with no desync noted, the line reports the early exit instead.
    if (auto* stage = dynamic_cast<DYStageScene*>(VNSceneManager::currentScene.get())) FinishReplayPlayback(*stage);
    else if (ReplayDesync().empty() && verdict.frames < replay.frames.size())
        verdict.line = "replay desync at frame " + std::to_string(verdict.frames) + ": the stage was left early";

    if (verdict.line.empty() && !ReplayDesync().empty()) verdict.line = ReplayDesync();
    // An empty line is the mark of success here: whatever failed above has already written its
    // text.
    if (verdict.line.empty()) {
        verdict.ok = true;
        char text[96];
        // The longest text is 10 + 10 + 1 + 20 + 1 + 16 = 58 characters, so 96 leaves room.
        std::snprintf(text, sizeof text, "replay ok %u %" PRId64 " %016" PRIx64, verdict.frames, replay.score,
                      ReplayChecksum(replay));
        verdict.line = text;
    }
    // Left as a scene change leaves it: the next stage of a game starts on
    // an empty entity store, as it did when it was played.
    VNSceneManager::DestroyCurrentScene();
    VNSceneManager::currentSceneID = NoSceneID;
    ResetEntityStore();
    collisionSystem.ResetLayerPositions();
    StopReplayPlayback();
    platformHooks = hooks;
    return verdict;
}

DYReplayVerdict VerifyReplay(const DYReplayRecord& record) {
    DYReplayVerdict verdict;
    if (record.stages.empty()) {
        verdict.line = "replay cannot be played: it holds no stage";
        return verdict;
    }
    // Handed on whole, so its messages carry no stage suffix.
    if (record.stages.size() == 1) return VerifyReplay(record.stages[0]);
    std::uint32_t before = 0;
    for (const DYReplay& stage : record.stages) {
        DYReplayVerdict one = VerifyReplay(stage);
        if (!one.ok) {
            const std::string prefix = "replay desync at frame ";
            if (one.line.rfind(prefix, 0) == 0) {
                // "at frame N: what" becomes "at frame before+N: what in stage s (its frame N)".
                const std::size_t colon = one.line.find(':', prefix.size());
                const std::string local = one.line.substr(prefix.size(), colon - prefix.size());
                const std::uint32_t n = static_cast<std::uint32_t>(std::strtoul(local.c_str(), nullptr, 10));
                // With 1200 frames before it, "frame 50: x" in stage 2 becomes "frame 1250: x in
                // stage 2 (its frame 50)". The text after the colon keeps its own leading space.
                one.line = prefix + std::to_string(before + n) + ":" + one.line.substr(colon + 1) + " in stage " +
                           std::to_string(stage.stage) + " (its frame " + local + ")";
            } else {
                one.line += " (stage " + std::to_string(stage.stage) + " of the game)";
            }
            one.frames += before;
            return one;
        }
        // Reached only by a stage that matched, so the offset counts frames really played.
        before += one.frames;
    }
    verdict.ok = true;
    verdict.frames = before;
    char text[96];
    std::snprintf(text, sizeof text, "replay ok %u %" PRId64 " %016" PRIx64, verdict.frames, record.Score(),
                  ReplayChecksum(record));
    verdict.line = text;
    return verdict;
}

int VerifyReplayCommand(const std::string& path) {
    const DYReplayDecoded read = ReadReplayFile(path);
    if (!read.record) {
        std::printf("replay unreadable: %s\n", read.error.c_str());
        return 2;
    }
    audioSystem.options = {};
    // Chosen before Init, which starts the audio with these options.
    audioSystem.options.output = VNAudioOutput::Silent;
    audioSystem.Init();
    engineSystems.audio = &audioSystem;
    engineSystems.trails = &trailSystem;
    const DYReplayVerdict verdict = VerifyReplay(*read.record);
    std::printf("%s\n", verdict.line.c_str());
    audioSystem.Shutdown();
    if (verdict.ok) return 0;
    // The status is read from the wording, so each desync message must keep this prefix, including
    // those rewritten for a whole game.
    return verdict.line.rfind("replay desync", 0) == 0 ? 1 : 2;
}

} // namespace DY
