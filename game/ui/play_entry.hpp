// Where the main menu's Play button leads: the first stage.
#pragma once

namespace DY {

// Requests stage 1 for the next frame and returns true (false would leave
// the main menu as it is, music included).
bool RequestFirstStage();

} // namespace DY
