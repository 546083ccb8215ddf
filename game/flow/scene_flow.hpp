// The scene graph of the whole game: every scene leaves through one of these
// transitions and none names its successor. Each request takes effect at the
// start of the next frame (a later request in the same frame wins).
//
//   splash ─────────────────────────────► main menu
//   main menu ─ Play (difficulty) ──────► stage 1 (a new run)
//             ─ Practice (a cleared n) ─► stage n (a practice run)
//             ─ High Scores, How to Play, Options, Credits, Replays ─► that screen
//             ─ Exit ───────────────────► the exit prompt, then the quit flag
//   stage 1 ─ won ─► stage 2 ─ won ─► stage 3 ─ boss beaten ─► cutscene 1
//   stage n (practice) ─ won ─► main menu
//   stage 1, 2 ─ skip key held ─► the next stage (no stage is recorded cleared)
//   stage n ─ ship lost ─► lose scene ─ Retry ─► stage n again
//                                     ─ Main Menu ─► main menu
//   cutscene 1 ─► cutscene 2 ─► credits (with the run's ending) ─► main menu
//   pause menu ─ Quit ─► main menu
//   high scores, how to play, options ─ back ─► main menu
//   the window's close button, outside the menu and play ─► main menu, its
//     exit prompt open
//   replays ─ a replay chosen ─► its stage (a whole game: each stage in
//     turn) ─ ended, desynced, or Main menu in its pause ─► replays
//   replays ─ back ─► main menu
//   --watch-replay ─► its stage(s) ─ ended, desynced or left ─► main menu
#pragma once

#include "game/gameplay/difficulty.hpp"

namespace DY::SceneFlow {

// The first scene of a normal start.
void ToSplash();
void AfterSplash();

// Back to the main menu: from every screen's way back, the pause menu's
// Quit, the lose scene's Main Menu, a practice stage won, a watched replay.
void ToMainMenu();
// The main menu with its exit prompt open (the close button on a screen
// that has no prompt of its own).
void ToMainMenuAskingToExit();

void ToHighScores();
// The Replays screen: from the main menu, and where watching from it ends.
void ToReplays();
void ToHowToPlay();
void ToOptions();
// The credits from the main menu: the pages without a run's ending.
void ToCredits();
void AfterCredits();

// A new run on the difficulty, from stage 1.
void NewGame(DYDifficulty difficulty);
// A practice run of one stage (1 to 3) on Normal; false for another number.
bool PracticeStage(int stage);

// Stage 1, 2 or 3 of the run under way; false (and nothing requested) for
// any other number.
bool ToStage(int stage);
// Stage n won: recorded as cleared (it opens for practice), then the next
// scene of the run, or the main menu after a practice stage.
void AfterStage(int stage);
// The stage's skip key: the scene that follows it in a full run.
void SkipStage(int stage);

// The ship was lost.
void ToLoseScene();
// The lose scene's Retry: the stage that was lost, made anew, from the
// score it began with.
void RetryStage();

void AfterCutscene1();
// The end of the story: the credits, with the run's ending.
void AfterCutscene2();

} // namespace DY::SceneFlow
