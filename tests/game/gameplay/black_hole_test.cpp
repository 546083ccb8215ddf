// The black hole: its timeline (travel, open, grow, hold, shrink, reset),
// opening on first contact, the pull on ships and projectiles, the crush
// every 0.2 s (the player's own ship included) and swallowed projectiles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gameplay/power_up_handlers.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

class BlackHoleTest : public GameplayTest {
protected:
    DYBlackHole& Hole() { return Player().blackHole; }
    DYBlackHoleComponent& State() { return Hole().Component(); }
    float Scale() { return TransformOf(Hole().id).scale.x; }

    // Launched with W from the player at `from`, facing +x.
    void LaunchWithW(vec2 from) {
        TransformOf(Player().id).SetPosition(from.x, from.y, 0.0f);
        Player().Inventory().blackHoleFlag = true;
        harness->keys.keys[GLFW_KEY_W] = true;
        harness->Step();
        harness->keys.keys[GLFW_KEY_W] = false;
        ASSERT_TRUE(Hole().launched);
    }
    // Open, standing at `at` with the given scale, holding for a long time.
    void OpenAt(vec2 at, float scale) {
        Hole().SetActive(true);
        Hole().holdTime = 1000.0f;
        State().opened = true;
        TransformOf(Hole().id).SetPosition(at.x, at.y, 0.0f);
        TransformOf(Hole().id).SetScale(scale, scale);
        ColliderOf(Hole().id).radius = scale * 0.5f;
        PhysicsOf(Hole().id).velocity = vec2(0.0f, 0.0f);
    }
    // An enemy that is in play but takes no part in the fight (no shots, no
    // path), updated by the stage each frame.
    DYEnemyBase& Bystander(vec2 at) {
        DYEnemyBase& e = MakeEnemy(at);
        e.state = Leaving;
        harness->afterPlayer = [this](float dt) {
            for (auto& enemy : enemies)
                if (enemy->IsAlive()) enemy->Update(dt);
        };
        return e;
    }
};

TEST_F(BlackHoleTest, TravelsOpensGrowsHoldsShrinksAndResets) {
    LaunchWithW({-1.5f, 0.0f});
    std::int64_t opened = -1, fullAt = -1, shrinking = -1, closed = -1;
    float largest = 0.0f;
    for (int f = 0; f < 60 * 10 && closed < 0; ++f) {
        const float before = Scale();
        harness->Step();
        const std::int64_t now = harness->frame;
        if (opened < 0 && State().opened) {
            opened = now;
            EXPECT_EQ(PhysicsOf(Hole().id).velocity, vec2(0.0f, 0.0f)) << "it stops where it opens";
            EXPECT_NEAR(TransformOf(Hole().id).position.x, -1.5f + 0.22f + 2.5f, 0.05f);
        }
        if (fullAt < 0 && Scale() >= 1.125f) fullAt = now;
        if (shrinking < 0 && Scale() < before) shrinking = now;
        largest = std::max(largest, Scale());
        if (Hole().launched) {
            EXPECT_FLOAT_EQ(ColliderOf(Hole().id).radius, State().opened ? Scale() * 0.5f : 0.1f) << "frame " << now;
        }
        if (!Hole().launched) closed = now;
    }
    // Frames of 1/60 s counted from the W press at frame 1; each edge may
    // fall either side of the frame that crosses it.
    EXPECT_NEAR(static_cast<double>(opened - 1), 150.0, 1.0) << "opens after 2.5 s of travel";
    EXPECT_NEAR(static_cast<double>(fullAt - opened), (1.125 - 0.05) * 60.0, 1.0) << "grows at one unit a second";
    EXPECT_LT(largest, 1.125f + 0.017f);
    EXPECT_NEAR(static_cast<double>(shrinking - opened), 240.0, 1.0) << "holds 4 s after opening";
    EXPECT_NEAR(static_cast<double>(closed - shrinking), largest / 3.0 * 60.0, 2.0) << "shrinks at 3 a second";

    // Back to its idle self, switched off, ready for the next W.
    EXPECT_FALSE(State().opened);
    EXPECT_FLOAT_EQ(Scale(), 0.05f);
    EXPECT_FLOAT_EQ(ColliderOf(Hole().id).radius, 0.1f);
    EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(Hole().id));
    EXPECT_FALSE(PartActive<VOREN::VNColliderComponent>(Hole().id));
}

TEST_F(BlackHoleTest, OpensOnFirstContactWithAShip) {
    DYEnemyBase& e = Bystander({-0.5f, 0.0f});
    LaunchWithW({-1.5f, 0.0f});
    const int frames = static_cast<int>(harness->RunUntil([&] { return State().opened; }, 150));
    // Its 0.1 circle meets the enemy's box (half 0.025) at 0.125: about
    // 0.65 s after leaving at -1.28.
    EXPECT_NEAR(frames, 0.655 * 60.0, 2.0);
    EXPECT_EQ(PhysicsOf(Hole().id).velocity, vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(PhysicsOf(e.id).velocity.x, 0.0f) << "the opening contact does not pull yet";
    // Open, its reach starts from its small idle size (radius = scale / 2)
    // and takes a few frames of growth to cover the enemy again.
    const auto pullFrames = harness->RunUntil([&] { return PhysicsOf(e.id).velocity.x < 0.0f; }, 30);
    // It stopped at most 0.1 from the box: scale 0.2 reaches it.
    EXPECT_GE(pullFrames, 4);
    EXPECT_LE(pullFrames, static_cast<std::int64_t>((0.2 - 0.05) * 60.0 + 1.0)) << "pulled toward the hole behind it";
    EXPECT_LT(PhysicsOf(e.id).velocity.x, 0.0f);
}

TEST_F(BlackHoleTest, PullsShipsAndProjectilesTowardItsCentre) {
    OpenAt({0.5f, 0.0f}, 1.0f);
    DYEnemyBase& e = Bystander({0.1f, 0.0f}); // 0.4 left of the centre
    DYEnemyBase& shooter = MakeEnemy({1.5f, 0.8f});
    shooter.state = Leaving;
    const VOREN::EntityID enemyBullet = FireBullet(shooter.gun, Square, {0.5f, 0.3f}); // 0.3 above
    const VOREN::EntityID playerBullet = FireBullet(Player().gun, Neutral, {0.8f, -0.2f});
    TransformOf(Player().id).SetPosition(0.2f, 0.3f, 0.0f);
    PhysicsOf(Player().id).velocity = vec2(0.0f, 0.0f);

    harness->Step();
    // d / r * (pull / r): 0.3 / 0.4 for the enemy, 0.3 / 0.3 for the bullet.
    EXPECT_NEAR(PhysicsOf(e.id).velocity.x, 0.75f, 1e-4f);
    EXPECT_NEAR(PhysicsOf(e.id).velocity.y, 0.0f, 1e-6f);
    EXPECT_NEAR(PhysicsOf(enemyBullet).velocity.y, -1.0f, 1e-4f);
    const vec2 pb = PhysicsOf(playerBullet).velocity;
    EXPECT_LT(pb.x, 0.0f);
    EXPECT_GT(pb.y, 0.0f);
    EXPECT_NEAR(VOREN::length(pb), 0.3f / std::sqrt(0.3f * 0.3f + 0.2f * 0.2f), 1e-3f);
    const vec2 pv = PhysicsOf(Player().id).velocity;
    EXPECT_GT(pv.x, 0.0f) << "the player is pulled like any ship";
    EXPECT_LT(pv.y, 0.0f);

    // Close in, the pull is clamped by each body's top speed.
    TransformOf(e.id).SetPosition(0.45f, 0.0f, 0.0f);
    PhysicsOf(e.id).velocity = vec2(0.0f, 0.0f);
    harness->Step();
    EXPECT_FLOAT_EQ(PhysicsOf(e.id).velocity.x, 1.0f);

    // A ship exactly at the centre has no direction to be pulled in: it is
    // left as it was, never filled with NaN.
    TransformOf(e.id).SetPosition(0.5f, 0.0f, 0.0f);
    PhysicsOf(e.id).velocity = vec2(0.2f, 0.0f);
    OnBlackHoleMeetsShip(Hole().id, e.id);
    EXPECT_EQ(PhysicsOf(e.id).velocity, vec2(0.2f, 0.0f));
}

TEST_F(BlackHoleTest, CrushesWithinFourTenthsOfTheShipsScale) {
    OpenAt({0.5f, 0.0f}, 1.0f);
    DYEnemyBase& e = MakeEnemy({2.0f, 2.0f});
    struct Case {
        bool player;
        float offset; // from the centre, along x
        float invulnerable;
        bool crushed;
    } cases[] = {
        {true, 0.06f, 0.0f, true},                                 // player: 0.4 x 0.17 = 0.068
        {true, 0.075f, 0.0f, false},  {false, 0.075f, 0.0f, true}, // enemy: 0.4 x 0.2 = 0.08
        {false, 0.085f, 0.0f, false}, {false, 0.0f, 0.0f, true},   // dead centre: crushed, not pulled
        {false, 0.03f, 0.1f, false},                               // still invulnerable
    };
    for (const Case& c : cases) {
        const VOREN::EntityID ship = c.player ? Player().id : e.id;
        TransformOf(ship).SetPosition(0.5f + c.offset, 0.0f, 0.0f);
        auto& h = Part<DYHealthComponent>(ship);
        h.health = 100.0f;
        h.invulnerableTime = c.invulnerable;
        Part<DYHitPulseComponent>(ship).pulse = 0.0f;
        OnBlackHoleMeetsShip(Hole().id, ship);
        const std::string what = std::string(c.player ? "player" : "enemy") + " at " + std::to_string(c.offset);
        EXPECT_FLOAT_EQ(h.health, c.crushed ? 80.0f : 100.0f) << what;
        EXPECT_FLOAT_EQ(h.invulnerableTime, c.crushed ? 0.2f : c.invulnerable) << what;
        EXPECT_FLOAT_EQ(Part<DYHitPulseComponent>(ship).pulse, c.crushed ? 0.8f : 0.0f) << what;
        TransformOf(ship).SetPosition(-1.5f, -0.8f, 0.0f);
    }
}

TEST_F(BlackHoleTest, CrushesThePlayerEveryFifthOfASecond) {
    OpenAt({-1.0f, 0.0f}, 1.0f);
    TransformOf(Player().id).SetPosition(-0.97f, 0.0f, 0.0f);
    std::vector<std::int64_t> crushes;
    float last = Player().Health();
    int warnings = ChannelsPlaying(Player().id, 0);
    bool warned = false;
    while (Player().Health() > 0.0f && harness->frame < 120) {
        harness->Step();
        if (Player().Health() < last) {
            EXPECT_FLOAT_EQ(last - Player().Health(), 20.0f);
            crushes.push_back(harness->frame);
        }
        last = Player().Health();
        const int now = ChannelsPlaying(Player().id, 0);
        warned = warned || now > warnings;
        warnings = now;
    }
    // Five crushes from 100 to 0, held in the hole by its pull.
    ASSERT_EQ(crushes.size(), 5u);
    EXPECT_EQ(crushes[0], 1);
    for (std::size_t i = 1; i < crushes.size(); ++i) {
        EXPECT_GE(crushes[i] - crushes[i - 1], 12) << "crush " << i;
        EXPECT_LE(crushes[i] - crushes[i - 1], 13) << "crush " << i;
    }
    EXPECT_FALSE(warned) << "the health warning is for bullets only";
}

TEST_F(BlackHoleTest, SwallowsProjectilesThatReachItsCentre) {
    OpenAt({0.5f, 0.0f}, 1.0f);
    DYEnemyBase& shooter = MakeEnemy({1.5f, 0.8f});
    struct Case {
        float offset;
        bool open, live, swallowed;
    } cases[] = {
        {0.015f, true, true, true},   // bullet: 0.4 x 0.05 = 0.02
        {0.025f, true, true, false},  // pulled, not swallowed
        {0.015f, false, true, false}, // a closed hole does nothing to projectiles
        {0.015f, true, false, false}, // retired already
    };
    for (const Case& c : cases) {
        State().opened = c.open;
        const VOREN::EntityID b = FireBullet(shooter.gun, Circle, {0.5f + c.offset, 0.0f});
        auto& bc = Part<DYBulletComponent>(b);
        bc.active = c.live;
        OnBlackHoleMeetsProjectile(Hole().id, b);
        const std::string what = "offset " + std::to_string(c.offset) + (c.open ? " open" : " closed");
        EXPECT_EQ(bc.active, c.live && !c.swallowed) << what;
        EXPECT_EQ(bc.timeToLive == 0.0f, c.swallowed) << what;
        const bool pulled = c.open && c.live;
        EXPECT_EQ(PhysicsOf(b).velocity.x < 0.0f, pulled) << what;
    }
    State().opened = true;

    // In play: the player's shots into the hole never come out the far side.
    TransformOf(Player().id).SetPosition(-1.5f, 0.0f, 0.0f);
    OpenAt({-0.8f, 0.0f}, 1.0f);
    harness->keys.keys[GLFW_KEY_SPACE] = true;
    int swallowed = 0;
    for (int f = 0; f < 120; ++f) {
        harness->Step();
        for (DYGun* g : {&Player().gun, &Player().spreadGun}) {
            for (std::int32_t i = 0; i < g->bulletCount; ++i) {
                const DYBullet& b = g->Bullet(i);
                if (!b.inUse) continue;
                ASSERT_LT(TransformOf(b.id).position.x, -0.2f) << "a bullet escaped the hole";
                if (!b.BulletComponent()->active) ++swallowed;
            }
        }
    }
    EXPECT_GT(swallowed, 0);
}

TEST_F(BlackHoleTest, ASwallowedMissileIsPutAway) {
    // Nothing in play, so the missile is still searching and would never age.
    harness->Step();
    DYMissleLauncher& launcher = Player().missileLauncher;
    launcher.launchTimer = -1.0f;
    launcher.missilesToFire = 1.0f;
    launcher.Launch();
    DYHomingMissle& m = launcher.Missile(0);
    ASSERT_TRUE(m.inUse);
    const vec2 at = TransformOf(m.id).position;
    OpenAt(at + vec2(0.01f, 0.0f), 1.0f);
    harness->Step();
    EXPECT_FALSE(m.BulletComponent()->active) << "swallowed (0.4 x 0.15 = 0.06)";
    harness->Step();
    EXPECT_FALSE(m.inUse);
    EXPECT_EQ(TransformOf(m.id).position, vec2(100.0f, 100.0f));
}

} // namespace
