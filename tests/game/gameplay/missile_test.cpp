// Homing missiles: the launch rate set by the homing pick-ups, flight
// without ageing while nothing is in play, the choice of the nearest enemy,
// steering, the hit, and a search started again when the target dies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

constexpr VOREN::EntityID kNoTarget = static_cast<VOREN::EntityID>(-1);

class MissileTest : public GameplayTest {
protected:
    DYMissleLauncher& Launcher() { return Player().missileLauncher; }
    int InFlight() {
        int n = 0;
        for (std::int32_t i = 0; i < Launcher().missileCount; ++i) n += Launcher().Missile(i).inUse ? 1 : 0;
        return n;
    }
    // One missile out of the launcher now, as a held Space would send it.
    DYHomingMissle& LaunchOne() {
        harness->Step(); // the launcher sits on the player, pointing up
        std::int32_t next = 0;
        while (Launcher().Missile(next).inUse) ++next;
        Launcher().launchTimer = -1.0f;
        Launcher().missilesToFire = 1.0f;
        Launcher().Launch();
        DYHomingMissle& m = Launcher().Missile(next);
        EXPECT_TRUE(m.inUse);
        return m;
    }
    static const VOREN::VNColliderComponent& Box(const DYHomingMissle& m) { return ColliderOf(m.id); }
};

TEST_F(MissileTest, HomingPickUpsSetTheLaunchRate) {
    for (int n : {0, 1, 3, 7}) {
        harness->Init();
        for (std::int32_t i = 0; i < Launcher().missileCount; ++i) Launcher().Missile(i).Retire();
        Player().Inventory().homingCount = n;
        harness->keys.keys[GLFW_KEY_SPACE] = true;

        std::vector<std::int64_t> launches;
        int before = InFlight();
        for (int f = 0; f < 60 * 5; ++f) {
            harness->Step();
            const int now = InFlight();
            for (int k = before; k < now; ++k) launches.push_back(harness->frame);
            before = now;
        }
        if (n == 0) {
            EXPECT_TRUE(launches.empty()) << "no homing pick-up, no missile";
            continue;
        }
        // The first waits out the launcher's starting second; then one every
        // 1/n s, give or take the frame the timer crosses zero in.
        ASSERT_GE(launches.size(), static_cast<std::size_t>(3 * n)) << n << " pick-ups";
        EXPECT_NEAR(static_cast<double>(launches[0]), 61.0, 1.0);
        for (std::size_t i = 1; i < launches.size(); ++i) {
            const double gap = static_cast<double>(launches[i] - launches[i - 1]);
            EXPECT_GE(gap, 60.0 / n - 1e-9) << n << " pick-ups, launch " << i;
            EXPECT_LE(gap, 60.0 / n + 1.0) << n << " pick-ups, launch " << i;
        }
    }
}

TEST_F(MissileTest, WithNothingInPlayAMissileFliesOnUntilAnEnemyAppears) {
    DYHomingMissle& m = LaunchOne();
    harness->RunFrames(60 * 4); // longer than it would live once locked
    EXPECT_TRUE(m.inUse);
    EXPECT_FLOAT_EQ(m.BulletComponent()->timeToLive, 3.0f);
    EXPECT_FALSE(m.Missile().locked);
    EXPECT_EQ(Box(m).width, 10.0f);
    EXPECT_GT(TransformOf(m.id).position.y, 7.9f) << "launched upward at speed 2";

    // Far off screen, its search box still meets the first enemy: it locks,
    // starts ageing, and turns back.
    DYEnemyBase& e = MakeEnemy({0.5f, 0.0f});
    harness->Step();
    EXPECT_EQ(m.Missile().targetEntity, e.id);
    harness->Step();
    EXPECT_TRUE(m.Missile().locked);
    EXPECT_EQ(Box(m).width, 0.025f);
    harness->Step();
    EXPECT_LT(m.BulletComponent()->timeToLive, 3.0f);
}

TEST_F(MissileTest, LocksOnTheNearestEnemyAndHitsIt) {
    DYEnemyBase& first = MakeEnemy();
    DYEnemyBase& second = MakeEnemy();
    // The nearer enemy wins whichever the collision pass meets first.
    struct Case {
        vec2 firstAt, secondAt;
        bool secondIsNearer;
    } cases[] = {{{1.2f, -0.7f}, {0.2f, 0.6f}, true}, {{0.2f, 0.6f}, {1.2f, -0.7f}, false}};
    for (const Case& c : cases) {
        for (DYEnemyBase* e : {&first, &second}) {
            e->SetHealth(100.0f);
            Part<DYHitPulseComponent>(e->id).pulse = 0.0f;
        }
        TransformOf(first.id).SetPosition(c.firstAt.x, c.firstAt.y, 0.0f);
        TransformOf(second.id).SetPosition(c.secondAt.x, c.secondAt.y, 0.0f);
        DYEnemyBase& nearer = c.secondIsNearer ? second : first;
        DYEnemyBase& farther = c.secondIsNearer ? first : second;

        DYHomingMissle& m = LaunchOne();
        harness->Step();
        EXPECT_EQ(m.Missile().targetEntity, nearer.id);
        harness->Step();
        ASSERT_TRUE(m.Missile().locked);

        // Steering bends the flight toward the target at the launch speed.
        const int sounds = ChannelsPlaying(nearer.id, 2);
        int frames = 0;
        while (nearer.Health() == 100.0f && frames < 120) {
            EXPECT_NEAR(VOREN::length(PhysicsOf(m.id).velocity), 2.0f, 2e-3f);
            harness->Step();
            ++frames;
        }
        ASSERT_LT(frames, 120) << "the missile never arrived";
        EXPECT_FLOAT_EQ(nearer.Health(), 70.0f);
        EXPECT_FLOAT_EQ(farther.Health(), 100.0f);
        EXPECT_GT(Part<DYHitPulseComponent>(nearer.id).pulse, 0.5f);
        EXPECT_EQ(ChannelsPlaying(nearer.id, 2) - sounds, 1);
        EXPECT_FALSE(m.BulletComponent()->active);

        // Put away on its next update, off screen, ready for another launch.
        harness->Step();
        EXPECT_FALSE(m.inUse);
        EXPECT_EQ(TransformOf(m.id).position, vec2(100.0f, 100.0f));
        EXPECT_EQ(m.Missile().targetEntity, kNoTarget);
        EXPECT_EQ(Box(m).width, 10.0f);
    }
}

TEST_F(MissileTest, ALostTargetStartsANewSearch) {
    DYEnemyBase& doomed = MakeEnemy({0.6f, 0.6f});
    DYEnemyBase& other = MakeEnemy({0.9f, -0.6f});
    DYHomingMissle& m = LaunchOne();
    harness->RunFrames(2);
    ASSERT_TRUE(m.Missile().locked);
    ASSERT_EQ(m.Missile().targetEntity, doomed.id);

    doomed.Die();
    harness->Step();
    // Dropped, back to the search box, and the same frame's pass found the
    // enemy still in play.
    EXPECT_EQ(Box(m).width, 10.0f);
    EXPECT_EQ(m.Missile().targetEntity, other.id);
    const float ttl = m.BulletComponent()->timeToLive;
    harness->Step();
    EXPECT_TRUE(m.Missile().locked);
    EXPECT_FLOAT_EQ(m.BulletComponent()->timeToLive, ttl) << "no ageing while searching";

    harness->RunUntil([&] { return other.Health() < 100.0f; }, 180);
    EXPECT_FLOAT_EQ(other.Health(), 70.0f);
}

TEST_F(MissileTest, ALockedMissileAgesOutAfterThreeSeconds) {
    // An enemy that flees as fast as the missile: it never catches up.
    DYEnemyBase& e = MakeEnemy({1.5f, 0.0f});
    DYHomingMissle& m = LaunchOne();
    harness->RunFrames(2);
    ASSERT_TRUE(m.Missile().locked);
    const std::int64_t lockedAt = harness->frame;
    while (m.inUse && harness->frame < lockedAt + 60 * 4) {
        TransformOf(e.id).SetPosition(TransformOf(m.id).position.x + 1.0f, TransformOf(m.id).position.y, 0.0f);
        harness->Step();
    }
    EXPECT_FALSE(m.inUse);
    EXPECT_NEAR(static_cast<double>(harness->frame - lockedAt), 180.0, 1.0);
    EXPECT_FLOAT_EQ(e.Health(), 100.0f);
}

} // namespace
