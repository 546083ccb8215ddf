// Stage Load, Init and Free: everything a stage builds once, and the reset
// of a run that a fresh start and a retry share.
#include "game/stages/stage_scene.hpp"

#include "engine/audio/audio_system.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/stages/replay_session.hpp"
#include "game/gameplay/run.hpp"
#include "game/batches/text_batch.hpp"
#include "game/stages/run_reset.hpp"
#include "game/stages/stage_assets.hpp"
#include "game/ui/options_overlay.hpp"

using namespace VOREN;

namespace DY {

DYStageScene::DYStageScene(const DYStageSettings& settings_, const DYPlayBatchLayout& layout_, int backgroundCount_)
    : DYPlayScene(layout_, backgroundCount_), powerUpSpawner(player.id), settings(settings_) {}

DYShipBurst::DYShipBurst() {
    AddComponent<VNTransformComponent>(id);
    AddEmitterSignaler(id, 1u); // the explosion batch
    AddEmitter(id, vec2(1.0f, 360.0f), vec2(0.1f, 1.6f), vec2(0.3f, 0.3f), 128, vec4(1.0f, 0.8f, 0.5f, 1.0f));
}

void DYStageScene::LoadMusic() {
    bgm = audioSystem.LoadSound(settings.music, true);
    audioSystem.PlayMusic(bgm);
}

void DYStageScene::Load() {
    InstallFocusAndGameInput();
    CreateBatches(*settings.backgrounds, true, StageAssets::kPlayerImages);
    RegisterRenderBatches();
    AfterBatchRegistration();
    RegisterComputeBatches();
    if (!settings.musicAfterLoad) LoadMusic();

    TransformOf(healthBar.id).SetPosition(-1.4f, 0.85f, 0.0f);
    TransformOf(healthBar.id).SetScale(0.2f, 0.2f);
    for (int i = 0; i < 2; ++i) {
        DYPowerupUI& slot = powerupSlots[static_cast<std::size_t>(i)];
        DrawOnlyIn(Part<VNRenderableComponent>(slot.id), kPowerupUIBatch);
        Part<VNSpriteComponent>(slot.id).textureIndex = 0.0f;
        TransformOf(slot.id).SetPosition(-1.55f + 0.12f * static_cast<float>(i), 0.7f, 0.0f);
        TransformOf(slot.id).SetScale(0.08f, 0.08f);
        DYPowerupUIComponent& c = slot.Component();
        c.iconScale = 0.08f;
        c.baseScale = 0.08f;
        c.targetScale = 0.08f * 2.5f;
    }
    SetUpPauseEntities();
    SetUpStageEntities();

    PlaceBackgrounds(backgroundCount);
    CreateMenuInputHandlers();
    BuildOptionsOverlay(vec2(0.0f, 0.0f), layout.confirmLabel);
    // The HUD's text, drawn with the field (under the pause dim); the slot
    // backing is drawn by the dark overlay's batch, moved to just before
    // the HUD so the slots and their text blend over it.
    hudText = RenderingAvailable() ? std::make_shared<DYTextBatch>() : nullptr;
    RegisterExtraBatch(hudText);
    DrawBefore(kDarkOverlayBatch, kHealthBarBatch);
    PlaceDialog(slotBacking, kDarkOverlayBatch, 0, kSlotBackingCentre, kSlotBackingSize, kSlotBackingDepth);
    slotBacking.SetShown(true);
    slotBacking.SetAlpha(0.7f);
    LiftPauseBatches(layout.confirmLabel);
    // The hit flash covers the screen (16:9, 2 high) on the screen overlay
    // batch, under the pause menu.
    PlaceDialog(hitFlash, screenOverlayBatch, 1, {0.0f, 0.0f}, {3.6f, 2.0f});
    hitFlash.Dialog().speed = 4.0f;
    lossSound = audioSystem.LoadSound(StageAssets::kCutsceneExplosionSound, false);
    // The score display: under the pause menu's dimming and panels.
    if (RenderingAvailable()) textBatch = std::make_shared<DYTextBatch>();
    DrawBefore(RegisterExtraBatch(textBatch), kDarkOverlayBatch);
    RegisterGameplayCollisions();
    waveManager.LoadLevel(settings.levelFile);
    if (settings.musicAfterLoad) LoadMusic();
}

void DYStageScene::Init() {
    BeginStage(settings.number);
    SeedGameRand(ReplayStageBuilt(*this));
    player.Reset();
    player.radialSlotUI = &powerupSlots[0];
    player.blackHoleSlotUI = &powerupSlots[1];

    // A restart puts the ship back at rest, not flying off where it was.
    TransformOf(player.id).SetPosition(-1.5f, 0.0f, 0.0f);
    PhysicsOf(player.id).velocity = vec2(0.0f, 0.0f);

    RestartWaves(waveManager, powerUpSpawner);

    pause.paused = false;
    Part<VNSpriteComponent>(powerupSlots[1].id).textureIndex = 1.0f;

    powerUpSpawner.Reset(); // all ten put back, the drop chance as at the start

    for (DYUIDialog& banner : banners) banner.SetShown(false);
    pause.title.SetShown(false);
    // A restart after the stage was won starts from a clear screen too.
    darkOverlay.SetShown(false);
    darkOverlay.SetAlpha(0.0f);
    stageCompleteTime = 0.0f;

    hitFlash.SetShown(false);
    hitFlash.SetAlpha(0.0f);
    shownHealth = player.Health();
    lostTime = -1.0f;
    Part<VNRenderableComponent>(player.id).active = true;
    SetPartActive<VNColliderComponent>(player.id, true);
    player.inputEnabled = true;
}

void DYStageScene::Free() {
    ReplayStageLeft(*this);
    ThisRun().score.counting = false;
    for (DYPowerupUI& slot : powerupSlots) slot.Rest();
    DYPlayScene::Free();
}

} // namespace DY
