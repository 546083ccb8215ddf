// Whole runs of stage 1 through the headless harness: a player who does
// nothing dies, one who fires and answers incoming fire with the right
// polarity lasts markedly longer.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/bullet.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "support/play_harness.hpp"
#include "support/sound_sandbox.hpp"

using namespace DY;
using namespace DYTest;

namespace {

constexpr std::int64_t kTenMinutes = 60 * 60 * 10;
const char* kLevel01 = "resources/Levels/Level01.json";

// Polarity of the nearest live enemy bullet heading for the player, or -1.
int IncomingPolarity(DYPlayHarness& h) {
    const VOREN::vec2 p = h.Player().Position();
    float best = 0.35f * 0.35f;
    int polarity = -1;
    DYWaveManager& w = h.Waves();
    for (std::int32_t k = 0; k < w.armedCount; ++k) {
        DYGun& gun = w.Enemy(k).gun;
        for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
            const DYBullet& b = gun.Bullet(i);
            if (!b.inUse || !b.BulletComponent()->active) continue;
            const VOREN::vec2 d = TransformOf(b.id).position - p;
            const float dist2 = d.x * d.x + d.y * d.y;
            if (dist2 < best) {
                best = dist2;
                polarity = Part<DYPolarityComponent>(b.id).polarity;
            }
        }
    }
    return polarity;
}

} // namespace

TEST(PlayRun, Level01WithoutInputEndsWithThePlayerDead) {
    DYSoundSandbox sounds;
    DYPlayHarness h(kLevel01);
    const std::int64_t frames = h.RunUntil([&] { return h.PlayerDead() || h.LevelComplete(); }, kTenMinutes);
    std::printf("Level01, no input: %s after %.1f s (%lld frames)\n", h.PlayerDead() ? "dead" : "alive", h.Seconds(),
                static_cast<long long>(frames));
    EXPECT_TRUE(h.PlayerDead());
    EXPECT_FALSE(h.LevelComplete());
}

TEST(PlayRun, FiringAndMatchingIncomingFireLastsMarkedlyLonger) {
    DYSoundSandbox sounds;
    double idleSeconds = 0.0;
    {
        DYPlayHarness idle(kLevel01);
        idle.RunUntil([&] { return idle.PlayerDead() || idle.LevelComplete(); }, kTenMinutes);
        idleSeconds = idle.Seconds();
    }

    DYPlayHarness h(kLevel01);
    h.keys.keys[GLFW_KEY_SPACE] = true;
    h.script = [](DYPlayHarness& h) {
        // Press E only when the nearest incoming bullet is of the other
        // polarity, and let go so the next press counts.
        const int incoming = IncomingPolarity(h);
        h.keys.keys[GLFW_KEY_E] = incoming >= 0 && incoming != h.Player().GetPolarity();
    };
    h.RunUntil([&] { return h.PlayerDead() || h.LevelComplete(); }, kTenMinutes);
    std::printf(
        "Level01, Space held and polarity matched: %s after %.1f s, health %.0f (no input: dead after %.1f s)\n",
        h.PlayerDead() ? "dead" : (h.LevelComplete() ? "stage cleared" : "alive"), h.Seconds(), h.Player().Health(),
        idleSeconds);
    EXPECT_GT(h.Seconds(), 2.0 * idleSeconds);
}
