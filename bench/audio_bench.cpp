// Audio costs: the per-frame update with all 100 channels playing, and the
// memory a stage's sounds take (two long pieces of music and a dozen effects).
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"

namespace {

using VOREN::audioSystem;
using VOREN::VNAudioOutput;

constexpr int kRate = 44100;

struct BenchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dyadra_audio_bench_" + std::to_string(getpid()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const BenchFolder folder;
    return folder.path;
}

std::string WriteTone(const std::string& name, double seconds, int channels, double freq, int format) {
    std::string path = (Folder() / name).string();
    if (std::filesystem::exists(path)) return path;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = kRate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return path;
    const int block = 4096;
    std::vector<float> samples(static_cast<size_t>(block * channels));
    const auto frames = static_cast<sf_count_t>(seconds * kRate);
    for (sf_count_t done = 0; done < frames; done += block) {
        const sf_count_t n = std::min<sf_count_t>(block, frames - done);
        for (sf_count_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                samples[static_cast<size_t>(i * channels + c)] =
                    0.3f *
                    static_cast<float>(std::sin(2.0 * 3.14159265358979 * freq * static_cast<double>(done + i) / kRate));
        sf_writef_float(file, samples.data(), n);
    }
    sf_close(file);
    return path;
}

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The count fscanf returns says whether both numbers were read.
        // NOLINTNEXTLINE(cert-err34-c)
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// 100 channels: one long streamed piece of music and 99 looping effects.
void StartHundredChannels(VNAudioOutput output, double* clock) {
    audioSystem.options = {};
    audioSystem.options.output = output;
    audioSystem.system.SetClock([clock] { return *clock; });
    audioSystem.Init();
    const auto music =
        audioSystem.LoadSound(WriteTone("music.wav", 60.0, 2, 220.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16).c_str(), true);
    audioSystem.PlayMusic(music);
    for (int i = 0; i < 99; ++i) {
        const std::string name = "effect" + std::to_string(i % 10) + ".wav";
        const auto effect = audioSystem.LoadSound(
            WriteTone(name, 1.5, 1, 300.0 + 50 * (i % 10), SF_FORMAT_WAV | SF_FORMAT_PCM_16).c_str(), true);
        audioSystem.PlayEffect(effect);
    }
}

void UpdateWithHundredChannels(benchmark::State& state, VNAudioOutput output) {
    double clock = 0.0;
    StartHundredChannels(output, &clock);
    if (audioSystem.FindFreeChannel() != -1) state.SkipWithError("not all 100 channels are playing");
    for (auto _ : state) {
        clock += 1.0 / 60.0; // each update stands for one frame at 60 Hz
        audioSystem.Update(1.0f / 60.0f);
    }
    audioSystem.Shutdown();
    audioSystem.system.SetClock(nullptr);
}

// No sound device (this machine, CI): Update also mixes the frame's audio.
void BM_AudioUpdateSilentOutput(benchmark::State& state) { UpdateWithHundredChannels(state, VNAudioOutput::Silent); }
BENCHMARK(BM_AudioUpdateSilentOutput)->Unit(benchmark::kMicrosecond);

// With a device OpenAL mixes on its own thread; Update only tends the music
// stream. The loopback output stands in for the device here.
void BM_AudioUpdateMixedElsewhere(benchmark::State& state) {
    UpdateWithHundredChannels(state, VNAudioOutput::Loopback);
}
BENCHMARK(BM_AudioUpdateMixedElsewhere)->Unit(benchmark::kMicrosecond);

// The sounds of the largest stage: its music and the boss music (three
// minutes of stereo each: about 32 MB each if decoded), and a dozen effects.
void BM_StageSoundMemory(benchmark::State& state) {
    std::vector<std::string> files = {
        WriteTone("stage.ogg", 180.0, 2, 220.0, SF_FORMAT_OGG | SF_FORMAT_VORBIS),
        WriteTone("boss.wav", 180.0, 2, 330.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16),
    };
    for (int i = 0; i < 12; ++i)
        files.push_back(WriteTone("sfx" + std::to_string(i) + ".wav", 0.3 + 0.2 * i, 1, 400.0 + 40 * i,
                                  SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    double clock = 0.0;
    size_t peakSounds = 0;
    long peakResident = 0;
    for (auto _ : state) {
        audioSystem.options = {};
        audioSystem.options.output = VNAudioOutput::Silent;
        audioSystem.system.SetClock([&clock] { return clock; });
        const long before = ResidentBytes();
        audioSystem.Init();
        std::vector<std::uint64_t> ids;
        for (size_t i = 0; i < files.size(); ++i) ids.push_back(audioSystem.LoadSound(files[i].c_str(), i < 2));
        // Both pieces of music at once (the boss music starts while the stage
        // music is stopped in the game; this is the worse case) and every effect.
        for (std::uint64_t id : ids) audioSystem.PlayEffect(id);
        for (int frame = 0; frame < 120; ++frame) {
            clock += 1.0 / 60.0;
            audioSystem.Update(1.0f / 60.0f);
            peakSounds = std::max(peakSounds, audioSystem.system.SoundMemoryBytes());
        }
        peakResident = std::max(peakResident, ResidentBytes() - before);
        audioSystem.Shutdown();
    }
    audioSystem.system.SetClock(nullptr);
    state.counters["sound_MB"] = static_cast<double>(peakSounds) / (1 << 20);
    state.counters["resident_growth_MB"] = static_cast<double>(peakResident) / (1 << 20);
}
BENCHMARK(BM_StageSoundMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
