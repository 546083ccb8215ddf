// The headless play harness: a stage's gameplay without its drawing.
#include "support/play_harness.hpp"

#include <time.h>

#include "engine/audio/audio_system.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/ecs.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/trail.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "support/engine_state.hpp"

using namespace VOREN;
using namespace DY;

namespace DYTest {

// Runs a stage's gameplay frame by frame with scripted keys and silent audio. The constructor
// resets the engine, starts audio and registers collisions, then builds the player, the spawner
// and an optional wave director, and Init arms wave 0. Step alone advances a frame; RunUntil and
// RunFrames loop over it. The engine pools, the audio system and the input override are
// process-wide, so the destructor has to hand them back.
void StartSilentAudio() {
    if (audioSystem.system.IsInitialised()) return;
    audioSystem.options = {};
    audioSystem.options.output = VNAudioOutput::Silent;
    audioSystem.Init();
}

DYPlayHarness::DYPlayHarness(const std::string& levelPath) {
    // The engine as the program starts it (empty pools and ids, an empty
    // layer table), then what a stage's Load does, so nothing depends on
    // earlier tests.
    VOREN::testing::ResetEngineState();
    StartSilentAudio();
    RegisterGameplayCollisions();

    player = std::make_unique<DYPlayer>();
    // The spawner is built from the player's entity id, so the player has to exist first.
    powerUpSpawner = std::make_unique<DYPowerUpSpawner>(player->id);
    if (!levelPath.empty()) {
        waveManager = std::make_unique<DYWaveManager>();
        waveManager->LoadLevel(levelPath);
    }
    SetPolledInputOverride(&keys);
    Init();
}

DYPlayHarness::~DYPlayHarness() {
    // The override points at the member keys, so it must be dropped before the harness goes.
    SetPolledInputOverride(nullptr);
    // Released by hand because members are otherwise destroyed after this body, when the engine
    // state has already been reset.
    waveManager.reset();
    powerUpSpawner.reset();
    player.reset();
    VOREN::testing::ResetEngineState();
    audioSystem.Shutdown();
}

void DYPlayHarness::Init() {
    player->Reset();
    powerUpSpawner->Reset();
    TransformOf(player->id).SetPosition(-1.5f, 0.0f, 0.0f);
    if (waveManager) {
        DYWaveManager& w = *waveManager;
        w.ClearWave();
        w.timer = 0.0;
        w.phase = BeforeEntry;
        w.currentWave = 0;
        w.levelComplete = false;
        w.waveIncoming = true;
        w.StartWave(0);
        // The enemies get a non-owning pointer, so the spawner has to outlive their use of it.
        for (std::int32_t k = 0; k < w.poolSize; ++k) w.Enemy(k).powerUpSpawner = powerUpSpawner.get();
    }
    frame = 0;
}

const char* DYFrameProfile::Name(int section) {
    static const char* const names[kSectionCount] = {"physics",    "waves", "player", "hit_pulse", "collision",
                                                     "transforms", "audio", "trails", "signals"};
    return section >= 0 && section < kSectionCount ? names[section] : "?";
}

namespace {

double ThreadSeconds() {
    timespec t{};
    // Counts this thread's CPU time only, so sleeping and other threads add nothing; 2 s and
    // 500000000 ns give 2.5.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs one section of the frame, charging it to the profile if there is one.
template <typename F>
void Section(DYFrameProfile* profile, DYFrameProfile::Section section, F&& f) {
    if (profile == nullptr) {
        f();
        return;
    }
    // The allocation counter is read outside the timed span at both ends, so its own cost isn't
    // charged to the section.
    const long long a0 = profile->allocationCounter ? profile->allocationCounter() : 0;
    const double t0 = ThreadSeconds();
    f();
    profile->seconds[section] += ThreadSeconds() - t0;
    if (profile->allocationCounter) profile->allocations[section] += profile->allocationCounter() - a0;
}

} // namespace

void DYPlayHarness::Step() {
    if (script) script(*this);
    // Installed again each frame because other code may have replaced it; a ScopedPolledInput, for
    // one, leaves it null.
    SetPolledInputOverride(&keys);
    using P = DYFrameProfile;

    Section(profile, P::Physics, [&] { physicsSystem.Update(dt); });

    // The stage's update, as far as gameplay goes.
    Section(profile, P::Waves, [&] {
        if (waveManager && runWaves && !waveManager->levelComplete) waveManager->Update(dt);
    });
    Section(profile, P::Player, [&] {
        player->Update(dt);
        if (afterPlayer) afterPlayer(dt);
        powerUpSpawner->UpdatePowerUps();
    });
    Section(profile, P::HitPulse, [&] { hitPulseSystem.Update(dt); });

    Section(profile, P::Collision, [&] { collisionSystem.Update(dt); });
    Section(profile, P::Transforms, [&] { transformSystem.Update(dt); });
    Section(profile, P::Audio, [&] {
        if (runAudio) audioSystem.Update(dt);
    });
    Section(profile, P::Trails, [&] { trailSystem.Update(dt); });

    // The renderer hands a one-shot signal to its particle batch once and
    // then idles it.
    Section(profile, P::Signals, [&] {
        // Nothing draws here, so without this step a one-shot signal would stay raised; other
        // signal values are left alone.
        for (auto& s : GetComponentPool<VNComputeEmitterSignalerComponent>().dense)
            if (s.signal == EmitOnce) s.signal = EmitterIdle;
    });

    ++frame;
}

std::int64_t DYPlayHarness::RunUntil(const std::function<bool()>& stop, std::int64_t maxFrames) {
    std::int64_t n = 0;
    // stop is tested after a frame, so a positive maxFrames runs at least one and zero runs none.
    while (n < maxFrames) {
        Step();
        ++n;
        if (stop()) break;
    }
    return n;
}

std::int64_t DYPlayHarness::RunFrames(std::int64_t n) {
    return RunUntil([] { return false; }, n);
}

bool DYPlayHarness::PlayerDead() const { return player->Health() <= 0.0f; }
bool DYPlayHarness::LevelComplete() const { return waveManager && waveManager->levelComplete; }

} // namespace DYTest
