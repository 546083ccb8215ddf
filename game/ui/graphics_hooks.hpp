// The graphics preset and the frame-rate counter in the running game.
#pragma once

#include <string_view>

#include "engine/math/math.hpp"
#include "game/batches/text_batch.hpp"
#include "game/data/command_line.hpp"

namespace DY {

// Queues text for this frame on the run's one interface text batch, drawn
// over the scene's own batches (the counter is drawn by it too). Does
// nothing without a renderer, so scenes call it in unit tests as well.
void AddInterfaceText(std::string_view text, VOREN::vec2 position, const DYTextStyle& style);

// Before the engine starts: --quality for the run, the renderer as the
// place presets go, Auto's decision saved to the settings file, and the
// end-of-frame hook that measures for Auto, keeps the counter in the top
// left corner of every scene while it is shown, and with --show-fps prints
// the frame-rate line every 5 s.
void InstallGraphicsHooks(const DYCommandLine& commandLine);

} // namespace DY
