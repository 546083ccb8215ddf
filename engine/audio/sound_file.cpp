// libsndfile reading for the audio layer: open, read in 16 bits, rewind.
#include "engine/audio/sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace VOREN {

namespace {

// Opens a sound file through libsndfile, checks its header, and delivers interleaved 16-bit
// samples. Open must succeed before Read or Rewind do anything; Read decodes floats into the
// shared scratch buffer in chunks of at most this many frames and converts them with ToSample.
// VNReadWholeSound builds on Read to fill a vector in one call.
constexpr int64_t kReadChunkFrames = 4096;
constexpr int kMaxSampleRate = 384000;

// Scales, clamps, then rounds: 0.5 becomes 16384, while 1.0 scales to 32768 and is clamped to
// 32767. Clamping has to come before the cast, which could not hold larger values.
int16_t ToSample(float x) {
    // NaN and out-of-range values are possible in float WAV files.
    float v = x * 32768.0f;
    // Written as a negated comparison so that NaN, which fails every ordering test, enters this
    // branch and becomes silence.
    if (!(v >= -32768.0f)) v = std::isnan(v) ? 0.0f : -32768.0f;
    if (v > 32767.0f) v = 32767.0f;
    return static_cast<int16_t>(std::lrint(v));
}

} // namespace

VNSoundFile::~VNSoundFile() { Close(); }

VNAudioResult VNSoundFile::Open(const std::string& path) {
    Close();
    // With an error_code the filesystem calls return false on failure instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return VNAudioResult::FileNotFound;
    if (!std::filesystem::is_regular_file(path, ec)) return VNAudioResult::FileUnreadable;

    SF_INFO sfInfo{};
    SNDFILE* opened = sf_open(path.c_str(), SFM_READ, &sfInfo);
    if (opened == nullptr) {
        // There is no handle after a failed open, so libsndfile is asked with null for the error
        // of that last attempt.
        switch (sf_error(nullptr)) {
        case SF_ERR_UNRECOGNISED_FORMAT:
        case SF_ERR_UNSUPPORTED_ENCODING: return VNAudioResult::FormatUnsupported;
        case SF_ERR_MALFORMED_FILE: return VNAudioResult::DecodeFailed;
        default: return VNAudioResult::FileUnreadable;
        }
    }
    VNAudioResult check = VNAudioResult::Ok;
    if (sfInfo.channels < 1 || sfInfo.channels > 2) check = VNAudioResult::TooManyChannels;
    else if (sfInfo.samplerate < 1 || sfInfo.samplerate > kMaxSampleRate) check = VNAudioResult::FormatUnsupported;
    else if (sfInfo.frames <= 0) check = VNAudioResult::FileEmpty;
    // The handle is not yet stored in file, so Close() would not reach it and it must be closed
    // here.
    if (check != VNAudioResult::Ok) {
        sf_close(opened);
        return check;
    }
    file = opened;
    info.channels = sfInfo.channels;
    info.sampleRate = sfInfo.samplerate;
    info.frames = sfInfo.frames;
    // A read error stays recorded through Rewind and Close; a successful Open clears it.
    failed = false;
    return VNAudioResult::Ok;
}

void VNSoundFile::Close() {
    if (file != nullptr) sf_close(file);
    file = nullptr;
    info = {};
}

int64_t VNSoundFile::Read(int16_t* out, int64_t frames) {
    if (file == nullptr || frames <= 0) return 0;
    const int64_t channels = info.channels;
    int64_t total = 0;
    while (total < frames) {
        // A request for 10000 frames is read as 4096, 4096 and 1808, which keeps scratch small.
        const int64_t want = std::min(frames - total, kReadChunkFrames);
        scratch.resize(static_cast<size_t>(want * channels));
        const sf_count_t got = sf_readf_float(file, scratch.data(), want);
        if (got <= 0) {
            if (sf_error(file) != SF_ERR_NO_ERROR) failed = true;
            break;
        }
        const size_t samples = static_cast<size_t>(got * channels);
        // Offsets count samples, not frames: after 4096 stereo frames, writing continues at out +
        // 8192.
        int16_t* dst = out + total * channels;
        for (size_t i = 0; i < samples; ++i) dst[i] = ToSample(scratch[i]);
        total += got;
        if (got < want) break;
    }
    return total;
}

bool VNSoundFile::Rewind() {
    if (file == nullptr) return false;
    return sf_seek(file, 0, SEEK_SET) == 0;
}

// The vector is sized from the header and trimmed to what was decoded: 1000 stereo frames declared
// but 900 read leaves 1800 samples. With nothing read, samples is empty and frames stays 0.
VNAudioResult VNReadWholeSound(VNSoundFile& file, int64_t maxFrames, std::vector<int16_t>& samples, int64_t& frames) {
    frames = 0;
    samples.clear();
    if (!file.IsOpen()) return VNAudioResult::FileUnreadable;
    const VNSoundFileInfo& info = file.Info();
    // libsndfile never returns more frames than the header declares, so the
    // declared count (capped by the caller) bounds the allocation.
    const int64_t expected = std::min(info.frames, maxFrames);
    samples.assign(static_cast<size_t>(expected * info.channels), 0);
    const int64_t got = file.Read(samples.data(), expected);
    if (got < expected) {
        samples.resize(static_cast<size_t>(got * info.channels));
        samples.shrink_to_fit();
    }
    if (got == 0) return file.Failed() ? VNAudioResult::DecodeFailed : VNAudioResult::FileEmpty;
    frames = got;
    return VNAudioResult::Ok;
}

} // namespace VOREN
