// Where the settings file lives. The game keeps "resources/config.ini" beside
// its executable; an installed copy whose folder the player cannot write (a
// system-wide package under /usr) keeps a per-user copy of that file instead,
// so Apply still remembers the player's choice.
#pragma once

#include <string>

namespace DY {

// The per-user folder for settings: $XDG_CONFIG_HOME/dyadra, else
// $HOME/.config/dyadra; empty when neither variable is set. On Windows
// %APPDATA%\Dyadra (empty when its name does not fit the ANSI code page).
std::string UserSettingsFolder();

// Whether folder (made absolute) lies under a system prefix (/usr, /opt):
// an installed game there keeps the settings in the per-user folder even
// when it could write its own (run as root), so an install is never changed
// by playing it.
bool UnderSystemPrefix(const std::string& folder);

// The settings file to read and write. resourceFolder's own config.ini when
// that folder can be written and is not under a system prefix; otherwise userFolder/config.ini, made and seeded
// with a copy of resourceFolder/config.ini the first time (when that exists).
// When userFolder is empty or cannot be made, the file in resourceFolder is
// still read and a save fails quietly, as any failed save does.
std::string SettingsFileLocation(const std::string& resourceFolder, const std::string& userFolder);

// The location for this run, decided once: "resources" beside the executable
// against UserSettingsFolder().
const std::string& SettingsFilePath();

} // namespace DY
