// The sound libraries as the Windows game ships them: OpenAL Soft's DLL mixing
// on a loopback device (no sound card needed) and libsndfile's DLL decoding
// the Ogg Vorbis and WAV files the game's sounds are.
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace VOREN {
namespace {

constexpr int kRate = 44100;

// One second of a 440 Hz sine at half scale, mono, in the given format.
std::string WriteTone(const std::string& path, int format) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return {};
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate));
    sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return path;
}

double Rms(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (const float s : stereo) sum += static_cast<double>(s) * s;
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size()));
}

TEST(WindowsAudio, ShippedLibrariesPlayOggAndWavOnLoopback) {
    for (const auto& [name, format] : {std::pair{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                       std::pair{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16}}) {
        SCOPED_TRACE(name);
        DY::test::ScratchFolder folder;
        const std::string path = WriteTone(folder.Path(name), format);
        ASSERT_FALSE(path.empty()) << "libsndfile could not write " << name;

        VNAudioMixer mixer;
        VNAudioInitOptions options;
        options.channels = 4;
        options.output = VNAudioOutput::Loopback;
        options.loopbackRate = kRate;
        ASSERT_EQ(mixer.Init(options), VNAudioResult::Ok) << "OpenAL Soft's loopback device";
        VNAudioSound* sound = nullptr;
        ASSERT_EQ(mixer.CreateSound(path.c_str(), VNSoundMode::OneShot, &sound), VNAudioResult::Ok);
        EXPECT_NEAR(sound->LengthSeconds(), 1.0, 0.01);
        VNAudioChannel channel;
        ASSERT_EQ(mixer.Play(sound, mixer.MasterGroup(), 0, &channel), VNAudioResult::Ok);

        std::vector<float> mix(2 * kRate / 2); // the first half second
        ASSERT_EQ(mixer.Render(mix.data(), kRate / 2), VNAudioResult::Ok);
        // A centred mono sine at 0.5 comes out at about 0.6 of it per side.
        EXPECT_NEAR(Rms(mix), 0.5 * 0.6 / std::sqrt(2.0), 0.05);
        EXPECT_TRUE(mixer.IsPlaying(channel));

        std::vector<float> rest(2 * (kRate / 2 + kRate / 10)); // past its end
        ASSERT_EQ(mixer.Render(rest.data(), kRate / 2 + kRate / 10), VNAudioResult::Ok);
        mixer.Update();
        EXPECT_FALSE(mixer.IsPlaying(channel)) << "a one-second sound still plays after 1.1 s";
        mixer.Close();
    }
}

} // namespace
} // namespace VOREN
