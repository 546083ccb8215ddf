// What the window's close button does. The game never quits behind the
// player's back: in the main menu a close request opens the exit prompt and a
// second one, while that prompt is open, quits; in a stage or cutscene it
// pauses (the pause menu offers the way out); every other screen goes to the
// main menu with its exit prompt open.
#pragma once

namespace DY {

// Acts on one close request for the current scene.
void HandleCloseRequest();

// Makes HandleCloseRequest the window's close-request handler.
void InstallCloseRequestHandler();

} // namespace DY
