// Where the play scenes hand over to the interface's scenes: the lose scene
// when the player's health runs out, the credits after the last cutscene.
// Kept in one place so the stages need none of those scenes' headers.
#pragma once

namespace DY {

void RequestLoseScene();
void RequestCreditsScene();
void RequestMainMenu();
// Remembers that a stage was won once (it opens for practice).
void RecordStageCleared(int stage);

} // namespace DY
