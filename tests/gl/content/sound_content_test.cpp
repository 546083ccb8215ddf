// Content check of the generated sounds: every sound the game names exists in
// the built resources folder and decodes with libsndfile; effects are short,
// mono, start and end at rest and peak below -1 dBFS; music loops last one to
// two minutes, never clip, come back round without a jump or a gap, and sit at
// one loudness.
#include "tools/assetgen/sound/sound_list.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using assetgen::sounds::Kind;
using assetgen::sounds::kSoundFiles;
using assetgen::sounds::SoundFile;

struct Decoded {
    std::string error; // empty when the file decoded
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
    std::vector<std::vector<float>> ch; // one vector per channel

    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

Decoded Decode(const fs::path& path) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!f) {
        d.error = sf_strerror(nullptr);
        return d;
    }
    d.channels = info.channels;
    d.rate = info.samplerate;
    std::vector<float> interleaved;
    std::vector<float> chunk(4096 * static_cast<size_t>(std::max(1, info.channels)));
    for (;;) {
        const sf_count_t got = sf_readf_float(f, chunk.data(), 4096);
        if (got <= 0) break;
        interleaved.insert(interleaved.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (sf_error(f) != SF_ERR_NO_ERROR) d.error = sf_strerror(f);
    sf_close(f);
    d.frames = static_cast<int64_t>(interleaved.size()) / std::max(1, info.channels);
    if (d.error.empty() && d.frames != info.frames)
        d.error = "decoded " + std::to_string(d.frames) + " frames, header says " + std::to_string(info.frames);
    d.ch.assign(static_cast<size_t>(std::max(0, info.channels)), std::vector<float>(static_cast<size_t>(d.frames)));
    for (int64_t i = 0; i < d.frames; ++i)
        for (int c = 0; c < info.channels; ++c) d.ch[c][i] = interleaved[i * info.channels + c];
    return d;
}

// Every sound is decoded once for the whole suite.
const Decoded& Sound(std::string_view relative) {
    static std::map<std::string, Decoded> cache;
    const std::string key(relative);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Decode(fs::path(DYADRA_RESOURCE_DIR) / key)).first;
    return it->second;
}

double Peak(const Decoded& d) {
    double p = 0.0;
    for (const auto& c : d.ch)
        for (float v : c) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double Rms(const std::vector<float>& c, size_t from, size_t count) {
    double acc = 0.0;
    for (size_t i = from; i < from + count; ++i) acc += static_cast<double>(c[i]) * c[i];
    return std::sqrt(acc / static_cast<double>(std::max<size_t>(1, count)));
}

double Db(double g) { return 20.0 * std::log10(std::max(g, 1e-12)); }

std::vector<SoundFile> OfKind(Kind kind) {
    std::vector<SoundFile> out;
    for (const SoundFile& f : kSoundFiles)
        if (f.kind == kind) out.push_back(f);
    return out;
}

TEST(SoundContent, EverySoundExistsAndDecodesToFiniteSamples) {
    EXPECT_EQ(OfKind(Kind::Effect).size(), 10u);
    EXPECT_EQ(OfKind(Kind::Music).size(), 6u);
    for (const SoundFile& f : kSoundFiles) {
        SCOPED_TRACE(std::string(f.path));
        const fs::path path = fs::path(DYADRA_RESOURCE_DIR) / f.path;
        ASSERT_TRUE(fs::exists(path)) << path << " was not generated";
        const Decoded& d = Sound(f.path);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.rate, assetgen::sounds::kSampleRate);
        EXPECT_GT(d.frames, 0);
        const std::string ext = fs::path(f.path).extension().string();
        EXPECT_EQ(ext, f.kind == Kind::Effect ? ".wav" : ".ogg");
        bool finite = true;
        for (const auto& c : d.ch)
            for (float v : c) finite = finite && std::isfinite(v);
        EXPECT_TRUE(finite);
        EXPECT_LT(Peak(d), 0.99) << "clips";
    }
}

// The game names its sounds as string literals ("resources/Audio/..."); each
// of them must be one of the generated files.
TEST(SoundContent, EverySoundTheCodeNamesIsGenerated) {
    std::set<std::string> listed;
    for (const SoundFile& f : kSoundFiles) listed.insert("resources/" + std::string(f.path));
    const std::regex literal(R"re("(resources/Audio/[^"]*\.(wav|ogg))")re");
    size_t named = 0;
    for (const char* dir : {"engine", "game"}) {
        const fs::path root = fs::path(DYADRA_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (auto m = std::sregex_iterator(s.begin(), s.end(), literal); m != std::sregex_iterator(); ++m) {
                ++named;
                const std::string name = (*m)[1].str();
                EXPECT_TRUE(listed.count(name)) << entry.path() << " names " << name << ", which is not generated";
                EXPECT_TRUE(fs::exists(fs::path(DYADRA_BUILD_DIR) / name)) << name << " is missing";
            }
        }
    }
    std::printf("[ sounds   ] %zu sound names found in the code, %zu generated files\n", named, listed.size());
}

TEST(SoundContent, EffectsAreShortMonoQuietEnoughAndStartAndEndAtRest) {
    for (const SoundFile& f : OfKind(Kind::Effect)) {
        SCOPED_TRACE(std::string(f.path));
        const Decoded& d = Sound(f.path);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.channels, 1);
        EXPECT_LE(d.Seconds(), assetgen::sounds::kEffectMaxSeconds);
        EXPECT_GE(d.Seconds(), 0.03);
        const double peakDb = Db(Peak(d));
        EXPECT_LT(peakDb, assetgen::sounds::kEffectPeakDbfs);
        EXPECT_GT(peakDb, -20.0) << "too quiet to be heard over the music";
        const std::vector<float>& c = d.ch[0];
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::fabs(c.front()), 1e-3);
        EXPECT_LT(std::fabs(c.back()), 1e-3);
        double mean = 0.0;
        for (float v : c) mean += v;
        EXPECT_LT(std::fabs(mean / static_cast<double>(c.size())), 0.005) << "DC offset";
        // The attack is where the punch is: the loudest moment comes early.
        const size_t at = static_cast<size_t>(
            std::max_element(c.begin(), c.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
            c.begin());
        EXPECT_LT(static_cast<double>(at) / d.rate, 0.6);
    }
}

TEST(SoundContent, MusicLoopsLastOneToTwoMinutesAndComeRoundWithoutASeam) {
    for (const SoundFile& f : OfKind(Kind::Music)) {
        SCOPED_TRACE(std::string(f.path));
        const Decoded& d = Sound(f.path);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.channels, 2);
        EXPECT_GE(d.Seconds(), assetgen::sounds::kMusicMinSeconds);
        EXPECT_LE(d.Seconds(), assetgen::sounds::kMusicMaxSeconds);
        // A whole number of bars: the beat goes on across the loop point.
        const double barFrames = 4.0 * 60.0 / f.bpm * d.rate;
        EXPECT_EQ(d.frames, std::llround(barFrames * f.bars)) << f.bars << " bars at " << f.bpm << " BPM";
        const size_t n = static_cast<size_t>(d.frames);
        ASSERT_GT(n, 44100u);
        for (int ch = 0; ch < d.channels; ++ch) {
            const std::vector<float>& c = d.ch[ch];
            // The step from the last sample to the first must be inaudible
            // (under -40 dBFS, about what Vorbis itself moves a sample by) or no
            // larger than the music's own ordinary steps: the largest one in a
            // hundred.
            std::vector<float> steps(n - 1);
            for (size_t i = 1; i < n; ++i) steps[i - 1] = std::fabs(c[i] - c[i - 1]);
            const size_t rank = steps.size() - steps.size() / 100;
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(rank), steps.end());
            const double seam = std::fabs(static_cast<double>(c[0]) - c[n - 1]);
            EXPECT_LE(seam, std::max(0.01, static_cast<double>(steps[rank])))
                << "channel " << ch << ": jump at the loop point";
            // The first play starts from silence: the file must begin near zero.
            EXPECT_LT(std::fabs(c[0]), 0.1) << "channel " << ch << " starts with a click";
            // No gap: the music is playing on both sides of the loop point, at a similar level.
            const size_t edge = 44100 / 4;
            const double head = Db(Rms(c, 0, edge)), tail = Db(Rms(c, n - edge, edge));
            EXPECT_GT(head, -40.0) << "silence at the start";
            EXPECT_GT(tail, -40.0) << "silence at the end";
            EXPECT_LT(std::fabs(head - tail), 12.0) << "level jumps at the loop point";
        }
    }
}

TEST(SoundContent, MusicLoopsShareOneLoudness) {
    std::vector<double> levels;
    for (const SoundFile& f : OfKind(Kind::Music)) {
        const Decoded& d = Sound(f.path);
        ASSERT_EQ(d.error, "") << f.path;
        const double l = Rms(d.ch[0], 0, d.ch[0].size()), r = Rms(d.ch[1], 0, d.ch[1].size());
        levels.push_back(Db(std::sqrt(0.5 * (l * l + r * r))));
        std::printf("[ sounds   ] %-52s %6.1f s  rms %6.1f dBFS  peak %6.1f dBFS\n", std::string(f.path).c_str(),
                    d.Seconds(), levels.back(), Db(Peak(d)));
    }
    ASSERT_FALSE(levels.empty());
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    // Levelled by loudness, not by RMS: tracks with more bass read a little
    // louder on a plain RMS meter, never by this much.
    EXPECT_LT(*hi - *lo, 4.0) << "the loops are not levelled to one loudness";
}

} // namespace
