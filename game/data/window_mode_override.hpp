// The window mode of one run (--windowed, --fullscreen) over the player's
// setting. The run starts in that mode and the options show it; an Apply
// keeps the player's own setting in the file unless the player changed the
// mode in the options, in which case the new mode is theirs and is saved.
#pragma once

#include <optional>
#include <string>

#include "game/data/settings.hpp"

namespace DY {

class DYWindowModeOverride {
public:
    // mode: the one-run mode; empty when the run has none (then Load and
    // Save are exactly LoadSettings and SaveSettings).
    explicit DYWindowModeOverride(std::optional<bool> mode) : mode(mode) {}

    // LoadSettings, then the one-run mode over the file's (a missing file is
    // still written with the player's mode, the default one), for as long as
    // the one-run mode holds. out is what is live, that mode included.
    void Load(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live);
    // SaveSettings with the player's mode in the file while the window is in
    // the one-run mode; a different mode is the player's choice and ends the
    // override. out is what is live.
    bool Save(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live);

    bool Active() const { return mode.has_value(); }

private:
    std::optional<bool> mode;
    bool playerFullscreen = false; // the mode in the player's file
};

// The game's one, made from this run's command line.
DYWindowModeOverride& RunWindowMode();

} // namespace DY
