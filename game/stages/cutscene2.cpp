// The second cutscene: Load, Init, its timeline and the camera reset.
#include "game/stages/cutscene2.hpp"

#include <cstdlib>

#include "engine/render/renderer.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/stage_assets.hpp"
#include "game/ui/options_overlay.hpp"

using namespace VOREN;

namespace DY {

namespace A = StageAssets;

DYCutscene2::DYCutscene2() : DYPlayScene(kBossBatchLayout, 5) {}

void DYCutscene2::Load() {
    InstallFocusAndGameInput();
    // The wreck lies still: the backdrop does not scroll here.
    CreateBatches(A::kStage3Backgrounds, false, A::kWreckedPlayerImages);
    RegisterRenderBatches();
    const bool drawing = RenderingAvailable();
    RegisterExtraBatch(drawing ? std::make_shared<DYUIDialogBatch>(A::kForegroundFrontImages, true) : nullptr);
    RegisterExtraBatch(drawing ? std::make_shared<DYUIDialogBatch>(A::kForegroundBackImages, true) : nullptr);
    RegisterExtraBatch(drawing ? std::make_shared<DYUIDialogBatch>(A::kToBeContinuedImages, true) : nullptr);
    RegisterComputeBatches();

    SetUpPauseEntities();
    PlaceLetterbox(topBar, bottomBar, whiteFlash, layout.whiteSquare, 1.0f);

    // The picture's array has one layer.
    // The closing picture stands in front of the black it fades in over.
    PlaceDialog(toBeContinued, kToBeContinuedBatch, 0, {0.0f, 0.0f}, {1.2f, 0.2f}, 2.0f * kLetterboxDepth);
    toBeContinued.SetShown(false);
    toBeContinued.SetAlpha(0.0f);
    PlaceDialog(blackOverlay, layout.whiteSquare, 1, {0.0f, 0.0f}, {10.0f, 10.0f}, kFadeDepth);
    blackOverlay.SetShown(false);
    blackOverlay.SetAlpha(0.0f);
    PlaceDialog(foregroundFront, kForegroundFrontBatch, 0, {0.0f, kForegroundY}, {3.8f, 2.0f});
    PlaceDialog(foregroundBack, kForegroundBackBatch, 0, {0.0f, kForegroundY}, {3.8f, 2.0f}, kForegroundBackDepth);
    for (DYUIDialog* layer : {&foregroundFront, &foregroundBack}) {
        layer->SetShown(true);
        layer->SetAlpha(1.0f);
        layer->Dialog().speed = 10.0f;
    }
    PlaceBackgrounds(backgroundCount);

    CreateMenuInputHandlers();
    BuildOptionsOverlay(vec2(0.0f, 0.1f), kToBeContinuedBatch);
    // Back to front: the backdrop, the back foreground, the wreck, the front
    // foreground. A translucent layer writes depth, so whatever lies behind
    // it must already be drawn: the smoke drawn before the backdrop hid the
    // sky and left a black column. Then the letterbox and its fades over the
    // whole picture, and the closing picture over the black. The pause menu
    // is drawn after the pause dim, over everything.
    SetDrawOrder(kBackgroundBatch, 1);
    SetDrawOrder(kForegroundBackBatch, 2);
    SetDrawOrder(kPlayerBatch, 3);
    SetDrawOrder(kForegroundFrontBatch, 4);
    DrawBefore(layout.whiteSquare, kToBeContinuedBatch);
    LiftPauseBatches(kToBeContinuedBatch);
}

void DYCutscene2::Init() {
    player.exhaustOn = false;
    player.Reset();
    auto& t = TransformOf(player.id);
    t.SetRotation(-1.2217305f); // -70 degrees: nose down in the ground
    player.inputEnabled = false;
    player.SetProjectileDamage(1.0f);
    DrawIn(Part<VNRenderableComponent>(player.id), kPlayerBatch);
    // The wreck lies still, a little behind the front layer and the fades:
    // its shield ring, drawn a hair in front of the ship, must go under
    // the white and the black with the ship.
    PhysicsOf(player.id).velocity = vec2(0.0f, 0.0f);
    SetPartActive<VNPhysicsComponent>(player.id, false);
    t.SetPosition(kWreckPosition.x, kWreckPosition.y, kWreckDepth);
    t.SetScale(0.25f, 0.25f);
    pause.paused = false;
    started = false;
    time = 0.0f;
    flickerTimer = 0.0f;
    SeedGameRand(69);
}

void DYCutscene2::Update(float dt) {
    whiteFlash.FadeOut(dt);
    if (whiteFlash.Done()) {
        whiteFlash.SetShown(false);
        started = true;
    }
    if (started) {
        time += dt;
        if (time >= kToBlack && time < kPictureFades) {
            blackOverlay.SetShown(true);
            toBeContinued.SetShown(true);
            blackOverlay.FadeIn(dt);
            toBeContinued.FadeIn(dt);
        }
        if (time >= kPictureFades) {
            toBeContinued.FadeOut(dt);
            if (toBeContinued.Done()) SceneFlow::AfterCutscene2();
        }
    }

    flickerTimer -= dt;
    if (flickerTimer < 0.0f) {
        flickerTimer = GameRandUnit() + 0.2f;
        player.SwitchPolarity(false);
    }

    pause.Update();
    player.Update(dt);
    hitPulseSystem.Update(dt);
}

void DYCutscene2::Unload() {
    DYPlayScene::Unload();
    if (rendererSystem.camera) {
        rendererSystem.camera->fovDegrees = 90.0f;
        rendererSystem.camera->basePosition = vec3(0.0f, 0.0f, 5.0f);
    }
}

} // namespace DY
