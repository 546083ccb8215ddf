// A headless play harness for tests and benchmarks: the gameplay of a stage
// (player, wave director on a level file, collision layers and handlers, hit
// flashes) run in the frame loop's order at a fixed time step, with the
// polled keys scripted and no window, GL context or sound device needed.
//
//     DYPlayHarness h("resources/Levels/Level01.json");
//     h.keys.keys[GLFW_KEY_SPACE] = true;        // held from now on
//     h.script = [](DYPlayHarness& h) { ... };   // or decide per frame
//     int frames = h.RunUntil([&] { return h.PlayerDead(); }, 60 * 600);
//
// The harness owns the engine's process-wide state while it lives:
// constructing one resets it (pools, ids, collision table, clock) and starts
// the audio system on its silent output; destroying it resets it again and
// shuts audio down. One harness at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/input.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/player.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/stages/wave_manager.hpp"

namespace DYTest {

// Where a frame's CPU time goes, section by section (thread CPU time), and
// optionally how many heap allocations each section made.
struct DYFrameProfile {
    enum Section { Physics, Waves, Player, HitPulse, Collision, Transforms, Audio, Trails, Signals, kSectionCount };
    static const char* Name(int section);
    double seconds[kSectionCount] = {};
    long long allocations[kSectionCount] = {};
    long long (*allocationCounter)() = nullptr; // total allocations so far, if counted
};

// What a stage scene does around the gameplay objects, minus drawing.
class DYPlayHarness {
public:
    // levelPath empty: no wave director is built (player-only tests).
    explicit DYPlayHarness(const std::string& levelPath = "");
    ~DYPlayHarness();
    DYPlayHarness(const DYPlayHarness&) = delete;
    DYPlayHarness& operator=(const DYPlayHarness&) = delete;

    // The stage's Init: player reset, power-ups put back, wave 0 armed, the
    // spawner hooked up.
    void Init();

    // One frame, in the frame loop's order: physics, the scene's update (wave
    // director, player, afterPlayer, hit flashes), collision, transforms,
    // audio, trails, and the renderer's consumption of one-shot particle
    // signals.
    void Step();
    // Steps until stop() is true after a frame or maxFrames have run;
    // returns the number of frames run.
    std::int64_t RunUntil(const std::function<bool()>& stop, std::int64_t maxFrames);
    std::int64_t RunFrames(std::int64_t n);

    bool PlayerDead() const;
    bool LevelComplete() const;
    float Seconds() const { return static_cast<float>(frame) * dt; }

    DY::DYPlayer& Player() { return *player; }
    DY::DYWaveManager& Waves() { return *waveManager; }
    bool HasWaves() const { return waveManager != nullptr; }

    // Keys the player polls this frame; edit between frames or in script.
    VOREN::VNPolledInput keys;
    // Runs before every frame (scripted play).
    std::function<void(DYPlayHarness&)> script;
    // Runs in the scene's update right after the player, with the frame's
    // dt: what a stage updates there (the boss). The power-ups' bounce box
    // runs after it, as in a stage.
    std::function<void(float)> afterPlayer;
    // Also run the wave director (a test may drive enemies by hand).
    bool runWaves = true;
    // Also run the audio system's per-frame update (a benchmark of the
    // gameplay alone leaves it to itself).
    bool runAudio = true;

    // When set, Step adds each section's CPU time (and allocations) to it.
    DYFrameProfile* profile = nullptr;

    float dt = 0.016666668f; // the loop's clamped step, 1/60 s
    std::int64_t frame = 0;

    std::unique_ptr<DY::DYPlayer> player;
    std::unique_ptr<DY::DYPowerUpSpawner> powerUpSpawner;
    std::unique_ptr<DY::DYWaveManager> waveManager;
    DY::DYHitPulseUpdateSystem hitPulseSystem;
};

// The audio system on the silent output (sounds start, play and end with
// nothing to hear), unless it runs already.
void StartSilentAudio();

} // namespace DYTest
