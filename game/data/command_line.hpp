// The command-line flags of one run. With no flags the game is exactly as
// designed; every flag changes this run only and is never saved.
//
// Adding a flag: a field here, a row in the table in command_line.cpp (which
// also writes the usage text), and the code that reads CurrentCommandLine().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/graphics_preset.hpp"

namespace DY {

struct DYCommandLine {
    bool help = false;
    bool version = false;
    // --windowed / --fullscreen: the window mode for this run, over the
    // saved setting. Empty: the saved setting holds.
    std::optional<bool> fullscreen;
    // --verify-replay FILE: play the replay headless, print whether it
    // matches and exit. Empty: not asked.
    std::string verifyReplay;
    // --watch-replay FILE: start the game watching the replay in the
    // window; its end or Escape leads to the main menu. Empty: not asked.
    std::string watchReplay;
    // --quality: the graphics preset of this run, over the saved one.
    std::optional<DYGraphicsPreset> quality;
    // --show-fps: the frame-rate counter on, and its line on stdout every 5 s.
    bool showFps = false;
    // --show-game-time: "time <wall s> <world s>" on stdout every second (benchmarks).
    bool showGameTime = false;

    // Non-empty when the arguments could not be read: what was wrong, for
    // one line before the usage.
    std::string error;
};

// Reads argv[1..argc-1]. Never fails hard: a bad argument fills error.
DYCommandLine ParseCommandLine(int argc, const char* const* argv);
DYCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints: one line per flag.
std::string CommandLineUsage();

// The game's version, from the build ("0.1.0").
const char* GameVersion();

// The flags of this run, set once by main before the engine starts; a
// default DYCommandLine (no flags) until then, which is what tests see.
const DYCommandLine& CurrentCommandLine();
void SetCurrentCommandLine(const DYCommandLine& commandLine);

} // namespace DY
