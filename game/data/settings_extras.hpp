// The settings that came after the four designed ones, each on a line of its
// own after "Fullscreen:", as "Key: value":
//
//   Master: 0.5          <- the four designed lines, read by ReadSettingsText
//   BGM: 0.5
//   SFX: 0.5
//   Fullscreen: 0
//   Graphics: low        <- read here, one row of the table in settings_extras.cpp
//   ShowFrameRate: 1
//   ControlFire: Z A     <- one line per rebound action (controls.hpp)
//
// A line is written only when its value is not the default.
// An older build reads its four lines and never looks further, so the file
// stays good for it. Here a line that is not there gives its default without
// a word (a file an older build wrote); a value that is empty, unknown or
// garbled gives the default and one line on stderr naming the file, the key
// and the value. Lines whose key is not in the table are left alone.
//
// Adding a setting: a field in SettingsExtras and a row in the table
// (key, read, write, default come from SettingsExtras{}).
#pragma once

#include <string>

#include "game/data/controls.hpp"
#include "game/data/graphics_preset.hpp"

namespace DY {

struct SettingsExtras {
    DYGraphicsPreset graphics = DYGraphicsPreset::Auto;
    bool showFrameRate = false;
    DYBindings bindings = DYBindings::Defaults();

    friend bool operator==(const SettingsExtras&, const SettingsExtras&) = default;
};

// The extra lines found in text; path is only for the messages.
SettingsExtras ReadSettingsExtras(const std::string& text, const std::string& path);

// The extra lines for the values that differ from their defaults, each
// ending in '\n'.
std::string FormatSettingsExtras(const SettingsExtras& extras);

// text with every line of key replaced by one "key: value" line where the
// first of them was, or that line added at the end. Other lines, and their
// line endings, stay as they were.
std::string ReplaceSettingLine(const std::string& text, const std::string& key, const std::string& value);

} // namespace DY
