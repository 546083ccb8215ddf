// A fixture for gameplay unit tests: a sound sandbox, the play harness
// (player, collision table, silent audio; optionally a level) and helpers to
// put ships and bullets where a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/enemy.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/run.hpp"
#include "support/play_harness.hpp"
#include "support/sound_sandbox.hpp"

namespace DYTest {

class GameplayTest : public ::testing::Test {
protected:
    // Level for the harness; empty builds no wave director.
    virtual std::string Level() const { return ""; }

    void SetUp() override {
        // A fresh run on Normal: the run is process-wide, and a test before
        // this one in the same process may have left it on Hard.
        DY::BeginRun(DY::DYDifficulty::Normal, false);
        sandbox = std::make_unique<DYSoundSandbox>();
        harness = std::make_unique<DYPlayHarness>(Level());
    }
    void TearDown() override {
        enemies.clear();
        harness.reset();
        sandbox.reset();
    }

    DY::DYPlayer& Player() { return harness->Player(); }

    // A further enemy outside any wave, spawned and fighting at `at`. Kept
    // to the end of the test: destroying colliders mid-scene would upset
    // the collision layer ranges, as it would in the game.
    DY::DYEnemyBase& MakeEnemy(VOREN::vec2 at = {0.5f, 0.0f}) {
        enemies.push_back(std::make_unique<DY::DYEnemyBase>());
        DY::DYEnemyBase& e = *enemies.back();
        e.Spawn();
        e.state = DY::Fighting;
        DY::TransformOf(e.id).SetPosition(at.x, at.y, 0.0f);
        return e;
    }

    // The bullet `gun` fires next, fired standing still and moved onto `at`.
    static VOREN::EntityID FireBullet(DY::DYGun& gun, DY::Polarity polarity, VOREN::vec2 at) {
        std::int32_t next = 0;
        while (next < gun.bulletCount && gun.Bullet(next).inUse) ++next;
        EXPECT_LT(next, gun.bulletCount) << "the gun has no free bullet";
        gun.SetPolarity(polarity);
        gun.bulletSpeed = 0.0f;
        gun.Fire(180.0f);
        const VOREN::EntityID id = gun.Bullet(next).id;
        DY::TransformOf(id).SetPosition(at.x, at.y, 0.0f);
        return id;
    }

    std::unique_ptr<DYSoundSandbox> sandbox;
    std::unique_ptr<DYPlayHarness> harness;
    std::vector<std::unique_ptr<DY::DYEnemyBase>> enemies;
};

} // namespace DYTest
