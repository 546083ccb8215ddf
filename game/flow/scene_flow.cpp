// The transitions of the scene graph, and the one place that names the
// scenes they lead to.
#include "game/flow/scene_flow.hpp"

#include "engine/app/scene_manager.hpp"
#include "game/data/high_scores.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene2.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/replay_session.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/high_scores_scene.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/replays_scene.hpp"
#include "game/ui/splash_scene.hpp"

using VOREN::ChangeScene;

namespace DY::SceneFlow {
namespace {

// What follows stage n in a full run.
void AfterStageInRun(int stage) {
    if (stage >= 3) ChangeScene<DYCutscene1>();
    else ToStage(stage + 1);
}

} // namespace

void ToSplash() { ChangeScene<DYSplashScene>(); }
void AfterSplash() { ToMainMenu(); }

void ToMainMenu() { ChangeScene<DYMainMenuScene>(); }

void ToMainMenuAskingToExit() {
    DYMainMenuScene::openExitPromptOnArrival = true;
    ToMainMenu();
}

void ToHighScores() { ChangeScene<DYHighScoresScene>(); }
void ToReplays() { ChangeScene<DYReplaysScene>(); }
void ToHowToPlay() { ChangeScene<DYHowToPlayScene>(); }
void ToOptions() { ChangeScene<DYOptionsMenuScene>(); }
void ToCredits() { ChangeScene<DYCreditsScene>(); }
void AfterCredits() { ToMainMenu(); }

void NewGame(DYDifficulty difficulty) {
    BeginRun(difficulty, false);
    ToStage(1);
}

bool PracticeStage(int stage) {
    if (stage < 1 || stage > 3) return false;
    BeginRun(DYDifficulty::Normal, true);
    return ToStage(stage);
}

bool ToStage(int stage) {
    switch (stage) {
    case 1: ChangeScene<DYGameScene>(); return true;
    case 2: ChangeScene<DYGameScene2>(); return true;
    case 3: ChangeScene<DYGameScene3>(); return true;
    default: return false;
    }
}

void AfterStage(int stage) {
    DYHighScoreTable& table = HighScores();
    // A replay, watched or verified, clears nothing of the player's: it
    // would open Practice for a stage they never cleared.
    if (!ReplayPlaybackActive() && !table.Cleared(stage)) {
        table.MarkCleared(stage);
        table.Save();
    }
    // A practice run plays its one stage and goes back to the menu.
    if (ThisRun().practice) ToMainMenu();
    else AfterStageInRun(stage);
}

void SkipStage(int stage) { AfterStageInRun(stage); }

void ToLoseScene() { ChangeScene<DYLoseScene>(); }

void RetryStage() {
    ThisRun().retrying = true;
    // The lose scene is only ever reached from a stage, so the scene before
    // it is the one that was lost.
    VOREN::ReturnToPreviousScene();
}

void AfterCutscene1() { ChangeScene<DYCutscene2>(); }

void AfterCutscene2() {
    ThisRun().creditsEnding = true;
    ChangeScene<DYCreditsScene>();
}

} // namespace DY::SceneFlow
