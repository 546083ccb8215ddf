// Reading WAV and OGG files through libsndfile as interleaved 16-bit samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_result.hpp"

struct sf_private_tag;

namespace VOREN {

struct VNSoundFileInfo {
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0; // as the file's header claims; reading may give fewer
};

// One open sound file. Samples are read as floats (libsndfile's normalised
// conversion, no rescaling of float data) and clipped into 16 bits here, so a
// Vorbis overshoot past full scale cannot wrap around into a loud click.
class VNSoundFile {
public:
    VNSoundFile() = default;
    ~VNSoundFile();
    VNSoundFile(const VNSoundFile&) = delete;
    VNSoundFile& operator=(const VNSoundFile&) = delete;

    // Opens the file and checks that it holds mono or stereo audio at a
    // sample rate the mixer can play.
    VNAudioResult Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    const VNSoundFileInfo& Info() const { return info; }

    // Reads up to `frames` frames into `out` (room for frames * channels
    // samples). Returns the number of frames read; 0 at the end of the data or
    // on a read error (then Failed() is true).
    int64_t Read(int16_t* out, int64_t frames);
    bool Rewind();
    bool Failed() const { return failed; }

private:
    sf_private_tag* file = nullptr;
    VNSoundFileInfo info;
    std::vector<float> scratch;
    bool failed = false;
};

// Decodes the rest of an open file, at most maxFrames frames. Returns the
// frames read in `frames`; FileEmpty or DecodeFailed when there were none.
VNAudioResult VNReadWholeSound(VNSoundFile& file, int64_t maxFrames, std::vector<int16_t>& samples, int64_t& frames);

} // namespace VOREN
