// No sound device: the game goes on with a silent output that keeps the same
// timing, so "is it playing" gives the same answers.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_fixture.hpp"

namespace audiotest {
namespace {

using VOREN::VNAudioOutput;

class AudioSilentTest : public ::testing::Test {
protected:
    VOREN::VNAudioSystem& audio = VOREN::audioSystem;
    double now = 100.0;

    // The path the game takes when opening the device fails, forced.
    std::string InitWithoutDevice() {
        setenv("DYADRA_SILENT_AUDIO", "1", 1);
        audio.options = {};
        audio.system.SetClock([this] { return now; });
        testing::internal::CaptureStderr();
        audio.Init();
        unsetenv("DYADRA_SILENT_AUDIO");
        return testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        audio.Shutdown();
        audio.system.SetClock(nullptr);
    }
    bool Playing(std::uint64_t id) {
        for (const auto& channel : audio.channels)
            if (audio.sounds[id] != nullptr && audio.system.CurrentSound(channel) == audio.sounds[id]) return true;
        return false;
    }
    // Frames at 60 per second, driven through the clock.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / 60.0;
            audio.Update(1.0f / 60.0f);
        }
    }
};

TEST_F(AudioSilentTest, HalfSecondOneShotPlaysForItsLengthThenEnds) {
    const std::string printed = InitWithoutDevice();
    EXPECT_EQ(printed, "Audio output is unavailable (DYADRA_SILENT_AUDIO is set); the game runs silently.\n");
    ASSERT_TRUE(audio.system.IsInitialised());
    EXPECT_EQ(audio.system.Output(), VNAudioOutput::Silent);

    const auto shot = audio.LoadSound(WriteTone("half.wav", {.seconds = 0.5}).c_str(), false);
    const auto loop = audio.LoadSound(
        WriteTone("half_loop.ogg", {.seconds = 0.5, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS}).c_str(), true);
    const auto longMusic = audio.LoadSound(
        WriteTone("long.wav", {.seconds = 12.0, .freqs = {441.0}, .amplitude = 0.4, .channels = 2}).c_str(), false);
    audio.PlayEffect(shot);
    audio.PlayMusic(loop);
    audio.PlayMusic(longMusic);
    EXPECT_TRUE(Playing(shot));

    RunFrames(27); // 0.45 s
    EXPECT_TRUE(Playing(shot));
    RunFrames(6); // 0.55 s
    EXPECT_FALSE(Playing(shot));
    EXPECT_TRUE(Playing(loop));

    // Paused time does not count.
    audio.SetPaused(true);
    RunFrames(60 * 20);
    EXPECT_TRUE(Playing(longMusic));
    audio.SetPaused(false);
    RunFrames(60 * 11); // 11.55 s of the 12 s played
    EXPECT_TRUE(Playing(longMusic));
    RunFrames(60);
    EXPECT_FALSE(Playing(longMusic));
    EXPECT_TRUE(Playing(loop));

    // A long stall is caught up in one update.
    audio.PlayEffect(shot);
    now += 3.0;
    audio.Update(0.0f);
    EXPECT_FALSE(Playing(shot));
}

TEST_F(AudioSilentTest, RealTimeRunsTheSoundOut) {
    InitWithoutDevice();
    audio.system.SetClock(nullptr); // the steady clock, as in the game
    const auto shot = audio.LoadSound(WriteTone("fifth.wav", {.seconds = 0.2}).c_str(), false);
    const auto start = std::chrono::steady_clock::now();
    audio.PlayEffect(shot);
    while (Playing(shot) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.Update(0.0f);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(Playing(shot));
    // The silent output renders ahead in chunks, so the end may come a chunk
    // early; what matters is that it takes real time, not that it is exact.
    EXPECT_GE(took, 0.1);
}

} // namespace
} // namespace audiotest
