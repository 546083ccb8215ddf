// The player's polled controls: polarity switching, steering bounds, Space
// fire, the Q and W special weapons, and the invincible flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/window.hpp"
#include "game/gameplay/game_scene_input_handler.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

// Drives the player through a simulated key table and checks the state that the following frames
// produce. Hold only changes the table; nothing reacts until the harness runs a frame, so a test
// sets keys and state, steps, then reads components back through the player's entity id. A key
// stays down until it is released or the table is cleared, and several tests rely on that to
// repeat a request. Damage, reset and projectile damage are called directly, and the last test
// hands key events to the input handler without running a frame.
class PlayerTest : public GameplayTest {
protected:
    void Hold(int key, bool down = true) { harness->keys.keys[static_cast<std::size_t>(key)] = down; }
    vec2 Velocity() { return PhysicsOf(Player().id).velocity; }
    void Place(vec2 at) { TransformOf(Player().id).SetPosition(at.x, at.y, 0.0f); }
};

TEST_F(PlayerTest, HoldingESwitchesPolarityAtMostEveryHalfSecond) {
    Hold(GLFW_KEY_E);
    std::vector<std::int64_t> switches;
    Polarity last = Player().GetPolarity();
    int beeps = 0;
    // 95 frames take in the switch at frame 91 and end well before the next one, due at frame 121.
    for (int f = 0; f < 95; ++f) {
        const int before = ChannelsPlaying(Player().id, 3);
        harness->Step();
        if (Player().GetPolarity() != last) {
            switches.push_back(harness->frame);
            last = Player().GetPolarity();
            // Earlier beeps may still be playing, so only the increase across this one frame is
            // counted.
            beeps += ChannelsPlaying(Player().id, 3) - before;
        }
    }
    // 0.5 s is 30 frames of 1/60 s: frames 1, 31, 61, 91.
    EXPECT_EQ(switches, (std::vector<std::int64_t>{1, 31, 61, 91}));
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(last, Circle); // four switches from Circle

    // The polarity animation blends over 0.2 s toward the new sprite layer.
    auto& anim = Player().PolarityAnimation();
    // The last of the four switches went from Square to Circle, so the current layer is Circle's 0
    // and the old one Square's 1.
    EXPECT_EQ(anim.currentTexIndex, 0.0f);
    EXPECT_EQ(anim.oldTexIndex, 1.0f);
}

TEST_F(PlayerTest, SteeringStopsAtTheBoundsAndOppositeKeysCancel) {
    // A bound blocks only the outward push: at y 0.95 Up gives 0, while the last row still gets
    // -0.6 from Down at the same height. The two axes are independent, so a diagonal has 0.6 on
    // each and is not normalized.
    struct Case {
        vec2 at;
        std::vector<int> keys;
        vec2 velocity;
    } cases[] = {
        {{-1.0f, 0.0f}, {GLFW_KEY_UP}, {0.0f, 0.6f}},
        {{-1.0f, 0.95f}, {GLFW_KEY_UP}, {0.0f, 0.0f}},
        {{-1.0f, -0.95f}, {GLFW_KEY_DOWN}, {0.0f, 0.0f}},
        {{-1.8f, 0.0f}, {GLFW_KEY_LEFT}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {GLFW_KEY_RIGHT}, {0.0f, 0.0f}},
        {{-1.0f, 0.0f}, {GLFW_KEY_LEFT, GLFW_KEY_RIGHT}, {0.0f, 0.0f}},
        {{-1.0f, 0.0f}, {GLFW_KEY_UP, GLFW_KEY_DOWN}, {0.0f, 0.0f}},
        {{-1.0f, 0.0f}, {GLFW_KEY_LEFT, GLFW_KEY_UP}, {-0.6f, 0.6f}},
        {{-1.0f, 0.95f}, {GLFW_KEY_DOWN, GLFW_KEY_RIGHT}, {0.6f, -0.6f}},
    };
    for (const Case& c : cases) {
        harness->keys = {};
        // Without this the speed left by the previous case would coast on and spoil the rows that
        // expect exactly 0.
        PhysicsOf(Player().id).velocity = vec2(0.0f, 0.0f);
        Place(c.at);
        for (int k : c.keys) Hold(k);
        harness->Step();
        EXPECT_FLOAT_EQ(Velocity().x, c.velocity.x) << "at (" << c.at.x << ", " << c.at.y << ")";
        EXPECT_FLOAT_EQ(Velocity().y, c.velocity.y) << "at (" << c.at.x << ", " << c.at.y << ")";
    }

    // Held long enough, the ship coasts to a stop just past the edge: the
    // push ends at 0.9 and drag eats the rest (at most 0.6 / 9).
    harness->keys = {};
    Place({-1.0f, 0.0f});
    Hold(GLFW_KEY_UP);
    // 300 frames are 5 s. Reaching 0.9 at 0.6 a second takes about 1.5 s, which leaves ample time
    // for drag to stop the ship.
    harness->RunFrames(300);
    EXPECT_GE(Player().Position().y, 0.9f);
    EXPECT_LT(Player().Position().y, 0.9f + 0.6f / 9.0f);
}

TEST_F(PlayerTest, SpaceFiresTheGunAndASpreadFanAlongPlusX) {
    for (std::int32_t level : {0, 1, 5}) {
        harness->Init();
        harness->RunFrames(190); // the last volley has expired (3 s), both guns are idle
        Player().Inventory().spreadLevel = level;
        Hold(GLFW_KEY_SPACE);
        harness->Step(); // the key starts the programs; the guns fire on their next update
        // Space is down for a single frame, so the counts below are those of one volley.
        Hold(GLFW_KEY_SPACE, false);
        harness->Step();

        ASSERT_EQ(Player().gun.BulletsInUse(), 1);
        const vec2 v = PhysicsOf(Player().gun.Bullet(0).id).velocity;
        EXPECT_FLOAT_EQ(v.x, 2.0f);
        EXPECT_NEAR(v.y, 0.0f, 1e-6f);

        // Levels 0, 1 and 5 give 1, 3 and 11 bullets.
        ASSERT_EQ(Player().spreadGun.BulletsInUse(), 2 * level + 1) << "spread level " << level;
        std::vector<float> angles;
        // Reads the first 2 * level + 1 pool slots, so the volley has to occupy exactly those.
        for (std::int32_t i = 0; i < 2 * level + 1; ++i) {
            const vec2 s = PhysicsOf(Player().spreadGun.Bullet(i).id).velocity;
            EXPECT_GT(s.x, 0.0f);
            // Rounding to whole degrees absorbs float error, which allows the exact comparison
            // below.
            angles.push_back(std::round(std::atan2(s.y, s.x) * 180.0f / VOREN::kPi));
        }
        // Sorting makes the check independent of which slot holds which direction. Level 1 must
        // give -10, 0, 10, and level 5 runs from -50 to 50 in steps of 10.
        std::sort(angles.begin(), angles.end());
        for (std::int32_t i = 0; i < 2 * level + 1; ++i)
            EXPECT_EQ(angles[static_cast<std::size_t>(i)], 10.0f * (i - level));
    }
}

TEST_F(PlayerTest, QWhileTheRadialGunIsBusyUsesUpThePowerUp) {
    DYPowerupUI slot;
    Player().radialSlotUI = &slot;
    auto& inventory = Player().Inventory();
    inventory.radialFlag = true;
    Hold(GLFW_KEY_Q);
    harness->Step();
    EXPECT_FALSE(inventory.radialFlag);
    EXPECT_EQ(Player().radialGun.burstsLeft, 2); // first of three rings under way
    EXPECT_EQ(slot.Component().flash, 1.0f);

    // Cleared by hand, so a flash of 1 further down can only come from the second use.
    slot.Component().flash = 0.0f;
    harness->RunFrames(10);
    const std::int32_t shotIndex = Player().radialGun.shotIndex;
    const std::int32_t inFlight = Player().radialGun.BulletsInUse();
    // Q has been down since the start, so refilling the flag is enough to ask for another burst.
    inventory.radialFlag = true;
    harness->Step();
    EXPECT_FALSE(inventory.radialFlag) << "spent although the gun was busy";
    EXPECT_EQ(slot.Component().flash, 1.0f);
    // A fresh burst would also show 2 here, as it did after the first press, so the shot index and
    // bullet count have to rule out a restart.
    EXPECT_EQ(Player().radialGun.burstsLeft, 2);
    EXPECT_GT(Player().radialGun.shotIndex, shotIndex) << "the running burst was not restarted";
    EXPECT_GT(Player().radialGun.BulletsInUse(), inFlight);
}

TEST_F(PlayerTest, WLaunchesTheBlackHoleOnceUntilItIsBack) {
    DYPowerupUI slot;
    Player().blackHoleSlotUI = &slot;
    auto& inventory = Player().Inventory();
    inventory.blackHoleFlag = true;
    Place({-1.0f, 0.2f});
    Hold(GLFW_KEY_W);
    harness->Step();
    ASSERT_TRUE(Player().blackHole.launched);
    EXPECT_FALSE(inventory.blackHoleFlag);
    EXPECT_EQ(slot.Component().flash, 1.0f);
    // In front of the ship by its scale and a little more, moving along +x.
    const vec2 at = TransformOf(Player().blackHole.id).position;
    // That is -0.78 with no 1/60 of travel added: the hole has not moved yet in the frame that
    // launches it.
    EXPECT_FLOAT_EQ(at.x, -1.0f + 0.17f + 0.05f);
    EXPECT_FLOAT_EQ(at.y, 0.2f);
    EXPECT_EQ(PhysicsOf(Player().blackHole.id).velocity, vec2(1.0f, 0.0f));

    // W is still held, so a launch would consume this flag within the next frames.
    inventory.blackHoleFlag = true;
    harness->RunFrames(5);
    EXPECT_TRUE(inventory.blackHoleFlag) << "W is ignored while the hole is out";
    EXPECT_GT(TransformOf(Player().blackHole.id).position.x, at.x);

    // Travel, grow, hold and shrink take under 8 s; then W works again.
    Hold(GLFW_KEY_W, false);
    // The limit of 600 frames, 10 s, keeps a hole that never returns from hanging the test; the
    // assert after it then fails.
    harness->RunUntil([&] { return !Player().blackHole.launched; }, 60 * 10);
    ASSERT_FALSE(Player().blackHole.launched);
    // The flag refilled during the flight is still set, and this press spends it.
    Hold(GLFW_KEY_W);
    harness->Step();
    EXPECT_TRUE(Player().blackHole.launched);
    EXPECT_FALSE(inventory.blackHoleFlag);
}

TEST_F(PlayerTest, InvincibleRefillsHealthOnTheNextUpdate) {
    Player().invincible = true;
    TakeDamage(Player().id, 60.0f);
    EXPECT_FLOAT_EQ(Player().Health(), 40.0f) << "the damage itself registers";
    harness->Step();
    EXPECT_FLOAT_EQ(Player().Health(), 100.0f);
    // Same damage and same step with the flag off: health stays at 40, so the refill above came
    // from the flag and not from the update itself.
    Player().invincible = false;
    TakeDamage(Player().id, 60.0f);
    harness->Step();
    EXPECT_FLOAT_EQ(Player().Health(), 40.0f);
}

TEST_F(PlayerTest, ResetPutsTheShipBackInItsStartingState) {
    // Each value is moved away from its starting one first, so the checks after Reset cannot pass
    // by default.
    Player().SwitchPolarity(false);
    Player().SetHealth(5.0f);
    Player().Inventory().spreadLevel = 3;
    Player().Inventory().radialFlag = true;
    Player().exhaustOn = false;
    Place({-0.3f, 0.7f});
    Player().Reset();
    EXPECT_EQ(Player().GetPolarity(), Circle);
    EXPECT_FLOAT_EQ(Player().Health(), 100.0f);
    EXPECT_EQ(Player().Inventory().spreadLevel, 0);
    EXPECT_FALSE(Player().Inventory().radialFlag);
    EXPECT_EQ(Player().Position(), vec2(-1.5f, 0.0f));
    // exhaustOn was cleared before Reset, hence a count of 0, while the color has to follow the
    // polarity back to Circle.
    EXPECT_EQ(Part<VOREN::VNEmitterComponent>(Player().id).count, 0) << "exhaust off";
    EXPECT_EQ(Part<VOREN::VNEmitterComponent>(Player().id).color, PolarityColor(Circle));
}

TEST_F(PlayerTest, SetProjectileDamageReachesEveryBulletAndMissile) {
    Player().SetProjectileDamage(1000.0f);
    // The loops run over whole pools, not just bullets in flight, because the damage is stored on
    // each bullet and missile.
    for (DYGun* g : {&Player().gun, &Player().spreadGun, &Player().radialGun})
        for (std::int32_t i = 0; i < g->bulletCount; ++i) EXPECT_EQ(g->Bullet(i).BulletComponent()->damage, 1000.0f);
    for (std::int32_t i = 0; i < Player().missileLauncher.missileCount; ++i)
        EXPECT_EQ(Player().missileLauncher.Missile(i).BulletComponent()->damage, 1000.0f);
}

} // namespace

namespace {

TEST_F(PlayerTest, StageKeyEventsPauseDimTheExhaustToggleInvincibilityAndFullscreen) {
    bool paused = false;
    DYGameSceneInputHandler handler(&Player(), &paused);
    // Looks the signal up anew on each call, so every check sees what the preceding event left.
    auto signal = [&] { return Part<VOREN::VNComputeEmitterSignalerComponent>(Player().id).signal; };
    EXPECT_EQ(signal(), VOREN::EmitEveryFrame);

    handler.OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_PRESS, 0);
    EXPECT_EQ(signal(), VOREN::EmitterIdle) << "backing up: exhaust out";
    handler.OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(signal(), VOREN::EmitterIdle);
    handler.OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(signal(), VOREN::EmitEveryFrame);

    handler.OnKey(nullptr, GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(paused);
    handler.OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_PRESS, 0);
    EXPECT_EQ(signal(), VOREN::EmitEveryFrame) << "ignored while paused";
    handler.OnKey(nullptr, GLFW_KEY_ESCAPE, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(paused) << "only a press toggles";

    // The game is still paused here, since releasing Escape changed nothing: unlike Left,
    // Backspace and F work during a pause.
    handler.OnKey(nullptr, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(Player().invincible);
    handler.OnKey(nullptr, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(Player().invincible);

    // F toggles fullscreen, once per press (held keys repeat).
    const bool fullscreen = VOREN::VNWindow::fullscreen;
    handler.OnKey(nullptr, GLFW_KEY_F, 0, GLFW_PRESS, 0);
    EXPECT_NE(VOREN::VNWindow::fullscreen, fullscreen);
    handler.OnKey(nullptr, GLFW_KEY_F, 0, GLFW_REPEAT, 0);
    handler.OnKey(nullptr, GLFW_KEY_F, 0, GLFW_RELEASE, 0);
    EXPECT_NE(VOREN::VNWindow::fullscreen, fullscreen);
    // The flag is static and outlives this test; the second press also returns it to the value it
    // had at the start.
    handler.OnKey(nullptr, GLFW_KEY_F, 0, GLFW_PRESS, 0);
    EXPECT_EQ(VOREN::VNWindow::fullscreen, fullscreen);
}

} // namespace
