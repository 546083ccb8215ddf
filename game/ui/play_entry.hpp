// Where the main menu's Play button leads: the first stage.
#pragma once

namespace DY {

// Requests stage 1 for the next frame and returns true. Returns false (and
// says so on standard output) in a build without the stages; the main menu
// then stays as it is, music included.
bool RequestFirstStage();

} // namespace DY
