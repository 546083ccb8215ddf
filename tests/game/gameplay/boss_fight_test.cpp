// The boss fight through the headless harness: the boss alone against a
// scripted player who holds Space and answers incoming fire by switching to
// its polarity, as stage 3 runs it after the last wave.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "game/gameplay/boss.hpp"
#include "game/gameplay/bullet.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "support/play_harness.hpp"
#include "support/sound_sandbox.hpp"

using namespace DY;
using namespace DYTest;

namespace {

constexpr std::int64_t kFiveMinutes = 60 * 60 * 5;

// Polarity of the nearest live boss bullet within reach of the player, or -1.
int IncomingPolarity(DYPlayHarness& h, DYEnemyBoss& boss) {
    const VOREN::vec2 p = h.Player().Position();
    float best = 0.35f * 0.35f;
    int polarity = -1;
    for (DYGun* gun : {&boss.gun, &boss.lowerGun, &boss.upperGun}) {
        for (std::int32_t i = 0; i < gun->bulletCount; ++i) {
            const DYBullet& b = gun->Bullet(i);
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

struct FightResult {
    double seconds;
    bool bossDead;
    float playerHealth;
    double phaseStart[3];
};

FightResult RunBossFight() {
    DYPlayHarness h;
    auto boss = std::make_unique<DYEnemyBoss>();
    boss->SetBaseY(0.0f);
    boss->Spawn();
    FightResult r{0.0, false, 0.0f, {0.0, -1.0, -1.0}};
    h.afterPlayer = [&](float dt) {
        if (!boss->IsAlive()) return;
        boss->Update(dt);
        const int phase = boss->attackPhase;
        if (boss->Health() > 0.0f && r.phaseStart[phase] < 0.0) r.phaseStart[phase] = h.Seconds();
    };
    h.keys.keys[GLFW_KEY_SPACE] = true;
    h.script = [&](DYPlayHarness& h) {
        const int incoming = IncomingPolarity(h, *boss);
        h.keys.keys[GLFW_KEY_E] = incoming >= 0 && incoming != h.Player().GetPolarity();
    };
    h.RunUntil([&] { return !boss->IsAlive() || h.PlayerDead(); }, kFiveMinutes);
    r.seconds = h.Seconds();
    r.bossDead = !boss->IsAlive();
    r.playerHealth = h.Player().Health();
    h.afterPlayer = nullptr;
    h.script = nullptr;
    boss.reset();
    return r;
}

} // namespace

TEST(BossFight, AScriptedPlayerBeatsTheBoss) {
    DYSoundSandbox sounds;
    DY::SeedGameRand(1);
    const FightResult r = RunBossFight();
    std::printf(
        "Boss alone, Space held and polarity matched: %s after %.1f s (phase 1 from %.1f s, phase 2 from "
        "%.1f s), player health %.0f\n",
        r.bossDead ? "boss killed" : (r.playerHealth <= 0.0f ? "player dead" : "undecided"), r.seconds, r.phaseStart[1],
        r.phaseStart[2], r.playerHealth);
    EXPECT_TRUE(r.bossDead);
    EXPECT_GT(r.playerHealth, 0.0f);
    // The player's two guns put out at most about 7 bullets of 30 a second,
    // so 1800 health cannot go in under 8.5 s; the boss passes through both
    // later phases on the way.
    EXPECT_GT(r.seconds, 8.5);
    EXPECT_LT(r.seconds, 120.0);
    EXPECT_GT(r.phaseStart[1], 0.0);
    EXPECT_GT(r.phaseStart[2], r.phaseStart[1]);
}
