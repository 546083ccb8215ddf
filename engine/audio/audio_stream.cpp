// Buffer-queue streaming of long sounds (music) for the audio layer.
#include "engine/audio/audio_stream.hpp"

#include <AL/al.h>

namespace VOREN {

VNAudioStream::~VNAudioStream() { Release(); }

VNAudioResult VNAudioStream::Start(const std::string& path, bool looping, unsigned int alSource) {
    Release();
    const VNAudioResult opened = file.Open(path);
    if (opened != VNAudioResult::Ok) return opened;
    source = alSource;
    loop = looping;
    exhausted = false;
    format = file.Info().channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    chunk.resize(static_cast<size_t>(kBufferFrames * file.Info().channels));

    alGetError();
    alGenBuffers(kBufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        file.Close();
        return VNAudioResult::BufferFailed;
    }
    buffersMade = true;
    int queued = 0;
    for (unsigned int buffer : buffers) {
        if (!FillAndQueue(buffer)) break;
        ++queued;
    }
    if (queued == 0) {
        const bool failed = file.Failed();
        Release();
        return failed ? VNAudioResult::DecodeFailed : VNAudioResult::FileEmpty;
    }
    return VNAudioResult::Ok;
}

bool VNAudioStream::FillAndQueue(unsigned int buffer) {
    if (exhausted) return false;
    const int channels = file.Info().channels;
    int64_t filled = 0;
    bool rewoundEmpty = false;
    while (filled < kBufferFrames) {
        const int64_t got = file.Read(chunk.data() + filled * channels, kBufferFrames - filled);
        filled += got;
        if (got > 0) {
            rewoundEmpty = false;
            continue;
        }
        // End of the data: a looping sound carries straight on from the
        // start inside the same buffer, so the seam is sample-exact. A file
        // that gives nothing even right after a rewind is over for good.
        if (!loop || file.Failed() || rewoundEmpty || !file.Rewind()) {
            exhausted = true;
            break;
        }
        rewoundEmpty = true;
    }
    if (filled == 0) return false;
    alBufferData(buffer, format, chunk.data(), static_cast<ALsizei>(filled * channels * sizeof(int16_t)),
                 file.Info().sampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

void VNAudioStream::Service() {
    if (!buffersMade) return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!FillAndQueue(buffer)) break;
    }
}

void VNAudioStream::Release() {
    if (buffersMade) {
        alSourcei(source, AL_BUFFER, 0);
        alDeleteBuffers(kBufferCount, buffers.data());
        buffersMade = false;
    }
    file.Close();
    exhausted = false;
}

size_t VNAudioStream::MemoryBytes() const {
    if (!buffersMade) return 0;
    // What OpenAL holds for the queue plus our decoding chunk.
    return (static_cast<size_t>(kBufferCount) * chunk.size() + chunk.capacity()) * sizeof(int16_t);
}

} // namespace VOREN
