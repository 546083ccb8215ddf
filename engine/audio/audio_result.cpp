// Texts of the audio layer's result codes.
#include "engine/audio/audio_result.hpp"

#include <array>
#include <cstddef>

namespace VOREN {

namespace {

// Indexed by the code; kept in the enum's order.
constexpr std::array<const char*, 19> kResultTexts = {
    "No errors.",
    "The audio system has not been initialised.",
    "The audio system is already initialised.",
    "An invalid parameter was passed.",
    "The channel slot does not exist.",
    "The channel group does not exist.",
    "A channel group cannot be added below itself.",
    "The audio device could not be opened.",
    "The audio context could not be created.",
    "The audio backend lacks loopback rendering or EFX filters.",
    "The audio backend could not create enough voices.",
    "File not found.",
    "The file could not be opened or read.",
    "Unsupported file or audio format.",
    "Only mono and stereo sounds are supported.",
    "The file contains no audio.",
    "The file could not be decoded.",
    "The audio backend refused the sound data.",
    "Rendering into memory needs the loopback output.",
};

// NotLoopback has the value 18, so 19 texts are expected. This holds only while NotLoopback stays
// the last code, and it checks the count, not the order.
static_assert(kResultTexts.size() == static_cast<std::size_t>(VNAudioResult::NotLoopback) + 1,
              "one text per result code");

} // namespace

// Both returns hand out string literals, so the pointer stays valid for the whole run and the
// caller must not free it.
const char* VNAudioResultText(int32_t code) {
    // A raw number can be outside the enum: 18 still finds the last text, while 19 or -1 gets the
    // fallback.
    if (code < 0 || static_cast<std::size_t>(code) >= kResultTexts.size()) return "Unknown error.";
    return kResultTexts[static_cast<std::size_t>(code)];
}

// The cast selects the int32_t overload and its range check; without it this function would call
// itself endlessly.
const char* VNAudioResultText(VNAudioResult result) { return VNAudioResultText(static_cast<int32_t>(result)); }

} // namespace VOREN
