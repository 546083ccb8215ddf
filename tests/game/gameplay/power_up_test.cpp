// Power-ups: the drop roll and its growing chance, the weighted choice of
// kind with re-rolls of filled slots, the drift, the bounce box, and what
// each kind does when the player flies into it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "game/gameplay/game_random.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

// The first seed, counting from 1, whose draws from the game's generator
// satisfy `wanted` (given the generator's first few draws after srand).
unsigned SeedWhere(const std::function<bool(const int* draws)>& wanted) {
    for (unsigned seed = 1; seed < 5'000'000; ++seed) {
        DY::SeedGameRand(seed);
        int draws[6];
        for (int& d : draws) d = GameRand();
        if (wanted(draws)) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}

// Seeds whose first draw is exactly r, looked up once per value.
unsigned SeedWithFirstDraw(int r) {
    static std::map<int, unsigned> found;
    auto it = found.find(r);
    if (it != found.end()) return it->second;
    return found[r] = SeedWhere([r](const int* d) { return d[0] == r; });
}

class PowerUpTest : public GameplayTest {
protected:
    DYPowerUpSpawner& Spawner() { return *harness->powerUpSpawner; }
    DYPowerUpComponent& Inventory() { return Player().Inventory(); }

    int InUse() {
        int n = 0;
        for (const DYPowerUp& p : Spawner().powerUps) n += p.inUse ? 1 : 0;
        return n;
    }
    // Offers one drop whose roll (R mod 100) is `roll`.
    void OfferWithRoll(int roll) {
        DY::SeedGameRand(SeedWhere([roll](const int* d) { return d[0] % 100 == roll; }));
        Spawner().OfferDrop(vec2(0.3f, 0.2f));
    }
    // The kind a spawn places from a seed, with the given slots filled.
    PowerUpKind KindFrom(unsigned seed, bool qFilled, bool wFilled) {
        Spawner().Reset();
        DYPowerUpComponent inventory;
        inventory.radialFlag = qFilled;
        inventory.blackHoleFlag = wFilled;
        DY::SeedGameRand(seed);
        Spawner().Spawn(inventory, vec2(0.0f, 0.0f));
        const DYPowerUp& p = Spawner().PowerUp(0);
        EXPECT_TRUE(p.inUse);
        return Part<DYPowerUpComponent>(p.id).kind;
    }
    // A pick-up of `kind` put right onto the player for one frame.
    DYPowerUp& DropOnPlayer(PowerUpKind kind) {
        DYPowerUp& p = *Spawner().FreePowerUp();
        p.SpawnKind(kind, Player().Position());
        PhysicsOf(p.id).velocity = vec2(0.0f, 0.0f);
        return p;
    }
};

TEST_F(PowerUpTest, DropChanceGrowsByTwoPerMissAndFallsBackAfterADrop) {
    EXPECT_EQ(Spawner().dropChance, 5);

    // The roll drops at most at the chance: 0..5 (6 in 100) at first.
    struct Case {
        int chance, roll;
        bool drops;
    } cases[] = {{5, 0, true},  {5, 5, true},   {5, 6, false},  {7, 7, true},
                 {7, 8, false}, {41, 41, true}, {41, 99, false}};
    for (const Case& c : cases) {
        Spawner().Reset();
        Spawner().dropChance = c.chance;
        OfferWithRoll(c.roll);
        EXPECT_EQ(InUse(), c.drops ? 1 : 0) << "chance " << c.chance << ", roll " << c.roll;
        EXPECT_EQ(Spawner().dropChance, c.drops ? 5 : c.chance + 2) << "chance " << c.chance << ", roll " << c.roll;
    }

    // Misses climb 5, 7, 9, 11; a drop puts the chance back to 5.
    Spawner().Reset();
    for (int expected : {7, 9, 11}) {
        OfferWithRoll(99);
        EXPECT_EQ(Spawner().dropChance, expected);
    }
    OfferWithRoll(3);
    EXPECT_EQ(Spawner().dropChance, 5);
    EXPECT_EQ(InUse(), 1);

    // With all ten out, a winning roll places nothing but still resets.
    for (int i = 0; i < 9; ++i) Spawner().FreePowerUp()->SpawnKind(Spread, vec2(-1.0f, 0.5f));
    ASSERT_EQ(InUse(), 10);
    Spawner().dropChance = 13;
    OfferWithRoll(2);
    EXPECT_EQ(InUse(), 10);
    EXPECT_EQ(Spawner().dropChance, 5);
}

TEST_F(PowerUpTest, KindIsChosenByCumulativeWeight) {
    // f = R / 32767 * 100 against 27.5, 55, 65, 75, 100; each pair of rows
    // sits on either side of one edge.
    struct Case {
        int r;
        PowerUpKind kind;
        float layer;
    } cases[] = {{0, Spread, 4},     {9010, Spread, 4},  {9011, Homing, 1},     {18021, Homing, 1},
                 {18022, Radial, 0}, {21298, Radial, 0}, {21299, BlackHole, 2}, {24575, BlackHole, 2},
                 {24576, Heal, 5},   {32767, Heal, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(KindFrom(SeedWithFirstDraw(c.r), false, false), c.kind) << "R " << c.r;
        EXPECT_EQ(Part<VOREN::VNSpriteComponent>(Spawner().PowerUp(0).id).textureIndex, c.layer) << "R " << c.r;
    }
}

TEST_F(PowerUpTest, AFilledSlotRerollsItsKindUntilAnotherComesUp) {
    auto band = [](int r, int lo, int hi) { return r >= lo && r <= hi; };
    // Radial, then radial again, then homing.
    const unsigned radialTwiceThenHoming = SeedWhere(
        [&](const int* d) { return band(d[0], 18022, 21298) && band(d[1], 18022, 21298) && band(d[2], 9011, 18021); });
    EXPECT_EQ(KindFrom(radialTwiceThenHoming, false, false), Radial);
    EXPECT_EQ(KindFrom(radialTwiceThenHoming, true, false), Homing);
    EXPECT_EQ(KindFrom(radialTwiceThenHoming, false, true), Radial) << "a filled W slot does not block Q";

    // Black hole, then heal.
    const unsigned blackHoleThenHeal =
        SeedWhere([&](const int* d) { return band(d[0], 21299, 24575) && band(d[1], 24576, 32767); });
    EXPECT_EQ(KindFrom(blackHoleThenHeal, false, false), BlackHole);
    EXPECT_EQ(KindFrom(blackHoleThenHeal, false, true), Heal);

    // Both slots filled: a run of special-weapon rolls ends on spread.
    const unsigned specialsThenSpread = SeedWhere(
        [&](const int* d) { return band(d[0], 18022, 24575) && band(d[1], 18022, 24575) && band(d[2], 0, 9010); });
    EXPECT_EQ(KindFrom(specialsThenSpread, true, true), Spread);
}

TEST_F(PowerUpTest, DriftIsSidewaysAtSpeedZeroPointSix) {
    // Over many seeds: always 0.6, and the x draw was kept only beyond 0.1
    // of the middle, so the direction never points within atan(0.5/0.1) of
    // straight up or down.
    const float minX = 0.6f * 0.1f / std::sqrt(0.1f * 0.1f + 0.5f * 0.5f);
    DYPowerUp& p = Spawner().PowerUp(0);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        DY::SeedGameRand(seed);
        p.SpawnKind(Heal, vec2(0.0f, 0.0f));
        const vec2 v = PhysicsOf(p.id).velocity;
        EXPECT_NEAR(VOREN::length(v), 0.6f, 1e-5f) << "seed " << seed;
        EXPECT_GT(std::fabs(v.x), minX - 1e-6f) << "seed " << seed;
        p.SetActive(false);
    }

    // A first x draw within 0.1 of the middle is thrown away: x comes from
    // the second draw, y from the third.
    const unsigned seed = SeedWhere([](const int* d) {
        const float x0 = static_cast<float>(d[0]) / 32767.0f - 0.5f, x1 = static_cast<float>(d[1]) / 32767.0f - 0.5f;
        return std::fabs(x0) <= 0.1f && std::fabs(x1) > 0.3f;
    });
    DY::SeedGameRand(seed);
    GameRand(); // the rejected x
    const float x = static_cast<float>(GameRand()) / 32767.0f - 0.5f;
    const float y = static_cast<float>(GameRand()) / 32767.0f - 0.5f;
    DY::SeedGameRand(seed);
    VOREN::audioSystem.StopAllChannels();
    p.SpawnKind(Spread, vec2(-0.4f, 0.3f));
    const vec2 v = PhysicsOf(p.id).velocity;
    const float len = std::sqrt(x * x + y * y);
    EXPECT_NEAR(v.x, x / len * 0.6f, 1e-5f);
    EXPECT_NEAR(v.y, y / len * 0.6f, 1e-5f);
    EXPECT_EQ(TransformOf(p.id).position, vec2(-0.4f, 0.3f));
    EXPECT_EQ(ChannelsPlaying(p.id, 0), 1) << "a placed power-up plays its sound";
}

TEST_F(PowerUpTest, BounceBoxTurnsBackOnlyVelocitiesLeadingOut) {
    struct Case {
        vec2 at, v, after;
    } cases[] = {
        {{-1.0f, 0.0f}, {0.3f, 0.2f}, {0.3f, 0.2f}},   // inside
        {{-1.8f, 0.0f}, {-0.3f, 0.2f}, {0.3f, 0.2f}},  // past the left edge, still leaving
        {{-1.8f, 0.0f}, {0.3f, 0.2f}, {0.3f, 0.2f}},   // past it, already coming back
        {{0.1f, 0.0f}, {0.3f, -0.2f}, {-0.3f, -0.2f}}, // right of the player's half
        {{0.1f, 0.0f}, {-0.3f, -0.2f}, {-0.3f, -0.2f}}, {{-1.0f, 1.05f}, {0.3f, 0.2f}, {0.3f, -0.2f}}, // above
        {{-1.0f, -1.05f}, {0.3f, -0.2f}, {0.3f, 0.2f}},                                                // below
        {{0.2f, -1.2f}, {0.5f, -0.1f}, {-0.5f, 0.1f}},                                                 // a corner: both
        {{0.0f, 1.0f}, {0.5f, 0.1f}, {0.5f, 0.1f}}, // on the edges: not out yet
    };
    DYPowerUp& p = Spawner().PowerUp(0);
    for (const Case& c : cases) {
        TransformOf(p.id).SetPosition(c.at.x, c.at.y, 0.0f);
        PhysicsOf(p.id).velocity = c.v;
        p.Update();
        EXPECT_EQ(PhysicsOf(p.id).velocity, c.after) << "at (" << c.at.x << ", " << c.at.y << ")";
    }

    // In play, a power-up dropped on the right drifts into the player's half
    // and stays there, bouncing.
    DY::SeedGameRand(7);
    DYPowerUp& q = Spawner().PowerUp(1);
    q.SpawnKind(Spread, vec2(0.6f, 0.8f));
    TransformOf(Player().id).SetPosition(-1.0f, -5.0f, 0.0f); // out of the way
    bool entered = false;
    for (int f = 0; f < 60 * 30; ++f) {
        harness->Step();
        const vec2 at = TransformOf(q.id).position;
        if (at.x < 0.0f) entered = true;
        if (entered) {
            ASSERT_GT(at.x, -1.75f - 0.02f) << "frame " << f;
            ASSERT_LT(at.x, 0.02f) << "frame " << f;
        }
        ASSERT_GT(at.y, -1.02f) << "frame " << f;
        ASSERT_LT(at.y, 1.02f) << "frame " << f;
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(q.inUse);
}

TEST_F(PowerUpTest, EachKindTakesEffectOnPickUp) {
    struct Case {
        PowerUpKind kind;
        float health;
        bool qFilled;
        bool taken;
        float healthAfter;
    } cases[] = {
        {Spread, 100, false, true, 100},    {Homing, 100, false, true, 100}, {Radial, 100, false, true, 100},
        {BlackHole, 100, false, true, 100}, {Heal, 40, false, true, 90},     {Heal, 80, false, true, 100},
        {Heal, 99.5f, false, true, 100},    {Heal, 100, false, false, 100}, // full health: it stays
        {Radial, 100, true, false, 100},                                    // the Q slot is full: it stays
    };
    for (const Case& c : cases) {
        const DYPowerUpComponent before = Inventory();
        Player().SetHealth(c.health);
        Inventory().radialFlag = c.qFilled;
        const int pickUpSounds = ChannelsPlaying(Player().id, 2);
        DYPowerUp& p = DropOnPlayer(c.kind);
        harness->Step();

        const auto& inv = Inventory();
        const auto& item = Part<DYPowerUpComponent>(p.id);
        const std::string what = "kind " + std::to_string(c.kind) + " at health " + std::to_string(c.health);
        EXPECT_EQ(p.inUse, !c.taken) << what;
        EXPECT_EQ(PartActive<VOREN::VNColliderComponent>(p.id), !c.taken) << what;
        EXPECT_EQ(PartActive<VOREN::VNRenderableComponent>(p.id), !c.taken) << what;
        EXPECT_EQ(ChannelsPlaying(Player().id, 2) - pickUpSounds, c.taken ? 1 : 0) << what;
        EXPECT_FLOAT_EQ(Player().Health(), c.healthAfter) << what;
        EXPECT_EQ(inv.spreadLevel, before.spreadLevel + (c.kind == Spread ? 1 : 0)) << what;
        EXPECT_EQ(inv.homingCount, before.homingCount + (c.kind == Homing ? 1 : 0)) << what;
        EXPECT_EQ(inv.radialFlag, c.qFilled || c.kind == Radial) << what;
        // The pick-up's own flag tells the stage to light the slot icon.
        EXPECT_EQ(item.radialFlag, c.kind == Radial && c.taken) << what;
        EXPECT_EQ(item.blackHoleFlag, c.kind == BlackHole && c.taken) << what;

        // Start the next case clean.
        p.SetActive(false);
        Part<DYPowerUpComponent>(p.id).radialFlag = Part<DYPowerUpComponent>(p.id).blackHoleFlag = false;
        Inventory().blackHoleFlag = false;
    }

    // A second black hole while W is filled stays too, and stays touchable:
    // once the slot is used, the next frame takes it.
    Inventory().blackHoleFlag = true;
    DYPowerUp& p = DropOnPlayer(BlackHole);
    harness->RunFrames(3);
    EXPECT_TRUE(p.inUse);
    Inventory().blackHoleFlag = false;
    harness->Step();
    EXPECT_FALSE(p.inUse);
    EXPECT_TRUE(Inventory().blackHoleFlag);
}

TEST_F(PowerUpTest, APickedUpPowerUpCanBeDroppedAgain) {
    for (int i = 0; i < DYPowerUpSpawner::kPoolSize; ++i)
        Spawner().FreePowerUp()->SpawnKind(Spread, vec2(-1.0f, 0.9f - 0.15f * static_cast<float>(i)));
    ASSERT_EQ(Spawner().FreePowerUp(), nullptr);

    // The player takes the radial one; the stage has not seen its flag yet.
    DYPowerUp& taken = Spawner().PowerUp(4);
    Part<DYPowerUpComponent>(taken.id).kind = Radial;
    TransformOf(Player().id).SetPosition(TransformOf(taken.id).position.x, TransformOf(taken.id).position.y, 0.0f);
    for (DYPowerUp& p : Spawner().powerUps) PhysicsOf(p.id).velocity = vec2(0.0f, 0.0f);
    harness->Step();
    ASSERT_FALSE(taken.inUse);
    EXPECT_EQ(Spawner().FreePowerUp(), &taken);

    // The next successful roll places it again, at the new spot; its slot
    // notice survives for the stage to read.
    DY::SeedGameRand(SeedWhere([](const int* d) { return d[0] % 100 <= 5; }));
    Spawner().OfferDrop(vec2(0.4f, -0.4f));
    EXPECT_TRUE(taken.inUse);
    EXPECT_EQ(TransformOf(taken.id).position, vec2(0.4f, -0.4f));
    EXPECT_TRUE(Part<DYPowerUpComponent>(taken.id).radialFlag);
}

TEST_F(PowerUpTest, SlotNoticesLightTheIconOncePerPickUp) {
    DYPowerupUI slot;
    auto& icon = slot.Component();
    icon.iconScale = icon.baseScale = 0.08f;
    icon.targetScale = 0.2f;

    // Two radial pick-ups (the first freed, the second still out) and no
    // black hole: one notice per frame, in pool order.
    Part<DYPowerUpComponent>(Spawner().PowerUp(2).id).radialFlag = true;
    Part<DYPowerUpComponent>(Spawner().PowerUp(7).id).radialFlag = true;
    EXPECT_FALSE(Spawner().TakeBlackHoleNotice());
    ASSERT_TRUE(Spawner().TakeRadialNotice());
    EXPECT_FALSE(Part<DYPowerUpComponent>(Spawner().PowerUp(2).id).radialFlag);
    EXPECT_TRUE(Part<DYPowerUpComponent>(Spawner().PowerUp(7).id).radialFlag);
    EXPECT_TRUE(Spawner().TakeRadialNotice());
    EXPECT_FALSE(Spawner().TakeRadialNotice());

    // The icon lights under a bright overlay that fades at 1.5 a second,
    // then rests; the pulse on use empties and flashes it.
    slot.ShowFilled();
    EXPECT_EQ(icon.iconState, 0);
    int frames = 0;
    while (icon.iconState == 0 && frames < 120) {
        slot.Animate(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 1.3 / 1.5 * 60.0, 1.0);
    EXPECT_EQ(icon.overlayAlpha, 0.0f);
    EXPECT_EQ(icon.powerupAlpha, 1.0f);
    EXPECT_NEAR(icon.iconScale, 0.2f, 0.002f) << "eased toward its target";
    slot.Pulse();
    EXPECT_FLOAT_EQ(icon.iconScale, 0.08f * 1.05f);
    EXPECT_EQ(icon.powerupAlpha, 0.0f);
    EXPECT_EQ(icon.flash, 1.0f);
    slot.Animate(0.1f);
    EXPECT_FLOAT_EQ(icon.flash, 0.85f);
    slot.Rest();
    EXPECT_FLOAT_EQ(icon.iconScale, 0.084f);
    EXPECT_EQ(icon.iconState, 1);
}

TEST_F(PowerUpTest, ResetPutsEveryPowerUpBack) {
    for (int i = 0; i < 4; ++i) Spawner().FreePowerUp()->SpawnKind(Heal, vec2(-1.0f, 0.0f));
    Spawner().dropChance = 21;
    harness->Init();
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(Spawner().dropChance, 5);
    for (const DYPowerUp& p : Spawner().powerUps) EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(p.id));
}

} // namespace
