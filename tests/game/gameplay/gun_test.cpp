// Gun programs and bullet launches: one-shot and reload, mirrored fans,
// the radial burst in its pool, an exhausted pool, reload precedence,
// bullet ageing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/gameplay/gun.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/engine_state.hpp"

using namespace DY;
using VOREN::vec2;

namespace {

// Slightly more than 1/60 s, so 30 steps cover 0.5 s and 180 steps cover 3 s.
constexpr float kDt = 0.016666668f;

// The tests step only the gun, never the physics system directly, so shot directions are read from
// bullet velocities rather than from distance travelled.
class GunTest : public VOREN::testing::EngineStateTest {
protected:
    std::unique_ptr<DYGun> MakeGun(std::int32_t bullets) {
        auto gun = std::make_unique<DYGun>(0, bullets);
        gun->Update(kDt); // a new gun is idle after its first update
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(gun->IsIdle());
        return gun;
    }

    // Angles in degrees (0..360) of the bullets in flight, sorted. Guns
    // convert with 3.1415, so they are a few thousandths of a degree short.
    static std::vector<float> Angles(DYGun& gun) {
        std::vector<float> out;
        for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
            if (!gun.Bullet(i).inUse) continue;
            const vec2 v = PhysicsOf(gun.Bullet(i).id).velocity;
            const float a = static_cast<float>(std::atan2(v.y, v.x) * 180.0 / 3.14159265358979);
            // atan2 gives -180..180, so -170 becomes 190. The cut is at -0.5 rather than 0 so that
            // a shot a hair below zero stays beside 0 instead of sorting last as almost 360.
            out.push_back(a < -0.5f ? a + 360.0f : a);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void ExpectAngles(const std::vector<float>& got, const std::vector<float>& want) {
        // Guards the indexing below. A failure leaves only this helper; the calling test carries
        // on.
        ASSERT_EQ(got.size(), want.size());
        // At 355 degrees the guns' rounded pi costs about 0.0105 degrees, which 0.02 still admits.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.02f);
    }
};

TEST_F(GunTest, OneShotThenReload) {
    auto gun = MakeGun(10);
    // Both counts are one less than what is fired: 0 and 0 still give one burst of one shot.
    gun->StartProgram(0.0f, 0.0f, 0, 0, 0.0f, true, 0.5f, 1.0f);
    gun->Update(kDt);
    EXPECT_EQ(gun->BulletsInUse(), 1);
    EXPECT_FALSE(gun->IsIdle());
    int frames = 0;
    // The cap makes a gun that never goes idle fail the frame count instead of hanging the test.
    while (!gun->IsIdle() && frames < 100) {
        gun->Update(kDt);
        ++frames;
    }
    EXPECT_EQ(gun->BulletsInUse(), 1) << "nothing more during the reload";
    EXPECT_EQ(frames, 30) << "0.5 s of reload";
}

TEST_F(GunTest, MirroredFansHaveTwoNPlusOneBullets) {
    struct Case {
        std::int32_t n;
        float step;
        std::vector<float> angles;
    } cases[] = {
        {0, 10.0f, {180}},
        {1, 10.0f, {170, 180, 190}},
        {4, 7.5f, {150, 157.5f, 165, 172.5f, 180, 187.5f, 195, 202.5f, 210}},
    };
    for (const Case& c : cases) {
        auto gun = MakeGun(20);
        // With mirroring on, n counts the shots on each side of the centre: n = 4 at 7.5 degrees
        // spans 180 - 30 to 180 + 30, nine bullets. The zero interval lets one update launch them
        // all.
        gun->StartProgram(180.0f, c.step, c.n, 0, 0.0f, true, 1.0f, 1.0f);
        gun->Update(kDt);
        SCOPED_TRACE(c.n);
        ExpectAngles(Angles(*gun), c.angles);
    }
}

TEST_F(GunTest, RadialBurstOf72x3FitsItsPool) {
    auto gun = MakeGun(300);
    // 71 and 2 mean 72 shots in each of 3 bursts, 216 bullets from a pool of 300. At 0.01 s a
    // shot, some updates must launch more than one.
    gun->StartProgram(0.0f, 5.0f, 71, 2, 0.01f, false, 0.25f, 2.0f);
    int frames = 0;
    // Waits on burstsLeft, which drops to -1 after the last burst, rather than on IsIdle, so the
    // 0.25 s reload stays out of the timing.
    while (gun->burstsLeft >= 0 && frames < 1000) {
        gun->Update(kDt);
        ++frames;
    }
    EXPECT_EQ(gun->BulletsInUse(), 216);
    EXPECT_NEAR(frames * kDt, 2.16f, 2 * kDt) << "one shot every 0.01 s";
    // Three full rings at 5 degree steps: every angle three times.
    std::vector<float> want;
    // Built in ascending order with triples side by side, to match the sorted output of Angles.
    for (int a = 0; a < 360; a += 5) want.insert(want.end(), 3, static_cast<float>(a));
    ExpectAngles(Angles(*gun), want);
}

TEST_F(GunTest, AnExhaustedPoolAdvancesTheProgramWithoutLaunching) {
    auto gun = MakeGun(3);
    // Unmirrored, 4 and 1 ask for 2 bursts of 5 shots: ten shots for three bullets, so seven find
    // the pool empty.
    gun->StartProgram(180.0f, 10.0f, 4, 1, 0.0f, false, 0.7f, 1.0f);
    gun->Update(kDt);
    EXPECT_EQ(gun->BulletsInUse(), 3);
    EXPECT_EQ(gun->burstsLeft, -1) << "both bursts of 5 shots ran";
    EXPECT_EQ(gun->shotIndex, 0);
    // Still the full 0.7 s: the update that ends the program starts the reload without counting it
    // down.
    EXPECT_FLOAT_EQ(gun->reloadTimer, 0.7f);
}

TEST_F(GunTest, ReloadingIgnoresBurstsLeft) {
    auto gun = MakeGun(10);
    gun->StartProgram(0.0f, 0.0f, 0, 3, 0.0f, true, 0.0f, 1.0f);
    // Set after StartProgram so that a reload and a pending program exist together. Five updates
    // use up about 0.083 s of it, too little to end it.
    gun->reloadTimer = 0.1f;
    for (int f = 0; f < 5; ++f) gun->Update(kDt);
    EXPECT_EQ(gun->BulletsInUse(), 0);
    EXPECT_EQ(gun->burstsLeft, 3);
    for (int f = 0; f < 3; ++f) gun->Update(kDt); // reload over: the program runs
    EXPECT_EQ(gun->BulletsInUse(), 4);
}

TEST_F(GunTest, BulletsLaunchFromTheMuzzleWithTheGunsPolarityAndRetireAfterThreeSeconds) {
    auto gun = MakeGun(5);
    gun->SetPosition(0.2f, -0.1f);
    gun->SetScale(0.2f, 0.2f);
    gun->SetPolarity(Square);
    gun->alternatePolarity = true;
    gun->StartProgram(90.0f, 0.0f, 0, 1, 0.0f, true, 0.0f, 1.5f);
    gun->Update(kDt);
    ASSERT_EQ(gun->BulletsInUse(), 2);
    DYBullet& b = gun->Bullet(0);
    const vec2 at = TransformOf(b.id).position;
    EXPECT_NEAR(at.x, 0.2f, 1e-4f);
    // The muzzle sits 0.55 of the gun's scale above its centre here: -0.1 + 0.11 = 0.01.
    EXPECT_NEAR(at.y, -0.1f + 0.2f * 0.55f, 1e-6f);
    EXPECT_NEAR(PhysicsOf(b.id).velocity.y, 1.5f, 1e-6f);
    EXPECT_EQ(Part<DYPolarityComponent>(b.id).polarity, Square);
    EXPECT_EQ(Part<DYPolarityComponent>(gun->Bullet(1).id).polarity, Circle) << "flipped after the first burst";
    EXPECT_EQ(Part<VOREN::VNTrailComponent>(b.id).color, PolarityColor(Square));
    EXPECT_TRUE(Part<VOREN::VNTrailComponent>(b.id).emitting);
    // The launching update does not age the bullet, so the full 3 s remain and the loop below
    // needs exactly 180 updates.
    EXPECT_FLOAT_EQ(b.BulletComponent()->timeToLive, 3.0f);

    int frames = 0;
    while (b.inUse && frames < 400) {
        gun->Update(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    // A retired bullet keeps its entity and components, merely stopped and switched off, so b can
    // still be read here.
    EXPECT_EQ(PhysicsOf(b.id).velocity, vec2(0.0f, 0.0f));
    EXPECT_FALSE(PartActive<VOREN::VNColliderComponent>(b.id));
    EXPECT_FALSE(Part<VOREN::VNTrailComponent>(b.id).emitting);
}

} // namespace
