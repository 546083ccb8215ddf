// Stages 1 and 2: their settings.
#include "game/stages/game_scene.hpp"

#include "game/stages/stage_assets.hpp"

namespace DY {

namespace A = StageAssets;

namespace {

// Stages 1 and 2 differ only in data here: each constructor hands DYStageScene a settings record,
// the shared twelve-batch layout and its number of background layers, 3 or 4.
const DYStageSettings kStage1{&A::kStage1Backgrounds, A::kStage1Music, A::kLevel1, GLFW_KEY_L, false, 1};
const DYStageSettings kStage2{&A::kStage2Backgrounds, A::kStage2Music, A::kLevel2, GLFW_KEY_K, true, 2};

} // namespace

DYGameScene::DYGameScene() : DYStageScene(kStage1, kStageBatchLayout, 3) {}

DYGameScene2::DYGameScene2() : DYStageScene(kStage2, kStageBatchLayout, 4) {}

} // namespace DY
