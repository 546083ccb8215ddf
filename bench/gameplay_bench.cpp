// CPU time and heap allocations of one frame of gameplay at peak load: the
// densest wave of Level03 with every enemy firing, and the player firing all
// three guns at spread level 5 with three homing missiles; and the boss fight
// with the boss in its last phase, 50 missiles out and the black hole open.
// The frame is the headless harness's (physics, wave director or boss,
// enemies, player, guns, hit flashes, collision, transforms, trails); sound
// is updated outside it.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "game/gameplay/boss.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "support/play_harness.hpp"
#include "support/sound_sandbox.hpp"

// Every allocation of the program is counted; the benchmark reads the count
// around each measured frame.
namespace {
std::atomic<long long> allocationCount{0};
}

// GCC cannot see that each delete below matches the malloc of a new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// Matching deletes for the news above (std::free for every form).
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace DY;
using namespace DYTest;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::int32_t DensestWave(const DYWaveManager& w) {
    std::int32_t best = 0, most = -1;
    for (std::size_t i = 0; i < w.waves.size(); ++i) {
        std::int32_t n = 0;
        for (const DYEnemySet& s : w.waves[i].sets) n += static_cast<std::int32_t>(s.enemies.size());
        if (n > most) {
            most = n;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

// Puts the harness into the peak-load fight and keeps it there.
void Hold(DYPlayHarness& h) {
    DYWaveManager& w = h.Waves();
    if (w.phase == Fight) w.timer = 0.0; // the fight never times out
    for (std::int32_t k = 0; k < w.armedCount; ++k) {
        // Enemies take the hits (bullets retire) but never die.
        Part<DYHealthComponent>(w.Enemy(k).id).invulnerableTime = 1000.0f;
    }
    DYPlayer& p = h.Player();
    p.invincible = true;
    p.Inventory().spreadLevel = 5;
    p.Inventory().homingCount = 3;
    p.Inventory().radialFlag = true; // Q fires a new radial burst whenever the gun is idle
    h.keys.keys[GLFW_KEY_SPACE] = true;
    h.keys.keys[GLFW_KEY_Q] = true;
    // Sweep up and down so the fans cross the whole wave.
    const float y = p.Position().y;
    h.keys.keys[GLFW_KEY_UP] = (h.frame / 90) % 2 == 0 && y < 0.8f;
    h.keys.keys[GLFW_KEY_DOWN] = (h.frame / 90) % 2 == 1 && y > -0.8f;
}

// Measures the harness's frames one by one (CPU time and allocations), then
// profiles a further stretch section by section, and reports both.
void MeasureFrames(benchmark::State& state, DYPlayHarness& h) {
    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 16);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long a0 = allocationCount.load(std::memory_order_relaxed);
        const double t0 = ThreadSeconds();
        h.Step();
        const double t1 = ThreadSeconds();
        allocations += allocationCount.load(std::memory_order_relaxed) - a0;
        state.SetIterationTime(t1 - t0);
        if (frameMicros.size() < frameMicros.capacity()) frameMicros.push_back((t1 - t0) * 1e6);
        ++frames;
        VOREN::audioSystem.Update(h.dt);
    }

    // Then the same frames section by section: where the time and the
    // allocations go.
    DYFrameProfile profile;
    profile.allocationCounter = [] { return allocationCount.load(std::memory_order_relaxed); };
    h.profile = &profile;
    constexpr int kProfiledFrames = 600;
    for (int f = 0; f < kProfiledFrames; ++f) {
        h.Step();
        VOREN::audioSystem.Update(h.dt);
    }
    h.profile = nullptr;
    for (int section = 0; section < DYFrameProfile::kSectionCount; ++section) {
        if (section == DYFrameProfile::Audio) continue; // not run by this benchmark's frames
        const std::string name = DYFrameProfile::Name(section);
        state.counters[name + "_us"] = profile.seconds[section] * 1e6 / kProfiledFrames;
        state.counters[name + "_allocs"] = static_cast<double>(profile.allocations[section]) / kProfiledFrames;
    }

    std::sort(frameMicros.begin(), frameMicros.end());
    auto at = [&](double q) {
        return frameMicros[static_cast<std::size_t>(q * static_cast<double>(frameMicros.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1LL));
}

int PlayerBulletsInFlight(DYPlayer& p) {
    return p.gun.BulletsInUse() + p.spreadGun.BulletsInUse() + p.radialGun.BulletsInUse();
}

int MissilesInFlight(DYPlayer& p) {
    int missiles = 0;
    for (std::int32_t i = 0; i < p.missileLauncher.missileCount; ++i)
        missiles += p.missileLauncher.Missile(i).inUse ? 1 : 0;
    return missiles;
}

void BM_GameplayPeakFrame(benchmark::State& state) {
    if (chdir(DYADRA_BUILD_DIR) != 0) {
        state.SkipWithError("cannot enter the build folder");
        return;
    }
    DYSoundSandbox sounds;
    DYPlayHarness h("resources/Levels/Level03.json");
    h.runAudio = false;
    DYWaveManager& w = h.Waves();
    w.StartWave(DensestWave(w));
    w.phase = BeforeEntry;
    w.timer = 0.0;
    h.script = Hold;
    h.RunUntil([&] { return w.phase == Fight; }, 60 * 30);
    h.RunFrames(60 * 5); // pools in their steady state

    MeasureFrames(state, h);

    int enemyBullets = 0;
    for (std::int32_t k = 0; k < w.armedCount; ++k) enemyBullets += w.Enemy(k).gun.BulletsInUse();
    state.counters["enemies"] = w.armedCount;
    state.counters["enemy_bullets"] = enemyBullets;
    state.counters["player_bullets"] = PlayerBulletsInFlight(h.Player());
    state.counters["missiles"] = MissilesInFlight(h.Player());
}

// The boss fight at its busiest: the boss in its last phase with all three
// guns firing, the player firing every gun at spread level 5 and launching a
// missile every frame (the pool of 50 stays full as hits free missiles),
// and the black hole open and held where the boss's fire crosses it.
void BM_BossFightFrame(benchmark::State& state) {
    if (chdir(DYADRA_BUILD_DIR) != 0) {
        state.SkipWithError("cannot enter the build folder");
        return;
    }
    DYSoundSandbox sounds;
    DYPlayHarness h;
    h.runAudio = false;
    DYEnemyBoss boss;
    boss.SetBaseY(0.0f);
    boss.Spawn();
    h.afterPlayer = [&](float dt) {
        if (boss.IsAlive()) boss.Update(dt);
    };

    DYPlayer& p = h.Player();
    TransformOf(p.id).SetPosition(-1.75f, -0.9f, 0.0f);
    DYBlackHole& hole = p.blackHole;
    TransformOf(hole.id).SetPosition(-0.6f, 0.6f, 0.0f);
    PhysicsOf(hole.id).velocity = VOREN::vec2(0.0f, 0.0f);
    hole.SetActive(true);
    hole.Component().opened = true;

    long long missileFrames = 0, missileSum = 0;
    h.script = [&](DYPlayHarness& h) {
        boss.SetHealth(400.0f); // phase 2, and it never dies
        hole.holdTime = 4.0f;   // held open
        p.invincible = true;
        p.Inventory().spreadLevel = 5;
        p.Inventory().homingCount = 120; // a launch every frame (1/120 s runs out within one)
        p.Inventory().radialFlag = true;
        h.keys.keys[GLFW_KEY_SPACE] = true;
        h.keys.keys[GLFW_KEY_Q] = true;
        missileSum += MissilesInFlight(p);
        ++missileFrames;
    };
    h.RunFrames(60 * 5); // grown, phase 2 under way, pools in their steady state
    missileFrames = missileSum = 0;

    MeasureFrames(state, h);

    state.counters["boss_phase"] = boss.attackPhase;
    state.counters["boss_bullets"] =
        boss.gun.BulletsInUse() + boss.lowerGun.BulletsInUse() + boss.upperGun.BulletsInUse();
    state.counters["player_bullets"] = PlayerBulletsInFlight(p);
    state.counters["missiles_mean"] =
        static_cast<double>(missileSum) / static_cast<double>(std::max(missileFrames, 1LL));
    state.counters["hole_scale"] = TransformOf(hole.id).scale.x;
    h.afterPlayer = nullptr;
    h.script = nullptr;
}

BENCHMARK(BM_GameplayPeakFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossFightFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
