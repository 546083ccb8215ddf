// Names of the graphics presets.
#include "game/data/graphics_preset.hpp"

#include <array>
#include <cctype>

namespace DY {
namespace {
// Maps presets to names and back through one table, whose order must match the DYGraphicsPreset
// values because both functions treat the index as the enum value.
constexpr std::array<const char*, 5> kNames = {"auto", "full", "high", "medium", "low"};
} // namespace

const char* GraphicsPresetName(DYGraphicsPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    // A value outside the table reads as "auto".
    return index < kNames.size() ? kNames[index] : "auto";
}

std::optional<DYGraphicsPreset> ParseGraphicsPreset(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view candidate = kNames[i];
        if (candidate.size() != name.size()) continue;
        bool same = true;
        // Only the given name is lowered, so table entries must stay lowercase.
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) == candidate[c];
        if (same) return static_cast<DYGraphicsPreset>(i);
    }
    return std::nullopt;
}

} // namespace DY
