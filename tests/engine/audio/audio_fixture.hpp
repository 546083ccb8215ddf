// Shared pieces of the audio tests: test sounds written with libsndfile, the
// audio system on a loopback output, and measuring what comes out of it.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ecs/registry.hpp"

namespace audiotest {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
// Gain changes glide over a few thousand frames; measure after that.
inline constexpr int kSettleFrames = 4096;

struct ToneSpec {
    double seconds = 1.0;
    std::vector<double> freqs{440.0};
    double amplitude = 0.5; // of each frequency
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// A folder of its own for each test process (ctest runs them side by side),
// removed when the process ends.
inline std::filesystem::path TestDir() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("dyadra_audio_test_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes the tone (sum of sines) unless the file is there already: one name
// stands for one tone within a test program.
inline std::string WriteTone(const std::string& name, const ToneSpec& tone) {
    std::string path = (TestDir() / name).string();
    if (std::filesystem::exists(path)) return path;
    SF_INFO info{};
    info.channels = tone.channels;
    info.samplerate = kRate;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr) return path;
    const auto frames = static_cast<sf_count_t>(tone.seconds * kRate);
    std::vector<float> samples(static_cast<size_t>(frames * tone.channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        double v = 0.0;
        for (double f : tone.freqs) v += tone.amplitude * std::sin(2.0 * kPi * f * static_cast<double>(i) / kRate);
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<size_t>(i * tone.channels + c)] = static_cast<float>(v);
    }
    EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
    sf_close(file);
    return path;
}

inline std::string WriteBytes(const std::string& name, const std::string& bytes) {
    std::string path = (TestDir() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Amplitude of one frequency in a channel of interleaved stereo, over a
// window of whole periods for the frequencies used here.
inline double ToneLevel(const std::vector<float>& mix, int channel, double freq, size_t from, size_t count) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = mix[(from + i) * 2 + static_cast<size_t>(channel)];
        const double phase = 2.0 * kPi * freq * static_cast<double>(i) / kRate;
        re += x * std::cos(phase);
        im += x * std::sin(phase);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(count);
}

inline double Peak(const std::vector<float>& mix) {
    double peak = 0.0;
    for (float x : mix) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    return peak;
}

// The global audio system on a loopback output, volumes at 1.
class AudioSystemTest : public ::testing::Test {
protected:
    VOREN::VNAudioSystem& audio = VOREN::audioSystem;

    void SetUp() override {
        audio.options = {};
        audio.options.output = VOREN::VNAudioOutput::Loopback;
        audio.options.loopbackRate = kRate;
        audio.masterVolume = audio.bgmVolume = audio.sfxVolume = 1.0f;
        VOREN::GetComponentPool<VOREN::VNAudioSourceComponent>().Clear();
        audio.Init();
        ASSERT_TRUE(audio.system.IsInitialised());
    }
    void TearDown() override { audio.Shutdown(); }

    std::vector<float> Render(double seconds) {
        std::vector<float> mix(static_cast<size_t>(seconds * kRate) * 2);
        EXPECT_EQ(audio.system.Render(mix.data(), static_cast<int>(mix.size() / 2)), VOREN::VNAudioResult::Ok);
        return mix;
    }

    // How many slots play the sound right now.
    int ChannelsPlaying(std::uint64_t id) {
        int n = 0;
        for (const auto& channel : audio.channels)
            if (audio.system.CurrentSound(channel) == audio.sounds.at(id) && audio.sounds.at(id) != nullptr) ++n;
        return n;
    }
};

} // namespace audiotest
