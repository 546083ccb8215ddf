// WAV and Ogg Vorbis output, and the fix-up that makes Ogg files reproducible.
#include "sound/audio_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace assetgen::synth {

namespace {

// libsndfile draws the Ogg serial number from a process-wide generator that is
// not thread-safe; opening and the first write (where the header is made) are
// therefore done one file at a time.
std::mutex openMutex;

void Report(const std::filesystem::path& path, const char* what, SNDFILE* f) {
    std::fprintf(stderr, "assetgen: %s: %s: %s\n", path.string().c_str(), what, sf_strerror(f));
}

// Writes in modest chunks: libvorbis extrapolates the start of a stream in a
// stack buffer as large as what it has been handed, so one huge write would
// overflow a worker thread's stack.
bool WriteFrames(SNDFILE* f, const float* interleaved, sf_count_t frames, int channels,
                 const std::filesystem::path& path) {
    constexpr sf_count_t kChunk = 4096;
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t run = std::min(kChunk, frames - done);
        if (sf_writef_float(f, interleaved + done * channels, run) != run) {
            Report(path, "short write", f);
            return false;
        }
        done += run;
    }
    return true;
}

uint32_t OggCrc(const unsigned char* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int j = 0; j < 8; ++j) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

enum class PageFix { Done, Failed, CannotTrim };

// Rewrites the stream serial number of every page, optionally moves the end
// of the stream back to `endGranule` (the last page's granule position, which
// decoders cut the decoded length to), and recomputes the page checksums. The
// file must be a single logical Ogg stream, as libsndfile writes. Trimming is
// only possible when every page but the last ends at or before `endGranule`.
PageFix FixOggPages(const std::filesystem::path& path, uint32_t serial, int64_t endGranule) {
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "assetgen: %s: cannot reopen to fix its Ogg pages\n", path.string().c_str());
            return PageFix::Failed;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Page {
        size_t at, size;
    };
    std::vector<Page> pages;
    for (size_t pos = 0; pos < bytes.size();) {
        if (bytes.size() - pos < 27 || bytes[pos] != 'O' || bytes[pos + 1] != 'g' || bytes[pos + 2] != 'g' ||
            bytes[pos + 3] != 'S' || bytes.size() - pos < 27 + static_cast<size_t>(bytes[pos + 26])) {
            std::fprintf(stderr, "assetgen: %s: no Ogg page at byte %zu\n", path.string().c_str(), pos);
            return PageFix::Failed;
        }
        const size_t segments = bytes[pos + 26];
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[pos + 27 + i];
        const size_t size = 27 + segments + body;
        if (bytes.size() - pos < size) {
            std::fprintf(stderr, "assetgen: %s: truncated Ogg page at byte %zu\n", path.string().c_str(), pos);
            return PageFix::Failed;
        }
        pages.push_back({pos, size});
        pos += size;
    }
    auto granule = [&](const Page& p) {
        uint64_t g = 0;
        for (int i = 7; i >= 0; --i) g = (g << 8) | bytes[p.at + 6 + i];
        return static_cast<int64_t>(g);
    };
    if (endGranule > 0) {
        if (pages.size() < 2 || granule(pages.back()) < endGranule) return PageFix::CannotTrim;
        for (size_t i = 0; i + 1 < pages.size(); ++i)
            if (granule(pages[i]) > endGranule) return PageFix::CannotTrim;
        for (int i = 0; i < 8; ++i)
            bytes[pages.back().at + 6 + i] = static_cast<unsigned char>(static_cast<uint64_t>(endGranule) >> (8 * i));
    }
    for (const Page& p : pages) {
        for (int i = 0; i < 4; ++i) bytes[p.at + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
        for (int i = 0; i < 4; ++i) bytes[p.at + 22 + i] = 0;
        const uint32_t crc = OggCrc(bytes.data() + p.at, p.size);
        for (int i = 0; i < 4; ++i) bytes[p.at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: %s: cannot rewrite the file\n", path.string().c_str());
        return PageFix::Failed;
    }
    return PageFix::Done;
}

// Encodes `frames` frames of `interleaved` stereo, then `extra` more taken
// from its start again.
bool EncodeOgg(const std::filesystem::path& path, const std::vector<float>& interleaved, size_t frames, size_t extra,
               double quality) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f;
    bool ok = true;
    const sf_count_t first = static_cast<sf_count_t>(std::min<size_t>(frames, 1024));
    {
        std::lock_guard<std::mutex> lock(openMutex);
        f = sf_open(path.string().c_str(), SFM_WRITE, &info);
        if (!f) {
            Report(path, "cannot create", nullptr);
            return false;
        }
        if (sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality) != SF_TRUE) {
            Report(path, "cannot set the Vorbis quality", f);
            ok = false;
        }
        ok = ok && WriteFrames(f, interleaved.data(), first, 2, path);
    }
    ok = ok && WriteFrames(f, interleaved.data() + 2 * first, static_cast<sf_count_t>(frames) - first, 2, path);
    ok = ok && WriteFrames(f, interleaved.data(), static_cast<sf_count_t>(extra), 2, path);
    if (sf_close(f) != 0) {
        std::fprintf(stderr, "assetgen: %s: cannot finish the file\n", path.string().c_str());
        return false;
    }
    return ok;
}

} // namespace

bool WriteWav(const std::filesystem::path& path, const Mono& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f;
    {
        std::lock_guard<std::mutex> lock(openMutex);
        f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    }
    if (!f) {
        Report(path, "cannot create", nullptr);
        return false;
    }
    const bool ok = WriteFrames(f, samples.data(), static_cast<sf_count_t>(samples.size()), 1, path);
    if (sf_close(f) != 0) {
        std::fprintf(stderr, "assetgen: %s: cannot finish the file\n", path.string().c_str());
        return false;
    }
    return ok;
}

bool WriteOgg(const std::filesystem::path& path, const Stereo& samples, double quality, uint32_t serial, bool loop) {
    const size_t frames = samples.Frames();
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        interleaved[2 * i] = samples.l[i];
        interleaved[2 * i + 1] = samples.r[i];
    }
    // Vorbis guesses what follows the last sample when it closes the stream,
    // and those guesses would be heard at a loop point. A loop is therefore
    // encoded with its own beginning after the end, and the stream's end is set
    // back to the loop's length, so decoders stop exactly there. The extra run
    // must fit in the last Ogg page; shorter runs are tried when it does not.
    for (const size_t extra : loop ? std::vector<size_t>{2048, 1024, 512, 0} : std::vector<size_t>{0}) {
        if (extra > frames) continue;
        if (!EncodeOgg(path, interleaved, frames, extra, quality)) return false;
        const PageFix fix = FixOggPages(path, serial, extra > 0 ? static_cast<int64_t>(frames) : 0);
        if (fix == PageFix::Done) {
            if (std::getenv("ASSETGEN_MIX_REPORT"))
                std::printf("%s: %zu frames of run-on\n", path.string().c_str(), extra);
            return true;
        }
        if (fix == PageFix::Failed) return false;
    }
    return false;
}

} // namespace assetgen::synth
