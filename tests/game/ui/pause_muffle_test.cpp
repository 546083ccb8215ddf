// What a paused stage sounds like: the music keeps playing but muffled
// (its high frequencies cut) and comes back clear on Resume. Measured in the
// mix of the audio system on a loopback output.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_fixture.hpp"
#include "pausable_test_scene.hpp"
#include "support/engine_state.hpp"
#include "support/frame_driver.hpp"

namespace DY {
namespace {

using namespace audiotest;

class PauseMuffleTest : public AudioSystemTest {
protected:
    void SetUp() override {
        VOREN::testing::ResetEngineState();
        if (audio.system.IsInitialised()) audio.Shutdown(); // another test's silent output
        AudioSystemTest::SetUp();
        std::filesystem::create_directories(TestDir()); // where the tones are written
        frames = std::make_unique<DYTest::DYFrameDriver>();
        VOREN::ChangeScene<DYTest::DYPausableTestScene>();
        frames->Frame();
    }
    void TearDown() override {
        VOREN::VNSceneManager::DestroyCurrentScene();
        frames.reset();
        AudioSystemTest::TearDown();
        audio.masterVolume = audio.bgmVolume = audio.sfxVolume = 0.5f;
        VOREN::testing::ResetEngineState();
    }
    void Tap(int key) {
        frames->Tap(key);
        frames->Frames(2);
    }
    std::pair<double, double> Levels() {
        const auto mix = Render(0.4);
        const size_t window = kRate / 10 * 2;
        return {ToneLevel(mix, 0, 200.0, kSettleFrames, window), ToneLevel(mix, 0, 10000.0, kSettleFrames, window)};
    }

    std::unique_ptr<DYTest::DYFrameDriver> frames;
};

TEST_F(PauseMuffleTest, PausingMufflesWhatPlaysAndResumingClearsIt) {
    const auto music = audio.LoadSound(
        WriteTone("pause_music.wav", {.seconds = 4.0, .freqs = {200.0, 10000.0}, .amplitude = 0.3}).c_str(), true);
    audio.PlayMusic(music);
    const auto [low, high] = Levels();
    ASSERT_GT(high, 0.05);

    Tap(GLFW_KEY_ESCAPE);
    const auto [lowPaused, highPaused] = Levels();
    EXPECT_LT(highPaused, 0.5 * high);
    EXPECT_NEAR(lowPaused, low, 0.05 * low) << "muffled, not silenced";

    Tap(GLFW_KEY_SPACE); // Resume
    const auto [lowBack, highBack] = Levels();
    EXPECT_NEAR(highBack, high, 0.05 * high);
    EXPECT_NEAR(lowBack, low, 0.05 * low);
}

} // namespace
} // namespace DY
