// Stage 3: the stage settings plus the boss fight and the fade to white.
#include "game/stages/game_scene3.hpp"

#include <algorithm>

#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/replay_session.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/run_reset.hpp"
#include "game/stages/stage_assets.hpp"

using namespace VOREN;

namespace DY {

namespace A = StageAssets;

namespace {
const DYStageSettings kStage3{&A::kStage3Backgrounds, A::kStage3Music, A::kLevel3, 0, false, 3};
} // namespace

DYGameScene3::DYGameScene3() : DYStageScene(kStage3, kBossBatchLayout, 5) {}

void DYGameScene3::LoadMusic() {
    bgm = audioSystem.LoadSound(A::kStage3Music, true);
    bossBgm = audioSystem.LoadSound(A::kBossMusic, true);
    audioSystem.PlayMusic(bgm);
}

void DYGameScene3::AfterBatchRegistration() {
    // The fade to white is drawn over the play field (below the pause
    // menu), as the first cutscene draws it, so the stage ends on a white
    // screen and the cutscene starts from one.
    SetDrawOrder(layout.whiteSquare, 1);
}

void DYGameScene3::SetUpStageEntities() {
    PlaceDialog(whiteFlash, layout.whiteSquare, 0, {0.0f, 0.0f}, {10.0f, 10.0f});
    whiteFlash.SetShown(true);
    whiteFlash.SetAlpha(0.0f);
    whiteFlash.Dialog().speed = 1.0f;
}

void DYGameScene3::Init() {
    DYStageScene::Init();
    bossSpawned = false;
    bossDefeated = false;
    ParkBoss(boss);
    // A restarted run fades to white from the beginning again.
    whiteFlash.SetAlpha(0.0f);
    whiteFlash.Dialog().done = false;
}

bool DYGameScene3::BossAlive() const { return PartActive<VNColliderComponent>(boss.id); }

void DYGameScene3::ReleaseBoss() {
    boss.fullHealth = ThisRun().Numbers().bossHealth;
    boss.Spawn();
    audioSystem.StopSound(bgm);
    audioSystem.PlayMusic(bossBgm);
    bossSpawned = true;
    if (DYPowerUp* heal = powerUpSpawner.FreePowerUp()) heal->SpawnKind(Heal, vec2(-0.5f, 0.0f));
}

void DYGameScene3::Update(float dt) {
    if (ReplayWatchHeld()) return HeldFrame();
    ReplayStageUpdate(*this);
    if (waveManager.levelComplete && bossSpawned && !BossAlive()) {
        if (!bossDefeated && !ThisRun().practice) ThisRun().stage = 4;
        bossDefeated = true;
        player.blackHole.SetActive(false);
        player.inputEnabled = false;
        PhysicsOf(player.id).velocity = vec2(0.0f, 0.0f);
    }
    if (bossDefeated) {
        stageCompleteTime += dt;
        if (stageCompleteTime > 2.0f) {
            whiteFlash.SetShown(true);
            whiteFlash.FadeIn(dt);
            if (whiteFlash.Done()) LeaveClearedStage();
        }
    }
    if (waveManager.levelComplete && !bossSpawned && !BossAlive()) ReleaseBoss();
    PlayFrame(dt);
}

void DYGameScene3::DrawHudExtras() {
    if (bossSpawned && BossAlive())
        DYScoreHud::DrawBossBar(textBatch.get(), std::max(boss.Health(), 0.0f), boss.fullHealth);
}

void DYGameScene3::UpdateAfterPlayer(float dt) {
    if (BossAlive()) boss.Update(dt);
}

} // namespace DY
