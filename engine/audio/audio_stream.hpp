// Streaming a long sound from its file into an OpenAL source through a short
// queue of buffers, looping without a gap by rewinding the decoder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_file.hpp"

namespace VOREN {

class VNAudioStream {
public:
    // About three seconds ahead at 44.1 kHz: a frame that stalls for a scene
    // load does not run the queue dry.
    static constexpr int kBufferCount = 16;
    static constexpr int64_t kBufferFrames = 8192;

    VNAudioStream() = default;
    ~VNAudioStream();
    VNAudioStream(const VNAudioStream&) = delete;
    VNAudioStream& operator=(const VNAudioStream&) = delete;

    // Opens the file and queues the first buffers on `source` (which must
    // have no buffer attached). The source is not started.
    VNAudioResult Start(const std::string& path, bool loop, unsigned int source);
    // Refills the buffers the source has finished with.
    void Service();
    // Detaches the queue from the source (which must be stopped) and frees it.
    void Release();

    // The decoder reached the end of a one-shot file: once the source has
    // played what is queued, the sound is over.
    bool Exhausted() const { return exhausted; }
    size_t MemoryBytes() const;

private:
    bool FillAndQueue(unsigned int buffer);

    VNSoundFile file;
    unsigned int source = 0;
    int format = 0;
    bool loop = false;
    bool exhausted = false;
    bool buffersMade = false;
    std::array<unsigned int, kBufferCount> buffers{};
    std::vector<int16_t> chunk;
};

} // namespace VOREN
