// The graphics presets a player chooses from, with the names the settings
// file, the command line and the frame-rate line use for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DY {

// Auto is not a look of its own: it measures the machine and settles on
// one of the four others.
enum class DYGraphicsPreset : std::uint8_t { Auto, Full, High, Medium, Low };

// "auto", "full", "high", "medium", "low".
const char* GraphicsPresetName(DYGraphicsPreset preset);

// The preset a name stands for, letter case ignored; empty for anything else.
std::optional<DYGraphicsPreset> ParseGraphicsPreset(std::string_view name);

// The names in the order the options row offers them, for messages.
inline constexpr const char* kGraphicsPresetChoices = "auto, full, high, medium, low";

} // namespace DY
