// What the mix sounds like: group volumes, master pause, low-pass and mute,
// measured on the samples of a loopback output.
#include "audio_fixture.hpp"

namespace audiotest {
namespace {

// Both are multiples of 10 Hz, so a window of whole tenths of a second holds whole periods: 0.3 s,
// or 13230 frames, has 90 periods of one and 300 of the other. Neither tone then leaks into the
// level measured for the other.
constexpr double kMusicHz = 300.0;
constexpr double kEffectHz = 1000.0;

class AudioMixTest : public AudioSystemTest {
protected:
    // Music and a long effect playing together, each its own frequency.
    void StartMusicAndEffect() {
        // WriteTone keeps a file that already exists, so each test using this name must ask for
        // the same tone.
        music = audio.LoadSound(WriteTone("music.wav", {.seconds = 3.0, .freqs = {kMusicHz}}).c_str(), true);
        // Loaded as a loop, like the music: the eight Levels() calls of the group volume test
        // render 4 s, more than the 3 s in the file.
        effect = audio.LoadSound(
            WriteTone("effect.ogg", {.seconds = 3.0, .freqs = {kEffectHz}, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS})
                .c_str(),
            true);
        audio.PlayMusic(music);
        audio.PlayEffect(effect);
    }
    // Levels of music and effect in the left channel, after gains settle.
    std::pair<double, double> Levels() {
        // Each call moves playback on by 0.5 s. Of its 22050 frames, the first 4096 are skipped
        // and the next 13230 measured.
        const auto mix = Render(0.5);
        const size_t window = kRate / 10 * 3; // whole periods of both tones
        return {ToneLevel(mix, 0, kMusicHz, kSettleFrames, window),
                ToneLevel(mix, 0, kEffectHz, kSettleFrames, window)};
    }

    // Both ids are set by StartMusicAndEffect(), so call that before using them.
    std::uint64_t music = 0;
    std::uint64_t effect = 0;
};

TEST_F(AudioMixTest, GroupVolumesScaleWhatIsHeard) {
    StartMusicAndEffect();
    const auto [music0, effect0] = Levels();
    // A centred mono sound comes out at about 0.6 of its level on each side.
    EXPECT_NEAR(music0, 0.5 * 0.6, 0.05);
    EXPECT_NEAR(effect0, 0.5 * 0.6, 0.05);

    struct Case {
        const char* what;
        float master, bgm, sfx;
        double musicScale, effectScale;
    };
    // The cases run in order on the same playing sounds. Each sets all three volumes, so nothing
    // carries over from the case before, and the last one shows that full level returns after
    // silence.
    const Case cases[] = {
        {"music at half", 1.0f, 0.5f, 1.0f, 0.5, 1.0},
        {"effects at half", 1.0f, 1.0f, 0.5f, 1.0, 0.5},
        {"master at half scales both", 0.5f, 1.0f, 1.0f, 0.5, 0.5},
        {"master and music multiply", 0.5f, 0.5f, 1.0f, 0.25, 0.5},
        {"master off", 0.0f, 1.0f, 1.0f, 0.0, 0.0},
        {"back to full", 1.0f, 1.0f, 1.0f, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.SetMasterVolume(c.master);
        audio.SetBgmVolume(c.bgm);
        audio.SetSfxVolume(c.sfx);
        EXPECT_EQ(audio.masterVolume, c.master);
        EXPECT_EQ(audio.bgmVolume, c.bgm);
        EXPECT_EQ(audio.sfxVolume, c.sfx);
        const auto [m, e] = Levels();
        EXPECT_NEAR(m, music0 * c.musicScale, 0.01);
        EXPECT_NEAR(e, effect0 * c.effectScale, 0.01);
    }
}

TEST_F(AudioMixTest, VolumesSetBeforeInitApply) {
    // SetUp() has already started the system, so it is shut down first; the fields are then
    // assigned directly, without the setters, and Init() has to pick them up.
    audio.Shutdown();
    audio.masterVolume = 0.5f;
    audio.bgmVolume = 0.5f;
    audio.sfxVolume = 1.0f;
    audio.Init();
    StartMusicAndEffect();
    const auto [m, e] = Levels();
    // 0.3 is the full level of a centred tone, 0.5 * 0.6; master and music at 0.5 each leave a
    // quarter of it, 0.075.
    EXPECT_NEAR(m, 0.3 * 0.25, 0.02);
    EXPECT_NEAR(e, 0.3 * 0.5, 0.02);
}

TEST_F(AudioMixTest, MasterPauseSilencesEverythingAndResumeContinues) {
    // A one-second effect: after resuming it must still have what was left.
    const auto shot = audio.LoadSound(WriteTone("second.wav", {.seconds = 1.0, .freqs = {kEffectHz}}).c_str(), false);
    const auto music = audio.LoadSound(WriteTone("music.wav", {.seconds = 3.0, .freqs = {kMusicHz}}).c_str(), true);
    audio.PlayMusic(music);
    audio.PlayEffect(shot);
    Render(0.4);

    audio.SetPaused(true);
    // Longer than the 0.6 s the effect has left, so it would have ended here if its position moved
    // during the pause.
    const auto paused = Render(2.0);
    // The samples are interleaved stereo, so skipping kSettleFrames frames of fade means skipping
    // twice as many floats.
    EXPECT_LT(Peak(std::vector<float>(paused.begin() + kSettleFrames * 2, paused.end())), 1e-4);
    EXPECT_EQ(ChannelsPlaying(shot), 1) << "a paused channel still counts as playing";
    EXPECT_EQ(ChannelsPlaying(music), 1);

    // Played while paused: held until the resume.
    const auto late = audio.LoadSound(WriteTone("late.wav", {.seconds = 0.3, .freqs = {kMusicHz}}).c_str(), false);
    audio.PlayEffect(late);
    EXPECT_EQ(ChannelsPlaying(late), 1);
    EXPECT_LT(Peak(Render(0.5)), 1e-4);

    audio.SetPaused(false);
    const auto resumed = Render(0.5);
    EXPECT_NEAR(ToneLevel(resumed, 0, kEffectHz, kSettleFrames, kRate / 10 * 3), 0.3, 0.05);
    EXPECT_EQ(ChannelsPlaying(shot), 1) << "0.6 s of the effect were left at the pause";
    EXPECT_EQ(ChannelsPlaying(late), 0) << "the held effect played once resumed";
    // The effect has now had 0.4 + 0.5 + 0.2 = 1.1 s of unpaused time, past its 1 s length, while
    // the music loops on.
    Render(0.2);
    EXPECT_EQ(ChannelsPlaying(shot), 0);
    EXPECT_EQ(ChannelsPlaying(music), 1);
}

TEST_F(AudioMixTest, LowPassCutsHighFrequenciesAndOneRestores) {
    const auto both = audio.LoadSound(
        WriteTone("low_high.wav", {.seconds = 3.0, .freqs = {200.0, 10000.0}, .amplitude = 0.3}).c_str(), true);
    audio.PlayMusic(both);
    // The window is 0.2 s, 8820 frames, which holds 40 periods of the low tone and 2000 of the
    // high one.
    auto levels = [&] {
        const auto mix = Render(0.4);
        const size_t window = kRate / 10 * 2;
        return std::pair{ToneLevel(mix, 0, 200.0, kSettleFrames, window),
                         ToneLevel(mix, 0, 10000.0, kSettleFrames, window)};
    };
    const auto [low, high] = levels();
    // The checks below are relative to this level, so they mean something only if the high tone is
    // clearly heard unfiltered.
    ASSERT_GT(high, 0.1);

    audio.SetLowPassGain(0.3f);
    const auto [lowCut, highCut] = levels();
    EXPECT_LT(highCut, 0.5 * high);
    EXPECT_NEAR(lowCut, low, 0.05 * low);

    audio.SetLowPassGain(1.0f);
    const auto [lowBack, highBack] = levels();
    EXPECT_NEAR(highBack, high, 0.02 * high);
    EXPECT_NEAR(lowBack, low, 0.02 * low);
}

TEST_F(AudioMixTest, ANewPlayStartsUnfilteredInASlotThatWasMuffled) {
    const auto blip = audio.LoadSound(WriteTone("blip.wav", {.seconds = 0.2, .freqs = {10000.0}}).c_str(), false);
    const auto tone = audio.LoadSound(WriteTone("high.wav", {.seconds = 3.0, .freqs = {10000.0}}).c_str(), true);
    audio.PlayEffect(blip);
    // Set after the play, so that it acts on the slot the blip is using. The 0.3 s render then
    // outlasts the 0.2 s blip and frees that slot.
    audio.SetLowPassGain(0.3f);
    Render(0.3);
    ASSERT_EQ(ChannelsPlaying(blip), 0);
    audio.PlayEffect(tone); // into the slot the muffled blip had
    // Without the same slot being reused, the level check below would prove nothing about leftover
    // filtering.
    ASSERT_EQ(audio.system.CurrentSound(audio.channels[0]), audio.sounds[tone]);
    EXPECT_NEAR(ToneLevel(Render(0.3), 0, 10000.0, kSettleFrames, kRate / 10), 0.3, 0.05);
}

TEST_F(AudioMixTest, MuteSilencesAChannelThatKeepsPlaying) {
    const auto shot = audio.LoadSound(WriteTone("second.wav", {.seconds = 1.0, .freqs = {kEffectHz}}).c_str(), false);
    const auto music = audio.LoadSound(WriteTone("music.wav", {.seconds = 3.0, .freqs = {kMusicHz}}).c_str(), true);
    audio.PlayMusic(music);
    audio.PlayEffect(shot);
    // Comes after PlayEffect() because the mute applies to the channel playing now, not to later
    // plays of the sound.
    audio.MuteSound(shot);
    const auto mix = Render(0.5);
    const size_t window = kRate / 10 * 3;
    EXPECT_LT(ToneLevel(mix, 0, kEffectHz, kSettleFrames, window), 1e-3);
    EXPECT_NEAR(ToneLevel(mix, 0, kMusicHz, kSettleFrames, window), 0.3, 0.05) << "only that channel is muted";
    EXPECT_EQ(ChannelsPlaying(shot), 1);
    // Together with the 0.5 s above this makes 1.1 s, just past the end of the one-second effect.
    Render(0.6);
    EXPECT_EQ(ChannelsPlaying(shot), 0) << "a muted one-shot still ends on time";

    // The next play of the same sound is heard again.
    audio.PlayEffect(shot);
    EXPECT_NEAR(ToneLevel(Render(0.3), 0, kEffectHz, kSettleFrames, kRate / 10), 0.3, 0.05);
}

} // namespace
} // namespace audiotest
