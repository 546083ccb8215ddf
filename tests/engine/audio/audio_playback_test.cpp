// Channels over time: one-shots end and loops go on (decoded and streamed),
// music is not restarted, StopSound, and a full set of slots.
#include "audio_fixture.hpp"

namespace audiotest {
namespace {

using VOREN::kAudioChannelCount;

constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

struct LengthCase {
    const char* name;
    ToneSpec tone;
};

// Long enough to be streamed from the file instead of decoded whole.
// 441 Hz has a period of exactly 100 frames, so every length here holds
// whole periods and a loop joins without a step.
constexpr double kHz = 441.0;
constexpr size_t kWindow = 4400;
const ToneSpec kLongStereo{.seconds = 12.0, .freqs = {kHz}, .amplitude = 0.4, .channels = 2};

class AudioPlaybackTest : public AudioSystemTest {};

TEST_F(AudioPlaybackTest, OneShotsEndByThemselvesAndLoopsDoNot) {
    const LengthCase cases[] = {
        {"short.wav", {.seconds = 0.5, .freqs = {kHz}}},
        {"short.ogg", {.seconds = 0.5, .freqs = {kHz}, .channels = 2, .format = kOgg}},
        {"long.wav", kLongStereo},
        {"long.ogg", {.seconds = 12.0, .freqs = {kHz}, .channels = 2, .format = kOgg}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTone(c.name, c.tone);
        audio.Shutdown(); // each case loads the file once as a one-shot and once looping
        audio.Init();
        const auto shot = audio.LoadSound(path.c_str(), false);
        // A second name for the same file would just give back the one-shot.
        const std::string copy = (TestDir() / ("loop_" + std::string(c.name))).string();
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        const auto loop = audio.LoadSound(copy.c_str(), true);
        ASSERT_NE(audio.sounds[shot], nullptr);
        ASSERT_NE(audio.sounds[loop], nullptr);
        EXPECT_EQ(audio.sounds[shot]->IsStreamed(), c.tone.seconds > 10.0);

        audio.PlayEffect(shot);
        audio.PlayMusic(loop);
        Render(c.tone.seconds - 0.1);
        EXPECT_EQ(ChannelsPlaying(shot), 1) << "ended early";
        Render(0.2);
        EXPECT_EQ(ChannelsPlaying(shot), 0) << "did not end";
        const auto after = Render(c.tone.seconds * 1.5);
        EXPECT_EQ(ChannelsPlaying(loop), 1);
        EXPECT_GT(ToneLevel(after, 0, kHz, after.size() / 2 - kWindow, kWindow), 0.1)
            << "the loop is still heard after one and a half passes";
    }
}

TEST_F(AudioPlaybackTest, StreamedLoopIsGapless) {
    // Played at its own rate and full gain, a stereo stream comes out sample
    // for sample as written, so across the loop point the mix must be the
    // same sine without a break: any gap, repeat or skip at the seam shows.
    const auto music = audio.LoadSound(WriteTone("long.wav", kLongStereo).c_str(), true);
    ASSERT_TRUE(audio.sounds[music]->IsStreamed());
    EXPECT_EQ(audio.sounds[music]->MemoryBytes(), 0u);
    audio.PlayMusic(music);
    const size_t before = static_cast<size_t>(11.5 * kRate);
    Render(11.5);
    const auto seam = Render(1.0); // the loop point is 0.5 s in
    double worst = 0.0;
    for (size_t i = 0; i < seam.size() / 2; ++i) {
        const double expected = 0.4 * std::sin(2.0 * kPi * kHz * static_cast<double>(before + i) / kRate);
        for (int c = 0; c < 2; ++c) worst = std::max(worst, std::fabs(seam[i * 2 + c] - expected));
    }
    EXPECT_LT(worst, 0.002);
    // Only a short queue of the long file is in memory.
    EXPECT_LT(audio.system.SoundMemoryBytes(), 1u << 20);
}

TEST_F(AudioPlaybackTest, PlayMusicDoesNotRestartAPlayingSound) {
    const auto music = audio.LoadSound(WriteTone("one_second.wav", {.seconds = 1.0}).c_str(), false);
    audio.PlayMusic(music);
    Render(0.6);
    audio.PlayMusic(music);
    EXPECT_EQ(ChannelsPlaying(music), 1);
    Render(0.5);
    EXPECT_EQ(ChannelsPlaying(music), 0) << "restarted instead of left running";

    // Once it has ended it can be started again.
    audio.PlayMusic(music);
    EXPECT_EQ(ChannelsPlaying(music), 1);
    // Effects are not held back the same way.
    audio.PlayEffect(music);
    audio.PlayEffect(music);
    EXPECT_EQ(ChannelsPlaying(music), 3);
}

TEST_F(AudioPlaybackTest, StopSoundStopsEverySlotPlayingIt) {
    const auto tone = audio.LoadSound(WriteTone("music.wav", {.seconds = 3.0, .freqs = {300.0}}).c_str(), true);
    const auto other = audio.LoadSound(WriteTone("effect_long.wav", {.seconds = 3.0, .freqs = {1000.0}}).c_str(), true);
    audio.PlayMusic(tone);
    audio.PlayEffect(tone);
    audio.PlayEffect(tone);
    audio.PlayEffect(other);
    ASSERT_EQ(ChannelsPlaying(tone), 3);
    audio.StopSound(tone);
    EXPECT_EQ(ChannelsPlaying(tone), 0);
    EXPECT_EQ(ChannelsPlaying(other), 1);
    const auto mix = Render(0.3);
    EXPECT_LT(ToneLevel(mix, 0, 300.0, kSettleFrames, kRate / 10 * 2), 1e-3);
    EXPECT_GT(ToneLevel(mix, 0, 1000.0, kSettleFrames, kRate / 10 * 2), 0.2);

    audio.StopAllChannels();
    EXPECT_EQ(ChannelsPlaying(other), 0);
    EXPECT_EQ(audio.FindFreeChannel(), 0);
}

TEST_F(AudioPlaybackTest, WithAllSlotsBusyNothingMorePlaysAndNothingIsReported) {
    const auto filler = audio.LoadSound(WriteTone("music.wav", {.seconds = 3.0, .freqs = {300.0}}).c_str(), true);
    const auto extra = audio.LoadSound(WriteTone("extra.wav", {.seconds = 1.0, .freqs = {1000.0}}).c_str(), false);
    audio.SetMasterVolume(0.005f); // a hundred tones in phase must not clip
    for (int i = 0; i < kAudioChannelCount; ++i) {
        EXPECT_EQ(audio.FindFreeChannel(), i);
        audio.PlayEffect(filler);
    }
    EXPECT_EQ(audio.FindFreeChannel(), -1);

    testing::internal::CaptureStderr();
    audio.PlayMusic(extra);
    audio.PlayEffect(extra);
    audio.AddAudioSource(7, {{audio.sounds[extra]->Name(), false}});
    VOREN::GetComponent<VOREN::VNAudioSourceComponent>(7)->Play(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(audio.lastResult, VOREN::VNAudioResult::Ok);
    EXPECT_EQ(ChannelsPlaying(extra), 0);
    EXPECT_LT(ToneLevel(Render(0.3), 0, 1000.0, kSettleFrames, kRate / 10 * 2), 1e-4);

    // One slot frees up: the next play takes it.
    audio.system.Stop(audio.channels[42]);
    EXPECT_EQ(audio.FindFreeChannel(), 42);
    audio.PlayEffect(extra);
    EXPECT_EQ(audio.system.CurrentSound(audio.channels[42]), audio.sounds[extra]);
}

} // namespace
} // namespace audiotest
