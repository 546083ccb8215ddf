// Where the main menu's Play button leads: the first stage.
#pragma once

namespace DY {

// Requests stage 1 for the next frame and returns true (false would leave
// the main menu as it is, music included).
bool RequestFirstStage();
// Stage 1, 2 or 3 (practice); false for any other number.
bool RequestStage(int stage);

} // namespace DY
