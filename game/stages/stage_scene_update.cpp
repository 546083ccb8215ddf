// Stage Update: the stage-complete sequence of stages 1 and 2 and the play
// steps all three stages run every frame (the pause step, the wave banner,
// the wave director, the player, the power-ups, the HUD, the lose test).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/gamepad.hpp"
#include "engine/app/input.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/batches/powerup_ui_batch.hpp"
#include "game/batches/text_batch.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/ui/controls_page.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/power_up_components.hpp"
#include "game/stages/replay_session.hpp"
#include "game/data/high_scores.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/stage_scene.hpp"

using namespace VOREN;

namespace DY {

void DYStageScene::Update(float dt) {
    if (ReplayWatchHeld()) return HeldFrame();
    ReplayStageUpdate(*this);
    if (settings.skipKey != 0 && IsKeyDown(settings.skipKey)) SceneFlow::SkipStage(settings.number);
    // A ship lost in the frame the last wave ended is lost all the same.
    if (waveManager.levelComplete && lostTime < 0.0f) {
        StageCompleteFrame(dt);
        return;
    }
    PlayFrame(dt);
}

void DYStageScene::HeldFrame() {
    QueueHudText();
    pause.Update();
    UpdateWaveBanner(0.0f);
    DrawHud(0.0f);
}

void DYStageScene::StageCompleteFrame(float dt) {
    QueueHudText();
    // Pausing has no effect once the stage is won. A pause that began in the
    // very frame the last wave ended would otherwise leave the clock stopped
    // with nobody left to start it again.
    pause.paused = false;
    pause.Update();

    player.blackHole.SetActive(false);
    banners[0].SetShown(true);
    banners[0].Pulse(dt);
    PhysicsOf(player.id).velocity = vec2(1.0f, 0.0f); // flies off to the right, no longer updated
    stageCompleteTime += dt;
    if (stageCompleteTime > 4.0f) {
        darkOverlay.SetShown(true);
        darkOverlay.FadeIn(dt);
    }
    DrawHud(dt);
    if (stageCompleteTime > 6.0f) LeaveClearedStage();
}

void DYStageScene::DrawHud(float dt) {
    DYRun& run = ThisRun();
    scoreHud.Update(dt, run.score);
    if (textBatch == nullptr) return;
    // A slow frame runs several updates before it draws: only the last one's text stays.
    textBatch->Clear();
    scoreHud.Draw(textBatch.get(), run.score, HighScores().Best(run.difficulty), run.practice);
    DrawHudExtras();
}

void DYStageScene::LeaveClearedStage() { SceneFlow::AfterStage(settings.number); }

void DYStageScene::PlayFrame(float dt) {
    QueueHudText(); // stage 3 runs this frame without the common Update
    pause.Update();
    UpdateWaveBanner(dt);
    waveManager.Update(dt);

    // The keys of the pause menu (arrows, Space, Enter) must not also steer
    // and fire the ship underneath it.
    const bool input = player.inputEnabled;
    if (pause.paused) player.inputEnabled = false;
    player.Update(dt);
    player.inputEnabled = input;

    UpdateAfterPlayer(dt);
    powerUpSpawner.UpdatePowerUps();
    UpdateHealthBar(dt);
    UpdateSlotNotifications();
    AnimateSlots(dt);
    UpdateKeyPrompts();
    hitPulseSystem.Update(dt);
    DrawHud(dt);
}

void DYStageScene::UpdateWaveBanner(float dt) {
    DYUIDialog& banner = banners[1];
    // The fade runs on the scene's step, which is 0 while paused: the banner
    // would stand over the pause menu. It goes at once and comes back when
    // play resumes.
    if (pause.paused) {
        banner.SetShown(false);
        return;
    }
    if (!waveManager.waveIncoming) {
        banner.FadeOut(dt);
        if (banner.Alpha() < 0.01f) banner.SetShown(false);
    } else {
        banner.SetShown(true);
        banner.Pulse(dt);
    }
}


void DYStageScene::UpdateHealthBar(float dt) {
    const float health = player.Health();
    Part<DYHealthBarComponent>(healthBar.id).health = std::max(health, 0.0f);
    if (health < shownHealth && lostTime < 0.0f) ShowHit();
    shownHealth = health;

    hitFlash.FadeOut(dt);
    if (hitFlash.Alpha() < 0.01f) hitFlash.SetShown(false);

    if (health <= 0.0f && lostTime < 0.0f) LoseShip();
    if (lostTime < 0.0f) return;
    lostTime += dt;
    if (lostTime >= kLossBeat) SceneFlow::ToLoseScene();
}

void DYStageScene::QueueHudText() {
    if (!hudText) return;
    // A slow frame runs several steps before it draws once: only the last
    // step's numbers stay, never one set per step laid over each other.
    hudText->Clear();
    DYTextStyle number;
    number.height = 0.07f;
    number.colour = vec4(1.0f, 1.0f, 1.0f, 1.0f);
    number.depth = 0.0f;
    const int health = static_cast<int>(std::ceil(std::max(player.Health(), 0.0f)));
    hudText->AddCentred(std::to_string(health), vec2(-1.1f, 0.85f), number);

    DYTextStyle label = number;
    label.height = 0.042f;
    label.colour = vec4(0.85f, 0.92f, 1.0f, 1.0f);
    const DYPowerUpComponent& inventory = player.Inventory();
    hudText->AddCentred("SPREAD " + std::to_string(inventory.spreadLevel), vec2(-1.36f, 0.73f), label);
    hudText->AddCentred("MISSILES " + std::to_string(inventory.homingCount), vec2(-1.36f, 0.67f), label);
}

void DYStageScene::ShowHit() {
    hitFlash.SetShown(true);
    hitFlash.SetAlpha(kHitFlashAlpha);
    if (VNCamera* camera = rendererSystem.camera.get()) {
        camera->shakeMagnitude = std::max(camera->shakeMagnitude, kHitShake);
        camera->shakeDecay = kHitShakeDecay;
    }
}

// The ship bursts where it was and is gone: it is neither drawn nor steered
// nor hit any more; the world plays on for the beat.
void DYStageScene::LoseShip() {
    lostTime = 0.0f;
    const vec2 at = TransformOf(player.id).position;
    TransformOf(shipBurst.id).SetPosition(at.x, at.y, 0.0f);
    if (auto* signal = GetComponent<VNComputeEmitterSignalerComponent>(shipBurst.id)) signal->signal = 0;
    audioSystem.PlayEffect(lossSound);
    Part<VNRenderableComponent>(player.id).active = false;
    player.inputEnabled = false;
    PhysicsOf(player.id).velocity = vec2(0.0f, 0.0f);
    SetPartActive<VNColliderComponent>(player.id, false);
    Part<VNEmitterComponent>(player.id).count = 0; // no exhaust where no ship is
    if (VNCamera* camera = rendererSystem.camera.get()) {
        camera->shakeMagnitude = std::max(camera->shakeMagnitude, 3.0f * kHitShake);
        camera->shakeDecay = kHitShakeDecay;
    }
}

void DYStageScene::UpdateSlotNotifications() {
    for (DYPowerUp& p : powerUpSpawner.powerUps) {
        auto* c = GetComponent<DYPowerUpComponent>(p.id);
        if (c != nullptr && c->radialFlag) {
            c->radialFlag = false;
            powerupSlots[0].ShowFilled();
            break;
        }
    }
    for (DYPowerUp& p : powerUpSpawner.powerUps) {
        auto* c = GetComponent<DYPowerUpComponent>(p.id);
        if (c != nullptr && c->blackHoleFlag) {
            c->blackHoleFlag = false;
            powerupSlots[1].ShowFilled();
            break;
        }
    }
}

void DYStageScene::AnimateSlots(float dt) {
    for (DYPowerupUI& slot : powerupSlots) slot.Animate(dt);
}

void DYStageScene::UpdateKeyPrompts() {
    // The stage's run-time text is the batch its Controls page draws with.
    DYTextBatch* text = pause.optionsOverlay != nullptr ? pause.optionsOverlay->panel.controlsPage.text.get() : nullptr;
    const DYAction actions[2] = {DYAction::RadialBurst, DYAction::BlackHole};
    const DYBindings& bindings = LiveBindings();
    const bool pad = VNGamepadInput::activePad >= 0;
    const bool designed = bindings[actions[0]].key == GLFW_KEY_Q && bindings[actions[1]].key == GLFW_KEY_W && !pad;
    if (powerupUIBatch != nullptr) powerupUIBatch->keyPrompts = designed || text == nullptr;
    if (designed || text == nullptr || pause.paused) return;

    DYTextStyle style;
    style.height = 0.032f;
    style.align = DYTextAlign::Centre;
    style.colour = vec4(0.8f, 0.88f, 1.0f, 0.9f);
    style.depth = 0.5f;
    for (std::size_t i = 0; i < 2; ++i) {
        std::string label = KeyDisplayName(bindings[actions[i]].key);
        if (pad) label += " / " + PadButtonDisplayName(bindings[actions[i]].padButton);
        const vec2 at = TransformOf(powerupSlots[i].id).position;
        text->AddCentred(label, vec2(at.x, at.y - 0.074f), style);
    }
}

} // namespace DY
