// The first cutscene: Load, Init and its scripted Update.
#include "game/stages/cutscene1.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/run_reset.hpp"
#include "game/stages/stage_assets.hpp"
#include "game/ui/options_overlay.hpp"

using namespace VOREN;

namespace DY {

namespace A = StageAssets;

namespace {

// Plays a scripted battle in which the ship flies and fires without the player, then falls and
// fades to white. Load builds the batches, dialogs and level once, and Init puts the actors,
// timers and flags back to the start. Update advances one clock and compares it with the script's
// marks, calling Wander, AutoFire and Dive as their times come. These helpers only write
// velocities, gun programs and similar state, which the player's own update at the end of the
// frame then works with.
constexpr float kBulletSpeed = 2.0f;

} // namespace

void PlaceLetterbox(DYUIDialog& topBar, DYUIDialog& bottomBar, DYUIDialog& whiteFlash, DYBatchSlot batch,
                    float flashSpeed) {
    PlaceDialog(whiteFlash, batch, 0, {0.0f, 0.0f}, {10.0f, 10.0f}, kFadeDepth);
    whiteFlash.SetShown(true);
    // The flash begins opaque, so the scene opens on white and Update's FadeOut clears it.
    whiteFlash.SetAlpha(1.0f);
    whiteFlash.Dialog().speed = flashSpeed;
    // The bars stand in front of everything they cover, the shield ring
    // too (it is lifted a hair in front of its ship): a ship that flies under
    // a bar is hidden with its ring.
    PlaceDialog(topBar, batch, 1, {0.0f, 1.0f}, {10.0f, 0.5f}, kLetterboxDepth);
    PlaceDialog(bottomBar, batch, 1, {0.0f, -1.0f}, {10.0f, 0.5f}, kLetterboxDepth);
    for (DYUIDialog* bar : {&topBar, &bottomBar}) {
        bar->SetShown(true);
        bar->SetAlpha(1.0f);
    }
}

DYCutscene1::DYCutscene1() : DYPlayScene(kBossBatchLayout, 3), powerUpSpawner(player.id) {}

void DYCutscene1::Load() {
    InstallFocusAndGameInput();
    CreateBatches(A::kStage3Backgrounds, true, A::kPlayerImages);
    // The letterbox's batch keeps its place after the picture's batches.
    RegisterRenderBatches();
    RegisterComputeBatches();
    explosionSound = audioSystem.LoadSound(A::kCutsceneExplosionSound, false);

    SetUpPauseEntities();
    PlaceLetterbox(topBar, bottomBar, whiteFlash, layout.whiteSquare, 2.0f);
    PlaceBackgrounds(backgroundCount);

    RegisterGameplayCollisions();
    waveManager.LoadLevel(A::kCutsceneLevel);

    CreateMenuInputHandlers();
    BuildOptionsOverlay(vec2(0.0f, 0.0f), layout.confirmLabel);
    LiftPauseBatches(layout.confirmLabel);
}

void DYCutscene1::Init() {
    player.Reset();
    TransformOf(player.id).SetPosition(-1.5f, 0.0f, 0.0f);
    PhysicsOf(player.id).velocity = vec2(0.0f, 0.0f);
    // The script writes the ship's velocity itself, so held keys must not steer it as well.
    player.inputEnabled = false;
    // Filled in directly, since AutoFire reads its spread level and missile count from the
    // inventory.
    player.Inventory().spreadLevel = 3;
    player.Inventory().homingCount = 3;
    player.SetProjectileDamage(1.0f);

    RestartWaves(waveManager, powerUpSpawner);

    pause.paused = false;
    powerUpSpawner.Reset();
    bossReleased = false;

    ParkBoss(boss);

    time = 0.0f;
    smokeTimer = 0.0f;
    shakeStarted = false;
    // Base and target both start at the ship's own position, so a ship still there when Wander
    // first runs counts as arrived and picks a real target at once.
    wanderBase = wanderTarget = TransformOf(player.id).position;

    // The fixed seed starts the random sequence from the same point on each Init.
    SeedGameRand(69);
}

void DYCutscene1::Wander() {
    SetPartActive<VNPhysicsComponent>(boss.id, false); // it stays where it has come to
    const vec2 position = TransformOf(player.id).position;
    auto& physics = PhysicsOf(player.id);
    // At speed 0.5 and 60 updates a second the ship moves about 0.0083 a step, too little to jump
    // over this zone. The check also keeps the normalize below from getting a zero vector.
    if (distance(position, wanderTarget) <= 0.01f) {
        // Drawn into named values because C++ does not fix the order in which arguments are
        // evaluated; inside the vec2 call the two rolls could swap.
        const float r1 = GameRandUnit();
        const float r2 = GameRandUnit();
        // Measured from the base, not the current position, so the ship cannot stray further with
        // each target. Rolls of 0.5 and 0.5 around a base of (-1.5, 0) give (-1.35, -0.2).
        wanderTarget = wanderBase + vec2(r1 * 0.3f, r2 * 0.6f - 0.5f);
        physics.velocity = vec2(0.0f, 0.0f);
    } else {
        physics.velocity = normalize(wanderTarget - position) * 0.5f;
    }
}

void DYCutscene1::AutoFire() {
    const float facing = TransformOf(player.id).angle;
    if (player.gun.IsIdle()) player.gun.StartProgram(facing, 0.0f, 0, 0, 0.0f, true, 0.15f, kBulletSpeed);
    if (player.spreadGun.IsIdle())
        player.spreadGun.StartProgram(facing, 10.0f, player.Inventory().spreadLevel, 0, 0.0f, true, 0.5f, kBulletSpeed);
    player.missileLauncher.missilesToFire = static_cast<float>(player.Inventory().homingCount);
    player.missileLauncher.Launch();
    // Unlike in play, the burst needs no filled slot here and repeats whenever the gun is idle.
    if (player.radialGun.IsIdle())
        player.radialGun.StartProgram(facing, 5.0f, 71, 2, 0.01f, false, 0.25f, kBulletSpeed);
}

void DYCutscene1::Dive(float dt) {
    for (DYGun* g : {&player.gun, &player.radialGun, &player.spreadGun}) {
        g->burstsLeft = -1;
        g->shotTimer = 0.0f;
    }
    auto& physics = PhysicsOf(player.id);
    const float fall = time - kDiveStart;
    // The fall steepens with the square of the time: the velocity is (0.5, -0.4) two seconds into
    // the dive and (0.5, -0.9) after three.
    physics.velocity = vec2(0.5f, -0.1f * fall * fall);

    // The nose follows the flight path and the exhaust trails behind it.
    const float a = std::atan2(physics.velocity.y, physics.velocity.x);
    const float d = a * 180.0f / 3.14f;
    // The angle is kept in degrees for the exhaust range below and turned back into radians for
    // the rotation.
    TransformOf(player.id).SetRotation(d * 0.017453292f);
    auto& exhaust = Part<VNEmitterComponent>(player.id);
    // A cone of 20 degrees around the direction opposite to flight: with the nose at -39 it spans
    // 131 to 151.
    exhaust.angleRange = vec2(d + 170.0f, d + 190.0f);
    // The horizontal speed is fixed at 0.5, so the vector is never zero when normalized.
    exhaust.offset = normalize(physics.velocity) * -0.05f;

    smokeTimer += dt;
    // The timer paces polarity flips, one roughly every 0.2 seconds until the explosion.
    if (smokeTimer > 0.2f && time < kExplosion) {
        smokeTimer = 0.0f;
        player.SwitchPolarity(false);
    }
}

void DYCutscene1::Update(float dt) {
    time += dt;
    // The clock runs twice: up to the boss's entrance, then again from zero. Later marks count
    // from that entrance, so their checks also ask for bossReleased; without it they could fire
    // during the first count.
    if (time >= kBossEntrance && !bossReleased) {
        time = 0.0f;
        boss.SetBaseY(0.0f);
        boss.Spawn();
        bossReleased = true;
    }
    if (bossReleased && time >= kWanderStart) Wander();

    if (time <= kBattleEnd) {
        if (time > kFireStart && bossReleased) AutoFire();
        waveManager.Update(dt);
        boss.Update(dt);
        whiteFlash.FadeOut(dt);
        if (whiteFlash.Done()) whiteFlash.SetShown(false);
    }
    // Comes after Wander, so when both run in a frame the dive's velocity replaces the wandering
    // one.
    if (bossReleased && time >= kDiveStart) Dive(dt);

    if (bossReleased && time > kExplosion && !shakeStarted) {
        // Set at once so that the shake and the sound start a single time per Init; the sound
        // plays even without a camera.
        shakeStarted = true;
        if (rendererSystem.camera) {
            rendererSystem.camera->shakeMagnitude = 0.3f;
            rendererSystem.camera->shakeDecay = 0.2f;
        }
        audioSystem.PlayEffect(explosionSound);
    }
    if (bossReleased && time > kFadeToWhite) {
        whiteFlash.SetShown(true);
        whiteFlash.FadeIn(dt);
        if (whiteFlash.Done()) SceneFlow::AfterCutscene1();
    }

    // The shield ring is drawn a hair in front of the ship and would shine
    // through the white: it grows as the white clears and shrinks as it
    // comes back.
    DYShieldComponent& shield = player.Shield();
    if (whiteFlash.Shown()) {
        shield.regenLock = 1;
        // At a flash alpha of 0.25 the shield holds 75% of its maximum. The clamp keeps the energy
        // between zero and the maximum if a fade oversteps its end.
        shield.energy = shield.maxEnergy * (1.0f - std::clamp(whiteFlash.Alpha(), 0.0f, 1.0f));
    } else {
        shield.regenLock = 0;
    }

    pause.Update();

    // Follows the script so that this frame's velocity, gun programs and shield energy are already
    // in place.
    player.Update(dt);
    powerUpSpawner.UpdatePowerUps();
    hitPulseSystem.Update(dt);
}

} // namespace DY
