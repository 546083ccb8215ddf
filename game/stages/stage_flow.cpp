// The requests of the interface's scenes made by the play scenes.
#include "game/stages/stage_flow.hpp"

#include "engine/app/scene_manager.hpp"
#include "game/data/high_scores.hpp"
#include "game/gameplay/run.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"

namespace DY {

// Asks for the lose, credits and menu scenes by type, and saves the first clear of a stage.
void RequestLoseScene() { VOREN::ChangeScene<DYLoseScene>(); }
void RequestCreditsScene() {
    // Set before the change is requested, so the flag is in place whenever the credits scene is
    // built.
    ThisRun().creditsEnding = true;
    VOREN::ChangeScene<DYCreditsScene>();
}
void RequestMainMenu() { VOREN::ChangeScene<DYMainMenuScene>(); }

void RecordStageCleared(int stage) {
    DYHighScoreTable& table = HighScores();
    // A repeated clear stops here and saves nothing again.
    if (table.Cleared(stage)) return;
    table.MarkCleared(stage);
    table.Save();
}

} // namespace DY
