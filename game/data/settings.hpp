// The user's four settings (master, music and effects volume; fullscreen),
// the text file that keeps them between runs, and the three operations that
// move them between that file, a snapshot and the live state of the game.
//
// File format, four lines: "Master: 0.5", "BGM: 0.5", "SFX: 0.5",
// "Fullscreen: 0". The reader is token based: whitespace of any kind separates
// keys and values, keys are case-sensitive and include the colon. Settings
// added since come on lines of their own after those four
// (settings_extras.hpp), so an older build still reads the file.
#pragma once

#include <string>

#include "game/data/settings_extras.hpp"

namespace DY {

inline constexpr const char* kSettingsFile = "resources/config.ini";

struct SettingsSnapshot {
    float masterVolume = 0.5f;
    float bgmVolume = 0.5f;
    float sfxVolume = 0.5f;
    bool fullscreen = false;
    SettingsExtras extras;

    SettingsSnapshot() = default;
    SettingsSnapshot(float master, float bgm, float sfx, bool fullscreenOn, SettingsExtras more = {})
        : masterVolume(master), bgmVolume(bgm), sfxVolume(sfx), fullscreen(fullscreenOn), extras(more) {}

    friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

// Where the live settings are: the audio system's three volumes (each also set
// on its channel group at once), the window's fullscreen mode and the camera
// aspect, which follows the window size after a mode change.
class DYLiveSettings {
public:
    virtual ~DYLiveSettings() = default;
    virtual float MasterVolume() const = 0;
    virtual float BgmVolume() const = 0;
    virtual float SfxVolume() const = 0;
    virtual bool Fullscreen() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetBgmVolume(float volume) = 0;
    virtual void SetSfxVolume(float volume) = 0;
    // Does nothing when the window is already in that mode.
    virtual void SetFullscreen(bool on) = 0;
    // Camera aspect = window width / window height.
    virtual void ResetCameraAspect() = 0;

    // The settings after the four designed ones. Kept here; the game's live
    // state also puts them to work when they are set.
    virtual SettingsExtras Extras() const { return extras; }
    virtual void SetExtras(const SettingsExtras& more) { extras = more; }

    SettingsSnapshot Snapshot() const { return {MasterVolume(), BgmVolume(), SfxVolume(), Fullscreen(), Extras()}; }

private:
    SettingsExtras extras;
};

// The game's live state: audio system, window and renderer camera.
DYLiveSettings& EngineLiveSettings();

// The game's own three: kSettingsFile, or its per-user copy when the game
// folder cannot be written (SettingsFilePath, settings_location.hpp).
// Reads the settings file and applies it to the live state, then fills out with
// the live values. A missing or empty file is written anew from the live
// values (the defaults at start-up); a file that is there but cannot be used
// (unreadable, not a plain file, too large) is left alone with a line saying
// so, and the game runs on the live values.
void LoadSettings(SettingsSnapshot& out);
// Copies the live values into out and writes them to the settings file.
// Returns whether it was written; a failed save prints a line saying why.
bool SaveSettings(SettingsSnapshot& out);
// Makes in the live state: three volumes, fullscreen, camera aspect, extras.
void ApplySettings(const SettingsSnapshot& in);

// The same three against any file and live state.
void LoadSettings(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live);
// Writes the file (WriteSettingsFile). Returns whether the file was replaced;
// when not, says why on standard output ("Settings not saved: ...").
bool SaveSettings(SettingsSnapshot& out, const std::string& path, const DYLiveSettings& live);
void ApplySettings(const SettingsSnapshot& in, DYLiveSettings& live);

// The settings file as read, before any key: the file-level checks.
struct SettingsFileText {
    enum class State {
        Missing, // no such file (a first run)
        Empty,   // there, holding nothing
        Read,    // text holds the whole file
        Refused, // there but not to be used or written over; problem says why
    };
    State state = State::Missing;
    std::string text;
    std::string problem;
};
// A file that is not a plain file (a FIFO, a device, a folder) is never
// opened; one larger than 64 KiB is not read (nor is more than that of one
// that grows while it is read).
SettingsFileText ReadSettingsFile(const std::string& path);

// Replaces the file at path with text, atomically: a temporary file beside it
// renamed over it, so a failed or interrupted write leaves the old file
// whole. A path that is a symbolic link is written through to the file it
// points at. A read-only file, or one that is not a plain file, is left as it
// is. Returns what went wrong ("is read-only", "its folder cannot be written
// (...)"), empty when the file was written.
std::string WriteSettingsFile(const std::string& path, const std::string& text);

// Sets one extra line of the settings file (ReplaceSettingLine) and leaves
// every other line as it is on disk, whatever the live state previews. A
// missing or empty file is written from live first. Returns whether the
// file was replaced.
bool SaveSettingLine(const std::string& path, const std::string& key, const std::string& value,
                     const DYLiveSettings& live);

// The text of the file for these values, in the stream's default float
// notation ("0.5", "1", "0.123457"), the extra lines after the four.
std::string FormatSettings(const SettingsSnapshot& settings);

// Applies the pairs found in text to live: three word/value pairs in any
// order (unknown words consume their value), then "Fullscreen:" and 0 or 1.
// A leading UTF-8 byte-order mark is skipped. A value that is not wholly a
// number ("0,8", "loud") leaves that setting as it was and prints a line
// naming name and the key; the reading goes on.
void ReadSettingsText(const std::string& text, DYLiveSettings& live, const std::string& name = kSettingsFile);

} // namespace DY
