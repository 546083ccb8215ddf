// --windowed / --fullscreen: the run starts in that mode, the options show
// it, and the file keeps the player's own mode until the player picks one.
#include "game/data/window_mode_override.hpp"

#include <string>

#include <gtest/gtest.h>

#include "data_test_files.hpp"

namespace DY {
namespace {

using test::ReadText;
using test::ScratchFolder;

class FakeLive : public DYLiveSettings {
public:
    SettingsSnapshot state;
    int modeChanges = 0;
    float MasterVolume() const override { return state.masterVolume; }
    float BgmVolume() const override { return state.bgmVolume; }
    float SfxVolume() const override { return state.sfxVolume; }
    bool Fullscreen() const override { return state.fullscreen; }
    void SetMasterVolume(float v) override { state.masterVolume = v; }
    void SetBgmVolume(float v) override { state.bgmVolume = v; }
    void SetSfxVolume(float v) override { state.sfxVolume = v; }
    void SetFullscreen(bool on) override {
        if (on != state.fullscreen) ++modeChanges;
        state.fullscreen = on;
    }
    void ResetCameraAspect() override {}
};

// With a setting after the four designed lines, which must pass through.
std::string File(float master, bool fullscreen) {
    SettingsExtras extras;
    extras.showFrameRate = true;
    return FormatSettings({master, 0.5f, 0.5f, fullscreen, extras});
}

TEST(WindowModeOverride, TheRunsModeIsLiveButTheFileKeepsThePlayersUntilThePlayerPicksOne) {
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", File(0.5f, true));
    FakeLive live;
    DYWindowModeOverride windowed(false);
    SettingsSnapshot out;

    windowed.Load(out, path, live);
    EXPECT_FALSE(live.state.fullscreen);
    EXPECT_EQ(live.modeChanges, 0) << "the window never flashes into the file's mode";
    EXPECT_FALSE(out.fullscreen) << "the options show the mode the run is in";
    EXPECT_TRUE(live.Extras().showFrameRate) << "the later lines reach the game";

    // Apply after a volume change: the volume is saved, the mode is the player's.
    live.SetMasterVolume(0.8f);
    ASSERT_TRUE(windowed.Save(out, path, live));
    EXPECT_EQ(ReadText(path), File(0.8f, true));
    EXPECT_EQ(out, live.Snapshot()) << "what was applied counts as saved";

    // The player picks fullscreen in the options: that is theirs now ...
    live.SetFullscreen(true);
    ASSERT_TRUE(windowed.Save(out, path, live));
    EXPECT_EQ(ReadText(path), File(0.8f, true));
    EXPECT_FALSE(windowed.Active());
    // ... and so is going back to a window afterwards.
    live.SetFullscreen(false);
    ASSERT_TRUE(windowed.Save(out, path, live));
    EXPECT_EQ(ReadText(path), File(0.8f, false));
}

TEST(WindowModeOverride, AFirstRunWritesTheDefaultModeAndALaterLoadKeepsTheRunsMode) {
    ScratchFolder folder;
    const std::string path = folder.Path("config.ini");
    FakeLive live;
    SettingsExtras frameRate;
    frameRate.showFrameRate = true;
    live.SetExtras(frameRate); // what the game starts with: written to a first file
    DYWindowModeOverride fullscreen(true);
    SettingsSnapshot out;

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    fullscreen.Load(out, path, live);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(path), File(0.5f, false)) << "the defaults, not this run's mode";
    EXPECT_TRUE(live.state.fullscreen);

    // A later load reads the file again; the run stays in its mode.
    fullscreen.Load(out, path, live);
    EXPECT_TRUE(live.state.fullscreen);
    EXPECT_TRUE(out.fullscreen);
    EXPECT_EQ(ReadText(path), File(0.5f, false));
}

} // namespace
} // namespace DY
