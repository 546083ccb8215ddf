// The graphics preset and the frame-rate counter in the running game.
#pragma once

#include "game/data/command_line.hpp"

namespace DY {

// Before the engine starts: --quality for the run, the renderer as the
// place presets go, Auto's decision saved to the settings file, and the
// end-of-frame hook that measures for Auto, keeps the counter in the top
// left corner of every scene while it is shown, and with --show-fps prints
// the frame-rate line every 5 s.
void InstallGraphicsHooks(const DYCommandLine& commandLine);

} // namespace DY
