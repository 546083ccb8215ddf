// The settings against the real engine: a settings file read at start-up
// changes what the mix sounds like (audio system on a loopback output), the
// window mode and the camera aspect; Apply puts a remembered snapshot back.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_fixture.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/settings.hpp"
#include "support/engine_state.hpp"

namespace DY {
namespace {

constexpr double kMusicHz = 300.0;
constexpr double kEffectHz = 1000.0;

class EngineLiveSettingsTest : public audiotest::AudioSystemTest {
protected:
    void SetUp() override {
        VOREN::testing::ResetEngineState();
        AudioSystemTest::SetUp(); // volumes at 1
        VOREN::rendererSystem.camera = std::make_unique<VOREN::VNCamera>();
        VOREN::rendererSystem.camera->aspect = 1.0f; // so a reset shows
        music = audio.LoadSound(audiotest::WriteTone("music.wav", {.seconds = 3.0, .freqs = {kMusicHz}}).c_str(), true);
        effect =
            audio.LoadSound(audiotest::WriteTone("effect.wav", {.seconds = 3.0, .freqs = {kEffectHz}}).c_str(), true);
        audio.PlayMusic(music);
        audio.PlayEffect(effect);
    }
    void TearDown() override {
        AudioSystemTest::TearDown();
        VOREN::rendererSystem.camera.reset();
        audio.masterVolume = audio.bgmVolume = audio.sfxVolume = 0.5f;
        VOREN::testing::ResetEngineState();
    }

    // Levels of the music and the effect in the left channel, gains settled.
    std::pair<double, double> Levels() {
        const auto mix = Render(0.5);
        const size_t window = audiotest::kRate / 10 * 3; // whole periods of both tones
        return {audiotest::ToneLevel(mix, 0, kMusicHz, audiotest::kSettleFrames, window),
                audiotest::ToneLevel(mix, 0, kEffectHz, audiotest::kSettleFrames, window)};
    }

    test::ScratchFolder folder;
    std::uint64_t music = 0, effect = 0;
};

TEST_F(EngineLiveSettingsTest, FileSetsTheMixTheWindowModeAndTheAspect) {
    const auto [music0, effect0] = Levels();
    ASSERT_GT(music0, 0.1);
    ASSERT_GT(effect0, 0.1);

    const std::string path = folder.Write("config.ini", "SFX: 0.25 BGM: 1 Master: 0.5 Fullscreen: 1");
    SettingsSnapshot out;
    LoadSettings(out, path, EngineLiveSettings());

    EXPECT_EQ(out, (SettingsSnapshot{0.5f, 1.0f, 0.25f, true}));
    EXPECT_EQ(audio.masterVolume, 0.5f);
    EXPECT_EQ(audio.bgmVolume, 1.0f);
    EXPECT_EQ(audio.sfxVolume, 0.25f);
    const auto [music1, effect1] = Levels();
    EXPECT_NEAR(music1, music0 * 0.5, 0.01);
    EXPECT_NEAR(effect1, effect0 * 0.125, 0.01);

    EXPECT_TRUE(VOREN::VNWindow::fullscreen);
    EXPECT_FLOAT_EQ(VOREN::rendererSystem.camera->aspect, 1920.0f / 1080.0f);
}

TEST_F(EngineLiveSettingsTest, VolumesOutsideZeroToOneAreHeardAtTheNearestEnd) {
    // The file's values are kept as written, but the mix never goes past
    // full scale (a gain above 1 would clip) nor below silence.
    const auto [music0, effect0] = Levels();
    ASSERT_GT(music0, 0.1);
    const std::string path = folder.Write("config.ini", "Master: 2\nBGM: 1\nSFX: -1\nFullscreen: 0\n");
    SettingsSnapshot out;
    LoadSettings(out, path, EngineLiveSettings());

    EXPECT_EQ(out.masterVolume, 2.0f);
    const auto [music1, effect1] = Levels();
    EXPECT_NEAR(music1, music0, 0.01) << "Master 2 sounds as Master 1";
    EXPECT_LT(effect1, 0.001) << "a negative volume is silence";
}

TEST_F(EngineLiveSettingsTest, ApplyPutsTheRememberedSettingsBack) {
    const auto [music0, effect0] = Levels();
    SettingsSnapshot remembered;
    ASSERT_TRUE(SaveSettings(remembered, folder.Path("config.ini"), EngineLiveSettings()));
    EXPECT_EQ(remembered, (SettingsSnapshot{1.0f, 1.0f, 1.0f, false}));

    // What an options screen does while the player moves the sliders.
    audio.SetMasterVolume(0.2f);
    audio.SetSfxVolume(0.0f);
    VOREN::VNWindow::SetFullscreen(true);

    ApplySettings(remembered, EngineLiveSettings());

    EXPECT_EQ(EngineLiveSettings().Snapshot(), remembered);
    const auto [music1, effect1] = Levels();
    EXPECT_NEAR(music1, music0, 0.01);
    EXPECT_NEAR(effect1, effect0, 0.01);
    EXPECT_FALSE(VOREN::VNWindow::fullscreen);
    EXPECT_FLOAT_EQ(VOREN::rendererSystem.camera->aspect, 1920.0f / 1080.0f);

    // Before the renderer exists there is no camera to set; nothing breaks.
    VOREN::rendererSystem.camera.reset();
    ApplySettings({0.5f, 0.5f, 0.5f, true}, EngineLiveSettings());
    EXPECT_TRUE(VOREN::VNWindow::fullscreen);
    EXPECT_EQ(audio.masterVolume, 0.5f);
}

} // namespace
} // namespace DY
