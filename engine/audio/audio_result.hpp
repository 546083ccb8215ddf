// Result codes of the audio layer and the text printed for each one.
#pragma once

#include <cstdint>

namespace VOREN {

// Every operation of the layer that can fail returns one of these. The values
// are stable (they are stored as a 32-bit word by the audio system).
enum class VNAudioResult : int32_t {
    Ok = 0,
    NotInitialised,
    AlreadyInitialised,
    InvalidArgument,
    InvalidChannel,
    InvalidGroup,
    GroupCycle,
    DeviceFailed,
    ContextFailed,
    ExtensionMissing,
    OutOfSources,
    FileNotFound,
    FileUnreadable,
    FormatUnsupported,
    TooManyChannels,
    FileEmpty,
    DecodeFailed,
    BufferFailed,
    NotLoopback,
};

// A short sentence for the code; "Unknown error." for anything else.
const char* VNAudioResultText(VNAudioResult result);
const char* VNAudioResultText(int32_t code);

} // namespace VOREN
