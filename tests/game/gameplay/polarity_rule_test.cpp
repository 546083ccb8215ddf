// The polarity rule and the other ship collisions: shield drain, damage,
// hit flash, the health warning, bullet retirement, ramming.
#include <gtest/gtest.h>

#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::EntityID;

namespace {

class PolarityRuleTest : public GameplayTest {
protected:
    // An enemy bullet of `polarity` on the player, handed to the handler.
    EntityID HitPlayer(Polarity polarity) {
        const EntityID b = FireBullet(MakeShooter().gun, polarity, Player().Position());
        OnEnemyBulletHitsPlayer(b, Player().id);
        return b;
    }
    DYEnemyBase& MakeShooter() { return enemies.empty() ? MakeEnemy() : *enemies.front(); }

    float Energy() { return Player().Shield().energy; }
    float Pulse(EntityID id) { return Part<DYHitPulseComponent>(id).pulse; }
};

TEST_F(PolarityRuleTest, SamePolarityDrainsTheShieldAndNeverDamages) {
    const float expected[] = {30.0f, 0.0f, 0.0f}; // 70 a bullet, clamped at 0
    const int warningsBefore = ChannelsPlaying(Player().id, 0);
    for (float energy : expected) {
        HitPlayer(Circle);
        EXPECT_FLOAT_EQ(Energy(), energy);
        EXPECT_FLOAT_EQ(Player().Health(), 100.0f) << "an empty shield still absorbs";
    }
    EXPECT_EQ(Pulse(Player().id), 0.0f);
    EXPECT_EQ(ChannelsPlaying(Player().id, 1), 0);
    EXPECT_EQ(ChannelsPlaying(Player().id, 0), warningsBefore);
}

TEST_F(PolarityRuleTest, OtherPolarityDamagesPulsesAndSounds) {
    const EntityID b = HitPlayer(Square);
    EXPECT_FLOAT_EQ(Player().Health(), 90.0f);
    EXPECT_FLOAT_EQ(Energy(), 100.0f);
    EXPECT_FLOAT_EQ(Pulse(Player().id), 0.8f);
    EXPECT_EQ(ChannelsPlaying(Player().id, 1), 1);

    // Retired, with one spark burst and its ribbon gone.
    EXPECT_FALSE(Part<DYBulletComponent>(b).active);
    EXPECT_EQ(Part<DYBulletComponent>(b).timeToLive, 0.0f);
    EXPECT_EQ(Part<VOREN::VNComputeEmitterSignalerComponent>(b).signal, 0);
    EXPECT_FALSE(Part<VOREN::VNTrailComponent>(b).emitting);
}

// The warning sounds once a stage, on the first bullet that leaves the ship
// at 20 or below (alive); a new stage (the ship's reset) may sound it again.
TEST_F(PolarityRuleTest, HealthWarningOnceAStageWhenABulletLeavesTwentyOrLess) {
    struct Case {
        bool newStage;
        float health;
        bool warning;
    } cases[] = {{true, 31.0f, false}, {false, 25.0f, true},  {false, 30.0f, false}, {true, 30.0f, true},
                 {true, 10.0f, false}, {false, 45.0f, false}, {false, 28.0f, true}};
    for (const Case& c : cases) {
        if (c.newStage) Player().Reset();
        Player().SetHealth(c.health);
        const int before = ChannelsPlaying(Player().id, 0);
        HitPlayer(Square);
        EXPECT_EQ(ChannelsPlaying(Player().id, 0) - before, c.warning ? 1 : 0)
            << "from health " << c.health << (c.newStage ? " in a new stage" : "");
    }

    // Ramming down to 20 is no warning.
    Player().Reset();
    Player().SetHealth(70.0f);
    const int before = ChannelsPlaying(Player().id, 0);
    OnPlayerMeetsEnemy(Player().id, MakeShooter().id);
    EXPECT_FLOAT_EQ(Player().Health(), 20.0f);
    EXPECT_EQ(ChannelsPlaying(Player().id, 0), before);
}

TEST_F(PolarityRuleTest, ARetiredBulletDoesNothingMore) {
    const EntityID b = HitPlayer(Square);
    OnEnemyBulletHitsPlayer(b, Player().id);
    EXPECT_FLOAT_EQ(Player().Health(), 90.0f);

    // A player bullet over two overlapping enemies hits only the first one
    // the collision system reports, within one frame.
    TransformOf(MakeShooter().id).SetPosition(0.9f, 0.9f, 0.0f);
    DYEnemyBase& first = MakeEnemy({0.5f, 0.0f});
    DYEnemyBase& second = MakeEnemy({0.5f, 0.0f});
    FireBullet(Player().gun, Neutral, {0.5f, 0.0f});
    harness->runWaves = false;
    harness->Step();
    EXPECT_FLOAT_EQ(first.Health() + second.Health(), 170.0f) << "one hit of 30 in all";
    EXPECT_FLOAT_EQ(MakeShooter().Health(), 100.0f);
}

TEST_F(PolarityRuleTest, InvulnerabilityBlocksDamage) {
    auto& h = Part<DYHealthComponent>(Player().id);
    h.invulnerableTime = 0.1f;
    TakeDamage(Player().id, 40.0f);
    EXPECT_FLOAT_EQ(h.health, 100.0f);
    EXPECT_FLOAT_EQ(h.invulnerableTime, 0.1f);
    h.invulnerableTime = 0.0f;
    TakeDamage(Player().id, 40.0f);
    EXPECT_FLOAT_EQ(h.health, 60.0f);
}

TEST_F(PolarityRuleTest, TwoHitsInOneFramePulseToOne) {
    HitPlayer(Square);
    HitPlayer(Square);
    EXPECT_FLOAT_EQ(Pulse(Player().id), 1.0f);
    // ...and the flash fades in 1/6 s.
    harness->runWaves = false;
    harness->RunFrames(10);
    EXPECT_FLOAT_EQ(Pulse(Player().id), 0.0f);
}

TEST_F(PolarityRuleTest, RammingCostsEveryOverlappingFrame) {
    DYEnemyBase& e = MakeEnemy(Player().Position());
    harness->runWaves = false;
    harness->Step();
    EXPECT_FLOAT_EQ(Player().Health(), 50.0f);
    EXPECT_FLOAT_EQ(e.Health(), -900.0f);
    harness->Step();
    EXPECT_FLOAT_EQ(Player().Health(), 0.0f) << "no invulnerability after a ram";
    EXPECT_FLOAT_EQ(e.Health(), -1900.0f);
}

TEST_F(PolarityRuleTest, PlayerBulletsDamageEnemiesWhateverTheirPolarity) {
    for (Polarity p : {Circle, Square}) {
        DYEnemyBase& e = MakeEnemy();
        Part<DYPolarityComponent>(e.id).polarity = p;
        const EntityID b = FireBullet(Player().gun, Neutral, e.Position());
        const int sounds = ChannelsPlaying(e.id, 1);
        OnPlayerBulletHitsEnemy(b, e.id);
        EXPECT_FLOAT_EQ(e.Health(), 70.0f);
        EXPECT_FLOAT_EQ(Pulse(e.id), 0.8f);
        EXPECT_EQ(ChannelsPlaying(e.id, 1), sounds + 1);
        EXPECT_FALSE(Part<DYBulletComponent>(b).active);
        OnPlayerBulletHitsEnemy(b, e.id);
        EXPECT_FLOAT_EQ(e.Health(), 70.0f);
    }
}

} // namespace
