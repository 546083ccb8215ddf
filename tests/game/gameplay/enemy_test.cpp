// Enemies: sprite layers, the three shooting patterns, lost fire attempts,
// the waypoint walk relative to home, holding with no path, death and the
// drop offer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/gameplay/power_up_spawner.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

constexpr float kDt = 0.016666668f;

// Records the offers instead of rolling for a drop.
class RecordingSpawner : public DYPowerUpSpawner {
public:
    RecordingSpawner() : DYPowerUpSpawner(0) {}
    void OfferDrop(vec2 position) override { offers.push_back(position); }
    std::vector<vec2> offers;
};

class EnemyTest : public GameplayTest {
protected:
    // Frames of the enemy's own update with physics moving it, as the wave
    // director and the frame loop do.
    void Run(DYEnemyBase& e, int frames) {
        for (int f = 0; f < frames; ++f) {
            VOREN::physicsSystem.Update(kDt);
            e.Update(kDt);
        }
    }
    static std::vector<float> FiredAngles(DYGun& gun) {
        std::vector<float> out;
        for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
            if (!gun.Bullet(i).inUse) continue;
            const vec2 v = PhysicsOf(gun.Bullet(i).id).velocity;
            out.push_back(std::round(static_cast<float>(std::atan2(v.y, v.x) * 180.0 / 3.14159265358979) * 10.0f) /
                          10.0f);
        }
        return out;
    }
};

TEST_F(EnemyTest, SpriteLayerFollowsPatternAndPolarity) {
    struct Case {
        std::int32_t pattern;
        Polarity polarity;
        float layer;
    } cases[] = {{0, Circle, 2}, {1, Circle, 3}, {2, Circle, 4}, {0, Square, 5},
                 {1, Square, 6}, {2, Square, 7}, {9, Circle, 0}, {9, Square, 3}};
    DYEnemyBase& e = MakeEnemy();
    for (const Case& c : cases) {
        e.shootingPattern = c.pattern;
        Part<DYPolarityComponent>(e.id).polarity = c.polarity;
        e.UpdateSprite();
        EXPECT_EQ(Part<VOREN::VNSpriteComponent>(e.id).textureIndex, c.layer) << c.pattern << "/" << c.polarity;
    }
    EXPECT_EQ(Part<VOREN::VNSpriteComponent>(e.gun.Bullet(57).id).textureIndex, 8.0f);
}

TEST_F(EnemyTest, EachPatternFiresItsBulletsTowardMinusX) {
    struct Case {
        std::int32_t pattern;
        int frames; // after the first fire attempt at 0.6 s
        std::size_t bullets;
        std::set<float> angles;
    } cases[] = {
        {0, 1, 1, {180.0f}},
        {1, 1, 9, {150.0f, 157.5f, 165.0f, 172.5f, 180.0f, -172.5f, -165.0f, -157.5f, -150.0f}},
        {2, 70, 54, {}}, // 3 rings of 18 at 20 degree steps, one bullet every 0.02 s
        {7, 70, 0, {}},
    };
    for (const Case& c : cases) {
        DYEnemyBase& e = MakeEnemy({1.0f, 0.0f});
        e.shootingPattern = c.pattern;
        Run(e, 36); // the first attempt: fireTimer reaches 0.6 s
        Run(e, c.frames);
        const std::vector<float> angles = FiredAngles(e.gun);
        EXPECT_EQ(angles.size(), c.bullets) << "pattern " << c.pattern;
        if (!c.angles.empty()) {
            EXPECT_EQ(std::set<float>(angles.begin(), angles.end()), c.angles);
        }
        if (c.pattern == 2) {
            std::set<float> ring;
            for (int k = 0; k < 18; ++k) {
                float a = 180.0f + 20.0f * k;
                ring.insert(a > 180.05f ? a - 360.0f : a);
            }
            EXPECT_EQ(std::set<float>(angles.begin(), angles.end()), ring);
        }
        // 1.5 units per second (bullets keep the default drag of 0.99,
        // which speeds them up by 1% a second).
        for (std::int32_t i = 0; i < e.gun.bulletCount; ++i) {
            if (!e.gun.Bullet(i).inUse) continue;
            const vec2 v = PhysicsOf(e.gun.Bullet(i).id).velocity;
            EXPECT_NEAR(std::hypot(v.x, v.y), 1.5f, 0.02f);
        }
    }
}

TEST_F(EnemyTest, AFireAttemptOnABusyGunIsLost) {
    DYEnemyBase& e = MakeEnemy();
    e.gun.reloadTimer = 5.0f; // still reloading from an earlier program
    e.fireTimer = 0.59f;
    Run(e, 1);
    EXPECT_EQ(e.fireTimer, 0.0f) << "the timer restarts";
    EXPECT_EQ(e.gun.burstsLeft, -1) << "no program was started";
    e.gun.reloadTimer = -1.0f;
    Run(e, 35);
    EXPECT_EQ(e.gun.BulletsInUse(), 0) << "the next attempt is a whole interval later";
    Run(e, 2);
    EXPECT_EQ(e.gun.BulletsInUse(), 1);
}

TEST_F(EnemyTest, WaypointsAreWalkedBackAndForthFromTheHomeTakenWhenFightingBegins) {
    DYEnemyBase& e = MakeEnemy({1.2f, 2.0f}); // where it was armed
    e.waypoints = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.1f}};
    e.state = Entering;
    Run(e, 10);
    EXPECT_FALSE(e.homeSaved) << "no fighting, no home";

    TransformOf(e.id).SetPosition(1.0f, 0.5f, 0.0f); // where the entry curve left it
    e.state = Fighting;
    Run(e, 1);
    ASSERT_TRUE(e.homeSaved);
    EXPECT_EQ(e.homePosition, vec2(1.0f, 0.5f));

    // One waypoint every 0.5 s: 1, 2, 2 (turning), 1, 0 and at once 1, 2...
    std::vector<std::size_t> cursors{e.waypointCursor};
    for (int step = 0; step < 6; ++step) {
        Run(e, 30);
        cursors.push_back(e.waypointCursor);
    }
    EXPECT_EQ(cursors, (std::vector<std::size_t>{1, 2, 2, 1, 1, 2, 2}));
    EXPECT_EQ(e.state, Fighting) << "a path never runs out";
    EXPECT_EQ(e.waypointTarget, vec2(1.2f, 0.6f));
    // Heading for its target at moveStep units per second.
    EXPECT_NEAR(e.Position().x, 1.2f, 0.1f);
    EXPECT_NEAR(e.Position().y, 0.6f, 0.1f);
}

TEST_F(EnemyTest, AnEnemyWithoutWaypointsHoldsItsHomeAndFights) {
    DYEnemyBase& e = MakeEnemy({0.8f, -0.3f});
    e.waypoints.clear();
    Run(e, 1);
    TransformOf(e.id).SetPosition(0.9f, -0.3f, 0.0f); // pushed aside
    // Steered back as a waypoint step is: the gap, in units per second.
    Run(e, 240);
    EXPECT_NEAR(e.Position().x, 0.8f, 0.01f);
    EXPECT_NEAR(e.Position().y, -0.3f, 0.01f);
    EXPECT_EQ(e.state, Fighting);
    EXPECT_GT(e.gun.BulletsInUse(), 0);
}

TEST_F(EnemyTest, DeathSilencesTheGunBurstsAndOffersADrop) {
    RecordingSpawner spawner;
    DYEnemyBase& e = MakeEnemy({0.7f, 0.25f});
    e.powerUpSpawner = &spawner;
    Run(e, 37); // first straight shot in flight
    ASSERT_EQ(e.gun.BulletsInUse(), 1);
    const std::size_t bullet = 0;
    const vec2 bulletAt = TransformOf(e.gun.Bullet(bullet).id).position;

    e.SetHealth(0.0f);
    const int booms = ChannelsPlaying(e.id, 0);
    Run(e, 1);
    EXPECT_EQ(e.state, Dead);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(e.id));
    EXPECT_FALSE(PartActive<VOREN::VNPhysicsComponent>(e.id));
    EXPECT_EQ(e.gun.burstsLeft, -1);
    EXPECT_EQ(Part<VOREN::VNComputeEmitterSignalerComponent>(e.id).signal, 0);
    EXPECT_EQ(ChannelsPlaying(e.id, 0), booms + 1);
    ASSERT_EQ(spawner.offers.size(), 1u);
    EXPECT_NEAR(spawner.offers[0].x, e.Position().x, 1e-6f);
    EXPECT_NEAR(spawner.offers[0].y, 0.25f, 1e-6f);

    // Its bullet flies on; no longer aged by its dead gun.
    VOREN::physicsSystem.Update(kDt);
    EXPECT_TRUE(e.gun.Bullet(bullet).inUse);
    EXPECT_LT(TransformOf(e.gun.Bullet(bullet).id).position.x, bulletAt.x);

    // A dead enemy is spawned again by the next wave; an enemy in play is not.
    e.Spawn();
    EXPECT_TRUE(e.IsAlive());
    EXPECT_FLOAT_EQ(e.Health(), 100.0f);
    EXPECT_EQ(e.state, Entering);
    e.SetHealth(42.0f);
    e.Spawn();
    EXPECT_FLOAT_EQ(e.Health(), 42.0f);
}

TEST_F(EnemyTest, AnEnemyKilledWhileEnteringDiesOnItsNextUpdate) {
    DYEnemyBase& e = MakeEnemy();
    e.state = Entering;
    e.SetHealth(-5.0f);
    e.Update(kDt);
    EXPECT_EQ(e.state, Dead);
    EXPECT_FALSE(e.IsAlive());
}

} // namespace

namespace {

TEST_F(EnemyTest, AOnePointPathTurnsOnItsOnlyPoint) {
    // Stepping back from the first point would leave the list; the walk
    // stays on the point instead.
    DYEnemyBase& e = MakeEnemy({0.6f, 0.1f});
    e.waypoints = {{0.05f, -0.05f}};
    Run(e, 180);
    EXPECT_EQ(e.waypointCursor, 0u);
    EXPECT_EQ(e.waypointTarget, e.homePosition + e.waypoints[0]);
    EXPECT_NEAR(e.Position().x, 0.65f, 0.01f);
    EXPECT_NEAR(e.Position().y, 0.05f, 0.01f);
    EXPECT_EQ(e.state, Fighting);
}

} // namespace
