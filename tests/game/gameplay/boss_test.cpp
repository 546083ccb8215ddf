// The boss: spawning and its entry, the health phases and their gun
// programs (bullet counts, sweep angles, polarities, muzzles), a busy gun
// finishing its old program, the patrol, and the death sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "game/gameplay/boss.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/render_parts.hpp"
#include "support/gameplay_fixture.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
// Guns turn degrees into radians with 3.1415, so a bullet's flight angle
// is its program angle times 3.1415 / pi.
double FlightAngle(double programDegrees) { return programDegrees * 3.1415 / 3.14159265358979323846; }

// Everything one gun fired in one frame (at most one shot: every boss
// program spaces its shots wider than a frame or fires them at once).
struct Shot {
    std::int64_t frame;
    std::vector<double> angles; // flight angles in degrees, ascending
    Polarity polarity;
    vec2 at;    // where the first of them left the muzzle
    vec2 gunAt; // and where the gun stood then
};

// Collects a gun's shots frame by frame: a bullet fired this frame still has
// all of its 3 s to live.
class GunWatch {
public:
    explicit GunWatch(DYGun& g) : gun(&g) {}
    void Poll(std::int64_t frame) {
        Shot shot{frame, {}, Circle, {}, TransformOf(gun->id).position};
        for (std::int32_t i = 0; i < gun->bulletCount; ++i) {
            const DYBullet& b = gun->Bullet(i);
            if (!b.inUse || b.BulletComponent()->timeToLive != 3.0f) continue;
            const vec2 v = PhysicsOf(b.id).velocity;
            double a = std::atan2(v.y, v.x) * kRadToDeg;
            if (shot.angles.empty()) {
                shot.polarity = Part<DYPolarityComponent>(b.id).polarity;
                shot.at = TransformOf(b.id).position;
            }
            shot.angles.push_back(a);
        }
        if (shot.angles.empty()) return;
        std::sort(shot.angles.begin(), shot.angles.end());
        shots.push_back(shot);
    }
    DYGun* gun;
    std::vector<Shot> shots;
};

// Angles compared on the circle, in degrees.
double AngleGap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class BossTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        NewBoss();
        // As stage 3 does: the boss is updated after the player while alive.
        harness->afterPlayer = [this](float dt) {
            if (boss->IsAlive()) boss->Update(dt);
            if (afterBoss) afterBoss();
        };
        // Out of the line of fire, so no bullet is spent on the player.
        TransformOf(Player().id).SetPosition(-1.7f, 30.0f, 0.0f);
    }
    void TearDown() override {
        harness->afterPlayer = nullptr;
        boss = nullptr;
        bosses.clear();
        GameplayTest::TearDown();
    }

    // A fresh boss for the next case. Earlier ones stay (switched off) to
    // the end of the test: destroying colliders mid-scene would upset the
    // collision layer ranges, as it would in the game.
    void NewBoss() {
        if (boss != nullptr && boss->IsAlive()) boss->Die();
        bosses.push_back(std::make_unique<DYEnemyBoss>());
        boss = bosses.back().get();
    }

    // Spawned at the patrol's start and held at the given health.
    void FightAt(float health) {
        boss->Spawn();
        boss->SetHealth(health);
        TransformOf(boss->id).SetPosition(1.3f, 0.0f, 0.0f);
    }
    // Runs frames, polling the watches after each.
    void Run(int frames, const std::vector<GunWatch*>& watches) {
        for (int f = 0; f < frames; ++f) {
            harness->Step();
            for (GunWatch* w : watches) w->Poll(harness->frame);
        }
    }

    std::vector<std::unique_ptr<DYEnemyBoss>> bosses;
    DYEnemyBoss* boss = nullptr;
    std::function<void()> afterBoss;
};

TEST_F(BossTest, SpawnsOnceAndFliesInToItsPatrol) {
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(boss->id));
    boss->SetBaseY(0.2f);
    EXPECT_EQ(TransformOf(boss->id).position, vec2(2.0f, 0.2f));
    EXPECT_EQ(boss->waypoints, (std::vector<vec2>{{1.3f, 0.2f}, {1.3f, 0.6f}, {1.3f, -0.2f}}));
    EXPECT_EQ(boss->waypointCursor, 0u);

    boss->Spawn();
    EXPECT_TRUE(boss->IsAlive());
    EXPECT_FLOAT_EQ(boss->Health(), 1800.0f);
    EXPECT_EQ(boss->state, Fighting);
    EXPECT_NEAR(PhysicsOf(boss->id).velocity.x, -0.7f, 1e-6f);
    EXPECT_NEAR(PhysicsOf(boss->id).velocity.y, 0.0f, 1e-6f);

    // In at the patrol speed to the first point, then on to the next.
    const auto frames = harness->RunUntil([&] { return boss->waypointCursor != 0; }, 120);
    EXPECT_NEAR(static_cast<double>(frames), 0.7 / 0.8 * 60.0, 2.0);
    EXPECT_NEAR(TransformOf(boss->id).position.x, 1.3f, 0.01f);
    EXPECT_NEAR(TransformOf(boss->id).position.y, 0.2f, 0.01f);

    // Spawning a boss that is already in play changes nothing.
    boss->SetHealth(900.0f);
    const vec2 v = PhysicsOf(boss->id).velocity;
    boss->Spawn();
    EXPECT_FLOAT_EQ(boss->Health(), 900.0f);
    EXPECT_EQ(PhysicsOf(boss->id).velocity, v);
    EXPECT_FLOAT_EQ(boss->deathTimer, 1.5f);
}

TEST_F(BossTest, PhaseFollowsHealthWithTheBoundariesInTheHigherPhase) {
    struct Case {
        float health;
        std::int32_t phase;
    } cases[] = {{1800, 0}, {1188, 0}, {1187.9f, 1}, {900, 1}, {594, 1}, {593.9f, 2}, {0.5f, 2}};
    FightAt(1800.0f);
    for (const Case& c : cases) {
        boss->SetHealth(c.health);
        boss->Update(1.0f / 60.0f);
        EXPECT_EQ(boss->attackPhase, c.phase) << "health " << c.health;
    }
}

TEST_F(BossTest, EachPhaseFiresItsOwnPrograms) {
    struct Sweep {
        int gun; // 0 centre, 1 lower, 2 upper
        double base, step;
        int shotsPerBurst;
        bool mirrored;
        int bursts;        // bursts checked
        Polarity polarity; // of the first burst
        bool alternates;
    };
    struct Case {
        float health;
        std::vector<Sweep> sweeps;
        bool centreSilent;
    } cases[] = {
        // Phase 0: the side guns sweep 36 bullets through 164.5 degrees, three times.
        {1500, {{1, -90, -4.7, 35, false, 3, Square, false}, {2, 90, 4.7, 35, false, 3, Circle, false}}, true},
        // Phase 1: 46 bullets through 90 degrees; the centre gun's fans of 9 alternate polarity.
        {900,
         {{0, 180, 5, 4, true, 15, Square, true},
          {1, -135, -2, 45, false, 3, Square, false},
          {2, 135, 2, 45, false, 3, Circle, false}},
         false},
        // Phase 2: fans of 5 around 180 degrees at 10-degree steps.
        // (19 of its 26: at 33 shots a second the lower gun's 100 bullets
        // run out just as the first ones expire.)
        {300, {{1, 192.5, -10, 4, false, 19, Square, false}, {2, 157, 10, 4, false, 19, Circle, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health));
        NewBoss();
        FightAt(c.health);
        GunWatch centre(boss->gun), lower(boss->lowerGun), upper(boss->upperGun);
        GunWatch* watches[] = {&centre, &lower, &upper};
        Run(60 * 12, {&centre, &lower, &upper});

        for (const Sweep& s : c.sweeps) {
            const auto& shots = watches[s.gun]->shots;
            const int perBurst = s.shotsPerBurst + 1;
            ASSERT_GE(shots.size(), static_cast<std::size_t>(perBurst * s.bursts)) << "gun " << s.gun;
            for (int k = 0; k < perBurst * s.bursts; ++k) {
                const Shot& shot = shots[static_cast<std::size_t>(k)];
                const int i = k % perBurst;
                std::vector<double> expected{FlightAngle(s.base + s.step * i)};
                if (s.mirrored && i >= 1) expected.push_back(FlightAngle(s.base - s.step * i));
                ASSERT_EQ(shot.angles.size(), expected.size()) << "gun " << s.gun << " shot " << k;
                for (double e : expected) {
                    const bool found = std::any_of(shot.angles.begin(), shot.angles.end(),
                                                   [&](double a) { return AngleGap(a, e) < 1e-3; });
                    EXPECT_TRUE(found) << "gun " << s.gun << " shot " << k << ": no bullet at " << e;
                }
                const bool flipped = s.alternates && (k / perBurst) % 2 == 1;
                EXPECT_EQ(shot.polarity, flipped ? OtherPolarity(s.polarity) : s.polarity)
                    << "gun " << s.gun << " shot " << k;
            }
        }
        if (c.centreSilent) {
            EXPECT_TRUE(centre.shots.empty()) << "the centre gun is not started in phase 0";
        }

        // Muzzles: the centre gun 0.3 ahead of the boss, the side guns 0.28
        // ahead and 0.2 below and above; bullets leave 0.55 of the gun's
        // scale from it.
        const struct {
            GunWatch* watch;
            vec2 offset;
            float scale;
        } muzzles[] = {{&centre, {-0.3f, 0.0f}, 0.2f}, {&lower, {-0.28f, -0.2f}, 0.1f}, {&upper, {-0.28f, 0.2f}, 0.1f}};
        for (const auto& m : muzzles) {
            if (m.watch->shots.empty()) continue;
            const Shot& first = m.watch->shots.front();
            const vec2 gunAt = TransformOf(m.watch->gun->id).position;
            const vec2 bossAt = TransformOf(boss->id).position;
            EXPECT_NEAR(gunAt.x - bossAt.x, m.offset.x, 1e-5f);
            EXPECT_NEAR(gunAt.y - bossAt.y, m.offset.y, 1e-5f);
            EXPECT_NEAR(VOREN::length(first.at - first.gunAt), m.scale * 0.55f, 1e-5f);
        }
    }

    // Phase 2's centre gun: one shot straight ahead, then half a second's reload.
    NewBoss();
    FightAt(300.0f);
    GunWatch centre(boss->gun);
    Run(60 * 3, {&centre});
    ASSERT_GE(centre.shots.size(), 5u);
    for (std::size_t k = 0; k < centre.shots.size(); ++k) {
        EXPECT_EQ(centre.shots[k].angles.size(), 1u);
        EXPECT_LT(AngleGap(centre.shots[k].angles[0], FlightAngle(180.0)), 1e-3);
        if (k > 0) {
            EXPECT_NEAR(static_cast<double>(centre.shots[k].frame - centre.shots[k - 1].frame), 31.0, 1.0);
        }
    }
}

// Each side-gun program runs its three sweeps whole, then the gun rests for
// its reload before it sweeps again.
TEST_F(BossTest, SideGunsSweepThreeTimesThenRestForTheirReload) {
    const struct {
        float health;
        int shotsPerSweep;
    } cases[] = {{1500.0f, 36}, {900.0f, 46}}; // phases 0 and 1, both with a 10 s reload
    for (const auto& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health));
        NewBoss();
        FightAt(c.health);
        GunWatch lower(boss->lowerGun), upper(boss->upperGun);
        Run(60 * 20, {&lower, &upper});
        for (const GunWatch* watch : {&lower, &upper}) {
            const auto& shots = watch->shots;
            const std::size_t cycle = 3 * static_cast<std::size_t>(c.shotsPerSweep);
            ASSERT_GT(shots.size(), cycle) << "the gun never swept again";
            // Shot after shot (0.05 s apart) through the three sweeps ...
            for (std::size_t k = 1; k < cycle; ++k) ASSERT_LE(shots[k].frame - shots[k - 1].frame, 4) << "shot " << k;
            // ... then silence for the reload, then the first sweep again.
            const double rest = static_cast<double>(shots[cycle].frame - shots[cycle - 1].frame) / 60.0;
            EXPECT_NEAR(rest, 10.0, 0.2);
            EXPECT_LT(AngleGap(shots[cycle].angles[0], shots[0].angles[0]), 1e-3);
        }
    }
}

TEST_F(BossTest, ABusyGunFinishesItsProgramBeforeTakingTheNewPhases) {
    FightAt(1800.0f);
    GunWatch centre(boss->gun), lower(boss->lowerGun);
    Run(60, {&centre, &lower}); // about 20 shots into the first sweep
    ASSERT_GT(lower.shots.size(), 10u);
    ASSERT_GT(boss->lowerGun.burstsLeft, 0);
    const std::size_t before = lower.shots.size();

    boss->SetHealth(1000.0f); // phase 1
    // Whether the gun has been idle since its last shot of the old program.
    bool idleSinceOldShot = false, wasIdle = false, switched = false;
    for (int f = 0; f < 60 * 20 && !switched; ++f) {
        idleSinceOldShot = idleSinceOldShot || boss->lowerGun.IsIdle();
        const std::size_t shotsBefore = lower.shots.size();
        Run(1, {&centre, &lower});
        if (lower.shots.size() == shotsBefore) continue;
        if (AngleGap(lower.shots.back().angles[0], FlightAngle(-135.0)) < 1e-3) {
            switched = true;
            wasIdle = idleSinceOldShot;
        } else {
            idleSinceOldShot = false;
        }
    }
    ASSERT_TRUE(switched);
    EXPECT_TRUE(wasIdle) << "the new program started only on an idle gun";
    // Until then the old sweep ran on, shot after shot, from where it was.
    const std::size_t last = lower.shots.size() - 1;
    ASSERT_GE(last, 72u) << "at least the two sweeps still owed after the first";
    for (std::size_t k = before; k < last; ++k)
        EXPECT_LT(AngleGap(lower.shots[k].angles[0], FlightAngle(-90.0 - 4.7 * static_cast<double>(k % 36))), 1e-3)
            << "shot " << k;

    // The centre gun, idle all through phase 0, took its phase 1 fans at once.
    ASSERT_FALSE(centre.shots.empty());
    EXPECT_LE(centre.shots.front().frame, 60 + 2);
}

TEST_F(BossTest, PatrolGoesBackAndForthAlongItsThreePoints) {
    boss->SetBaseY(-0.1f);
    boss->Spawn();
    std::vector<std::size_t> visits;
    std::vector<vec2> where;
    float lowest = 10.0f, highest = -10.0f;
    for (int f = 0; f < 60 * 12; ++f) {
        const std::size_t cursor = boss->waypointCursor;
        harness->Step();
        if (boss->waypointCursor != cursor) {
            visits.push_back(cursor); // the point just reached
            where.push_back(TransformOf(boss->id).position);
        }
        if (harness->frame > 60) {
            lowest = std::min(lowest, TransformOf(boss->id).position.y);
            highest = std::max(highest, TransformOf(boss->id).position.y);
            EXPECT_NEAR(TransformOf(boss->id).position.x, 1.3f, 0.015f) << "frame " << harness->frame;
        }
    }
    std::vector<std::size_t> expected{0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1};
    ASSERT_GE(visits.size(), 10u);
    expected.resize(visits.size());
    EXPECT_EQ(visits, expected);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        EXPECT_NEAR(where[i].y, boss->waypoints[visits[i]].y, 0.01f + 0.014f) << "visit " << i;
    }
    EXPECT_NEAR(highest, 0.3f, 0.015f);
    EXPECT_NEAR(lowest, -0.5f, 0.015f);
}

TEST_F(BossTest, DeathSequenceExplodesForOneAndAHalfSecondsThenDies) {
    FightAt(1800.0f);
    harness->RunFrames(30);
    vec2 at = TransformOf(boss->id).position;

    // Each frame's jitter comes from the game's generator, x before y.
    int bursts[DYEnemyBoss::kExplosionCount] = {};
    const float k = 0.8f * 0.3f;
    const float signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    unsigned seed = 1000;
    afterBoss = [&] {
        for (int e = 0; e < DYEnemyBoss::kExplosionCount; ++e) {
            const auto& s =
                Part<VOREN::VNComputeEmitterSignalerComponent>(boss->explosions[static_cast<std::size_t>(e)].id);
            bursts[e] += s.signal == VOREN::EmitOnce ? 1 : 0;
        }
    };
    boss->SetHealth(0.0f);
    const int deathSoundsBefore = ChannelsPlaying(boss->id, 0);
    int frames = 0;
    while (boss->IsAlive() && frames < 200) {
        // The player rams the dying boss from behind, out of its fire.
        TransformOf(Player().id).SetPosition(at.x + 0.2f, at.y, 0.0f);
        Player().SetHealth(100.0f);
        DY::SeedGameRand(++seed);
        float a[4], b[4];
        for (int e = 0; e < 4; ++e) {
            a[e] = GameRandUnit() * 0.6f + 0.4f;
            b[e] = GameRandUnit() * 0.6f + 0.4f;
        }
        DY::SeedGameRand(seed);
        harness->Step();
        ++frames;
        if (!boss->IsAlive()) break;
        // The first frame still moved it; from then on it stays put.
        if (frames == 1) at = TransformOf(boss->id).position;

        EXPECT_FALSE(PartActive<VOREN::VNPhysicsComponent>(boss->id));
        EXPECT_EQ(TransformOf(boss->id).position, at) << "frame " << frames;
        EXPECT_FLOAT_EQ(Player().Health(), 50.0f) << "the collider still hurts on contact, frame " << frames;
        for (int e = 0; e < 4; ++e) {
            const vec2 p = TransformOf(boss->explosions[static_cast<std::size_t>(e)].id).position;
            EXPECT_NEAR(p.x, at.x + signs[e][0] * a[e] * k, 1e-5f) << "explosion " << e << ", frame " << frames;
            EXPECT_NEAR(p.y, at.y + signs[e][1] * b[e] * k, 1e-5f) << "explosion " << e << ", frame " << frames;
        }
        EXPECT_EQ(TransformOf(boss->explosions[4].id).position, at);
    }
    EXPECT_NEAR(frames, 90, 1) << "1.5 s at 60 frames a second";
    // Three bursts a second from each, the first at once.
    for (int e = 0; e < DYEnemyBoss::kExplosionCount; ++e) EXPECT_EQ(bursts[e], 5) << "explosion " << e;

    // Dead: the enemy's death (sound, burst, components off).
    EXPECT_EQ(boss->state, Dead);
    EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(boss->id));
    EXPECT_FALSE(PartActive<VOREN::VNTransformComponent>(boss->id));
    EXPECT_EQ(ChannelsPlaying(boss->id, 0) - deathSoundsBefore, 1);
    harness->Step();
    EXPECT_EQ(boss->state, Dead) << "no longer updated";
}

} // namespace
