// The three stage scenes run headless in the real frame loop: a run's reset,
// the stage-complete sequence, the wave banner, the skip keys, losing,
// pausing (by Escape and by focus loss), the power-up slot displays, and
// stage 3's boss fight and fade to white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/input.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "stage_test_support.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;
using VOREN::VNColliderComponent;
using VOREN::VNRenderableComponent;

namespace {

template <class Stage>
class EveryStage : public ::testing::Test {};
using Stages = ::testing::Types<DYGameScene, DYGameScene2, DYGameScene3>;
TYPED_TEST_SUITE(EveryStage, Stages);

bool Shown(const DYUIDialog& dialog) { return dialog.Shown(); }

// A played-on run, then the restart the scene manager does (Free, Init):
// the stage starts over at wave 0 with a fresh ship, an empty inventory and
// no power-up out.
TYPED_TEST(EveryStage, InitResetsTheRun) {
    DYStageDriver driver;
    TypeParam& stage = driver.Start<TypeParam>();
    DYPlayer& player = stage.player;
    player.invincible = true; // nothing may end the run early

    // Into the first fight, with everything a run collects.
    driver.RunUntil([&] { return stage.waveManager.phase == Fight; }, 60 * 20);
    ASSERT_EQ(stage.waveManager.phase, Fight);
    KillWave(stage.waveManager);
    driver.Frames(3);
    player.SetHealth(35.0f);
    auto& inventory = player.Inventory();
    inventory.spreadLevel = 2;
    inventory.homingCount = 3;
    inventory.radialFlag = inventory.blackHoleFlag = true;
    stage.powerUpSpawner.PowerUp(0).SpawnKind(Spread, vec2(-1.0f, 0.5f));
    stage.powerUpSpawner.PowerUp(4).SpawnKind(Heal, vec2(-1.0f, -0.5f));
    stage.powerUpSpawner.dropChance = 17;
    TransformOf(player.id).SetPosition(-0.3f, 0.6f, 0.0f);
    PhysicsOf(player.id).velocity = vec2(0.4f, 0.0f);
    stage.stageCompleteTime = 3.0f;
    stage.pause.paused = true;

    player.invincible = false;
    stage.Free();
    stage.Init();

    DYWaveManager& waves = stage.waveManager;
    EXPECT_EQ(waves.currentWave, 0);
    EXPECT_EQ(waves.phase, BeforeEntry);
    EXPECT_EQ(waves.timer, 0.0);
    EXPECT_FALSE(waves.levelComplete);
    EXPECT_TRUE(waves.waveIncoming);
    std::int32_t firstWave = 0;
    for (const DYEnemySet& set : waves.waves[0].sets) firstWave += static_cast<std::int32_t>(set.enemies.size());
    EXPECT_EQ(waves.armedCount, std::min(firstWave, waves.poolSize));
    for (std::int32_t k = 0; k < waves.poolSize; ++k) {
        EXPECT_FALSE(waves.Enemy(k).IsAlive()) << "enemy " << k;
        EXPECT_EQ(waves.Enemy(k).powerUpSpawner, &stage.powerUpSpawner);
    }

    EXPECT_EQ(player.Health(), 100.0f);
    EXPECT_EQ(inventory.spreadLevel, 0);
    EXPECT_EQ(inventory.homingCount, 0);
    EXPECT_FALSE(inventory.radialFlag);
    EXPECT_FALSE(inventory.blackHoleFlag);
    EXPECT_EQ(TransformOf(player.id).position, vec2(-1.5f, 0.0f));
    EXPECT_EQ(PhysicsOf(player.id).velocity, vec2(0.0f, 0.0f));
    EXPECT_EQ(player.radialSlotUI, &stage.powerupSlots[0]);
    EXPECT_EQ(player.blackHoleSlotUI, &stage.powerupSlots[1]);

    for (std::int32_t i = 0; i < DYPowerUpSpawner::kPoolSize; ++i) {
        const DYPowerUp& p = stage.powerUpSpawner.PowerUp(i);
        EXPECT_FALSE(p.inUse) << "power-up " << i;
        EXPECT_FALSE(PartActive<VOREN::VNRenderableComponent>(p.id)) << "power-up " << i;
        EXPECT_FALSE(PartActive<VOREN::VNColliderComponent>(p.id)) << "power-up " << i;
    }
    EXPECT_EQ(stage.powerUpSpawner.dropChance, stage.powerUpSpawner.baseDropChance);
    EXPECT_FALSE(stage.pause.paused);
    EXPECT_EQ(stage.stageCompleteTime, 0.0f);
    for (const DYUIDialog& banner : stage.banners) EXPECT_FALSE(Shown(banner));
    EXPECT_EQ(Part<VOREN::VNSpriteComponent>(stage.powerupSlots[1].id).textureIndex, 1.0f);

    // And the run goes on from there like a fresh one: the first wave flies in.
    driver.RunUntil([&] { return stage.waveManager.phase == Entry; }, 60 * 5);
    EXPECT_EQ(stage.waveManager.phase, Entry);
    EXPECT_TRUE(stage.waveManager.AnyEnemyAlive());
}

// Whatever the stage, health at 0 or below loses the ship: it bursts and is
// gone (not drawn, not hit, not steered), the bar shows nothing, never less,
// and after a beat of a second the lose scene follows.
TYPED_TEST(EveryStage, HealthAtZeroLosesTheShipAndTheLoseSceneFollowsAfterABeat) {
    DYStageDriver driver;
    TypeParam& stage = driver.Start<TypeParam>();
    driver.Frames(30);
    EXPECT_FALSE(driver.SwitchPending());

    stage.player.SetHealth(-20.0f);
    driver.Frame();
    EXPECT_FALSE(driver.SwitchPending());
    EXPECT_EQ(Part<DYHealthBarComponent>(stage.healthBar.id).health, 0.0f);
    EXPECT_FALSE(Part<VNRenderableComponent>(stage.player.id).active);
    EXPECT_FALSE(Part<VNColliderComponent>(stage.player.id).active);
    EXPECT_FALSE(stage.player.inputEnabled);
    EXPECT_EQ(TransformOf(stage.shipBurst.id).position, TransformOf(stage.player.id).position);
    const int frames = driver.RunUntil([&] { return driver.Requested<DYLoseScene>(); }, 120);
    EXPECT_NEAR(frames, 60, 2) << "the beat";
    driver.Frame();
    EXPECT_NE(driver.Current<DYLoseScene>(), nullptr);
}

// A stage retried after the loss starts with the ship whole again.
TEST(StageScene, ARetryAfterTheLossBringsTheShipBack) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    stage.player.SetHealth(0.0f);
    driver.RunUntil([&] { return driver.Current<DYLoseScene>() != nullptr; }, 120);
    ASSERT_NE(driver.Current<DYLoseScene>(), nullptr);
    driver.Tap(GLFW_KEY_SPACE); // Retry
    driver.RunUntil([&] { return driver.Current<DYGameScene>() != nullptr; }, 10);
    DYGameScene* again = driver.Current<DYGameScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Part<VNRenderableComponent>(again->player.id).active);
    EXPECT_TRUE(Part<VNColliderComponent>(again->player.id).active);
    EXPECT_TRUE(again->player.inputEnabled);
    EXPECT_LT(again->lostTime, 0.0f);
}

// A ship lost while paused waits for play to resume before its beat runs,
// and the lose scene gets a running clock.
TEST(StageScene, LostWhilePausedLeavesTheClockRunning) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(3);
    ASSERT_TRUE(stage.pause.paused);
    ASSERT_TRUE(VOREN::gamePaused);

    stage.player.SetHealth(0.0f);
    driver.Frames(90);
    EXPECT_FALSE(driver.SwitchPending()) << "the beat stands still while paused";
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.RunUntil([&] { return driver.Current<DYLoseScene>() != nullptr; }, 120);
    ASSERT_NE(driver.Current<DYLoseScene>(), nullptr);
    EXPECT_FALSE(VOREN::gamePaused);
    EXPECT_EQ(VOREN::deltaTimeFunction, &VOREN::ClampedDeltaTime);
}

// Each hit the ship takes flashes the screen's edge, and the flash fades
// within a fraction of a second.
TEST(StageScene, AHitFlashesTheScreensEdgeBriefly) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Frames(2);
    EXPECT_FALSE(stage.hitFlash.Shown());
    stage.player.SetHealth(stage.player.Health() - 10.0f);
    driver.Frame();
    EXPECT_TRUE(stage.hitFlash.Shown());
    EXPECT_GT(stage.hitFlash.Alpha(), 0.5f * DYStageScene::kHitFlashAlpha);
    driver.Frames(20);
    EXPECT_FALSE(stage.hitFlash.Shown());
    stage.player.SetHealth(stage.player.Health() + 30.0f); // a heal is no hit
    driver.Frame();
    EXPECT_FALSE(stage.hitFlash.Shown());
}

// Won: the banner blinks, the ship flies off to the right and is no longer
// steered, the screen darkens after 4 s and the next stage is requested
// after 6 s.
template <class Stage, class Successor>
void CheckStageComplete() {
    DYStageDriver driver;
    Stage& stage = driver.Start<Stage>();
    driver.Frames(5);
    FinishWaves(stage.waveManager);
    driver.Frame();
    ASSERT_TRUE(stage.waveManager.levelComplete);

    driver.held.keys[GLFW_KEY_LEFT] = true; // ignored from now on
    float lastX = TransformOf(stage.player.id).position.x;
    std::vector<float> bannerAlpha;
    int darkFrom = -1;
    const int frames = driver.RunUntil(
        [&] {
        const float x = TransformOf(stage.player.id).position.x;
        if (!bannerAlpha.empty()) {
            EXPECT_GT(x, lastX) << "frame " << bannerAlpha.size();
        }
        lastX = x;
        EXPECT_TRUE(stage.banners[0].Shown());
        bannerAlpha.push_back(stage.banners[0].Alpha());
        if (darkFrom < 0 && stage.darkOverlay.Shown()) darkFrom = static_cast<int>(bannerAlpha.size());
        return driver.SwitchPending();
        },
        60 * 10);

    EXPECT_TRUE(driver.Requested<Successor>());
    EXPECT_NEAR(frames * kStep, 6.0f, 2.5f * kStep);
    EXPECT_NEAR(darkFrom * kStep, 4.0f, 2.5f * kStep);
    EXPECT_GT(stage.darkOverlay.Alpha(), 0.99f); // a second of fading in at speed 2
    // The banner blinks: it reached full and went down again.
    const auto full = std::find_if(bannerAlpha.begin(), bannerAlpha.end(), [](float a) { return a >= 1.0f; });
    ASSERT_NE(full, bannerAlpha.end());
    EXPECT_LT(*std::min_element(full, bannerAlpha.end()), 0.5f);

    driver.Frame();
    EXPECT_NE(driver.Current<Successor>(), nullptr);
}

TEST(StageScene, Stage1CompleteGoesToStage2) { CheckStageComplete<DYGameScene, DYGameScene2>(); }
TEST(StageScene, Stage2CompleteGoesToStage3) { CheckStageComplete<DYGameScene2, DYGameScene3>(); }

// A pause that starts in the very frame the last wave ends: the won stage
// still finishes instead of freezing with its clock stopped.
TEST(StageScene, StageWonInTheFirstPausedFrameStillFinishes) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Frames(5);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frame(); // delivered at the poll
    FinishWaves(stage.waveManager);
    driver.Frame(); // the pause step stops the clock; the level ends
    ASSERT_TRUE(stage.waveManager.levelComplete);
    const int frames = driver.RunUntil([&] { return driver.SwitchPending(); }, 60 * 10);
    EXPECT_TRUE(driver.Requested<DYGameScene2>());
    EXPECT_LT(frames, 60 * 7);
    EXPECT_FALSE(stage.pause.paused);
}

// The wave-incoming banner blinks from the start until the first entry is
// over, fades out during the fight, and blinks again when the next wave is
// on its way.
TEST(StageScene, WaveBannerTimeline) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    DYUIDialog& banner = stage.banners[1];
    const DYWave& first = stage.waveManager.waves[0];
    const float incoming = (first.timeBeforeEntry + first.entryDuration) * 0.1f;

    float high = 0.0f, low = 1.0f;
    int frames = driver.RunUntil(
        [&] {
        if (!stage.waveManager.waveIncoming) return true;
        EXPECT_TRUE(banner.Shown()) << "frame " << driver.frame;
        if (driver.frame > 60) {
            high = std::max(high, banner.Alpha());
            low = std::min(low, banner.Alpha());
        }
        return false;
        },
        60 * 20);
    EXPECT_NEAR(frames * kStep, incoming, 2.5f * kStep);
    EXPECT_GE(high, 1.0f);
    EXPECT_LE(low, 0.05f);

    // Gone within the half second a fade takes.
    frames = driver.RunUntil([&] { return !banner.Shown(); }, 60);
    EXPECT_LE(frames, 32);
    EXPECT_LT(banner.Alpha(), 0.01f);

    // The wave is shot down: the next one is announced at once.
    KillWave(stage.waveManager);
    frames = driver.RunUntil([&] { return banner.Shown(); }, 60);
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(stage.waveManager.waveIncoming);
    EXPECT_EQ(stage.waveManager.currentWave, 1);
}

// The skip keys: held L leaves stage 1, held K stage 2, each only in its own
// stage; stage 3 has none.
TEST(StageScene, SkipKeysOnlyInTheirStage) {
    struct Case {
        const char* name;
        std::function<void(DYStageDriver&)> start;
        int key;
        std::function<bool(DYStageDriver&)> requested; // null: nothing may happen
    };
    const Case cases[] = {
        {"stage 1, L", [](DYStageDriver& d) { d.Start<DYGameScene>(); }, GLFW_KEY_L,
         [](DYStageDriver& d) { return d.Requested<DYGameScene2>(); }},
        {"stage 1, K", [](DYStageDriver& d) { d.Start<DYGameScene>(); }, GLFW_KEY_K, nullptr},
        {"stage 2, K", [](DYStageDriver& d) { d.Start<DYGameScene2>(); }, GLFW_KEY_K,
         [](DYStageDriver& d) { return d.Requested<DYGameScene3>(); }},
        {"stage 2, L", [](DYStageDriver& d) { d.Start<DYGameScene2>(); }, GLFW_KEY_L, nullptr},
        {"stage 3, L", [](DYStageDriver& d) { d.Start<DYGameScene3>(); }, GLFW_KEY_L, nullptr},
        {"stage 3, K", [](DYStageDriver& d) { d.Start<DYGameScene3>(); }, GLFW_KEY_K, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DYStageDriver driver;
        c.start(driver);
        driver.Press(c.key);
        driver.Frames(2); // delivered, then seen held
        if (c.requested) EXPECT_TRUE(c.requested(driver));
        else EXPECT_FALSE(driver.SwitchPending());
    }
}

// Held L leaves stage 1 even from its pause menu, and stage 2 starts with
// its clock running.
TEST(StageScene, SkipKeyWorksWhilePaused) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(3);
    ASSERT_TRUE(stage.pause.paused);
    driver.Press(GLFW_KEY_L);
    driver.Frames(2);
    EXPECT_TRUE(driver.Requested<DYGameScene2>());
    driver.Release(GLFW_KEY_L);
    driver.Frames(2);
    ASSERT_NE(driver.Current<DYGameScene2>(), nullptr);
    EXPECT_FALSE(VOREN::gamePaused);
    EXPECT_EQ(VOREN::deltaTimeFunction, &VOREN::ClampedDeltaTime);
}

// Escape pauses: the clock stops for the wave director and the ship, the
// pause menu is up, and the keys that work the menu do not fly or fire the
// ship. Escape again resumes.
TEST(StageScene, PausingFreezesPlayAndKeepsTheShipStill) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Frames(30);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(2);
    ASSERT_TRUE(stage.pause.paused);

    const double timer = stage.waveManager.timer;
    const vec2 at = TransformOf(stage.player.id).position;
    driver.held.keys[GLFW_KEY_SPACE] = true;
    driver.held.keys[GLFW_KEY_UP] = true;
    driver.held.keys[GLFW_KEY_E] = true;
    const Polarity polarity = stage.player.GetPolarity();
    driver.Frames(60);
    EXPECT_EQ(stage.waveManager.timer, timer);
    EXPECT_EQ(TransformOf(stage.player.id).position, at);
    EXPECT_EQ(stage.player.gun.BulletsInUse(), 0);
    EXPECT_EQ(stage.player.GetPolarity(), polarity);
    EXPECT_TRUE(stage.pause.panels[0].Shown());
    EXPECT_TRUE(stage.pause.menu->active);
    driver.held = {};

    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(3);
    EXPECT_FALSE(stage.pause.paused);
    EXPECT_FALSE(stage.pause.menu->active);
    EXPECT_GT(stage.waveManager.timer, timer);
    EXPECT_EQ(VOREN::inputHandler, stage.gameInputHandler);
}

// Losing the focus opens the pause menu and silences everything; getting it
// back brings the sound back and leaves the game paused.
TEST(StageScene, FocusLossPausesAndFocusBackOnlyResumesSound) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Frames(10);
    ASSERT_TRUE(Playing(stage.bgm));

    driver.Focus(false);
    driver.Frames(3);
    EXPECT_TRUE(stage.pause.paused);
    EXPECT_TRUE(VOREN::audioSystem.masterGroup->Paused());
    EXPECT_TRUE(stage.pause.menu->active);

    driver.Focus(true);
    driver.Frames(3);
    EXPECT_FALSE(VOREN::audioSystem.masterGroup->Paused());
    EXPECT_TRUE(stage.pause.paused);
    EXPECT_TRUE(VOREN::gamePaused);
}

// A radial pick-up lights the Q slot: the icon shows under a bright overlay
// that fades in under a second.
TEST(StageScene, PickUpLightsItsSlotDisplay) {
    DYStageDriver driver;
    DYGameScene& stage = driver.Start<DYGameScene>();
    driver.Frames(5);
    const vec2 at = TransformOf(stage.player.id).position;
    stage.powerUpSpawner.PowerUp(0).SpawnKind(Radial, at);
    driver.Frames(2);
    ASSERT_TRUE(stage.player.Inventory().radialFlag);

    const DYPowerupUIComponent& q = stage.powerupSlots[0].Component();
    const DYPowerupUIComponent& w = stage.powerupSlots[1].Component();
    EXPECT_EQ(q.iconState, 0);
    EXPECT_EQ(q.powerupAlpha, 1.0f);
    EXPECT_GT(q.overlayAlpha, 1.2f);
    EXPECT_EQ(w.powerupAlpha, 0.0f);
    const int frames = driver.RunUntil([&] { return q.iconState == 1; }, 120);
    EXPECT_NEAR(frames * kStep, 1.3f / 1.5f, 3 * kStep);
    EXPECT_EQ(q.overlayAlpha, 0.0f);
}

// Stage 3 after its last wave: the boss comes with its own music and a Heal
// is dropped; two seconds after the boss is gone the screen fades to white
// for a second and the first cutscene is requested.
TEST(StageScene, Stage3BossFightThenFadeToWhite) {
    DYStageDriver driver;
    DYGameScene3& stage = driver.Start<DYGameScene3>();
    stage.player.invincible = true;
    driver.Frames(5);
    ASSERT_TRUE(Playing(stage.bgm));
    EXPECT_FALSE(PartActive<VOREN::VNColliderComponent>(stage.boss.id));

    FinishWaves(stage.waveManager);
    driver.Frames(2);
    ASSERT_TRUE(stage.bossSpawned);
    EXPECT_TRUE(PartActive<VOREN::VNColliderComponent>(stage.boss.id));
    EXPECT_FALSE(Playing(stage.bgm));
    EXPECT_TRUE(Playing(stage.bossBgm));
    int heals = 0;
    for (DYPowerUp& p : stage.powerUpSpawner.powerUps) {
        if (!p.inUse) continue;
        ++heals;
        EXPECT_EQ(p.Component().kind, Heal);
        EXPECT_LT(distance(TransformOf(p.id).position, vec2(-0.5f, 0.0f)), 0.05f);
    }
    EXPECT_EQ(heals, 1);

    // The boss fights while it has health, and only it ends the stage.
    driver.Frames(120);
    EXPECT_FALSE(stage.bossDefeated);
    EXPECT_FALSE(driver.SwitchPending());

    stage.boss.SetHealth(0.0f);
    const int dying = driver.RunUntil([&] { return !PartActive<VOREN::VNColliderComponent>(stage.boss.id); }, 300);
    EXPECT_NEAR(dying * kStep, 1.5f, 3 * kStep);
    const int toWhite = driver.RunUntil([&] { return driver.SwitchPending(); }, 600);
    EXPECT_TRUE(driver.Requested<DYCutscene1>());
    EXPECT_NEAR(toWhite * kStep, 3.0f, 4 * kStep);
    EXPECT_TRUE(stage.bossDefeated);
    EXPECT_FALSE(stage.player.inputEnabled);
    EXPECT_GE(stage.whiteFlash.Alpha(), 1.0f);
    driver.Frame();
    EXPECT_NE(driver.Current<DYCutscene1>(), nullptr);
}

// Until the cutscene starts the player can still lose stage 3.
TEST(StageScene, Stage3CanStillBeLostAfterTheBoss) {
    DYStageDriver driver;
    DYGameScene3& stage = driver.Start<DYGameScene3>();
    stage.player.invincible = true;
    FinishWaves(stage.waveManager);
    driver.Frames(2);
    ASSERT_TRUE(stage.bossSpawned);
    stage.boss.SetHealth(0.0f);
    driver.RunUntil([&] { return stage.bossDefeated; }, 300);
    ASSERT_TRUE(stage.bossDefeated);
    driver.Frames(60);

    stage.player.invincible = false;
    stage.player.SetHealth(0.0f);
    EXPECT_LE(driver.RunUntil([&] { return driver.Requested<DYLoseScene>(); }, 90), 62);
    EXPECT_TRUE(driver.Requested<DYLoseScene>());
}

// The play flow as the game chains it: each stage won hands over to the next,
// the boss's death to the first cutscene, which hands over to the second,
// which ends in the credits.
TEST(PlayFlow, StagesAndCutscenesLeadToTheCredits) {
    DYStageDriver driver;
    driver.Start<DYGameScene>();
    FinishWaves(driver.Current<DYGameScene>()->waveManager);
    driver.RunUntil([&] { return driver.Current<DYGameScene2>() != nullptr; }, 60 * 8);
    ASSERT_NE(driver.Current<DYGameScene2>(), nullptr);

    FinishWaves(driver.Current<DYGameScene2>()->waveManager);
    driver.RunUntil([&] { return driver.Current<DYGameScene3>() != nullptr; }, 60 * 8);
    DYGameScene3* stage3 = driver.Current<DYGameScene3>();
    ASSERT_NE(stage3, nullptr);
    stage3->player.invincible = true;
    FinishWaves(stage3->waveManager);
    driver.RunUntil([&] { return stage3->bossSpawned; }, 10);
    ASSERT_TRUE(stage3->bossSpawned);
    stage3->boss.SetHealth(0.0f);

    driver.RunUntil([&] { return driver.Current<DYCutscene1>() != nullptr; }, 60 * 8);
    ASSERT_NE(driver.Current<DYCutscene1>(), nullptr);
    driver.RunUntil([&] { return driver.Current<DYCutscene2>() != nullptr; }, 60 * 20);
    ASSERT_NE(driver.Current<DYCutscene2>(), nullptr);
    driver.RunUntil([&] { return driver.Current<DYCreditsScene>() != nullptr; }, 60 * 15);
    EXPECT_NE(driver.Current<DYCreditsScene>(), nullptr);
    EXPECT_FALSE(VOREN::gamePaused);
}

} // namespace
