// The settings lines after the four designed ones: what they read back as,
// what an older build's file and a broken value give, and the one-line
// update that keeps every other line of the file.
#include "game/data/settings_extras.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "game/data/settings.hpp"

namespace DY {
namespace {

using test::ReadText;
using test::ScratchFolder;

// Keeps the four designed values in memory; the extras live in the base.
class MemoryLiveSettings : public DYLiveSettings {
public:
    // These starting values differ from each value in kFourLines (0.25, 1, 0, on), so a test that
    // loads those lines into a fresh object cannot pass on what was already there.
    float master = 0.5f, bgm = 0.5f, sfx = 0.5f;
    bool full = false;
    float MasterVolume() const override { return master; }
    float BgmVolume() const override { return bgm; }
    float SfxVolume() const override { return sfx; }
    bool Fullscreen() const override { return full; }
    void SetMasterVolume(float v) override { master = v; }
    void SetBgmVolume(float v) override { bgm = v; }
    void SetSfxVolume(float v) override { sfx = v; }
    void SetFullscreen(bool on) override { full = on; }
    void ResetCameraAspect() override {}
};

const char* const kFourLines = "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n";

// Five presets times two switch values make ten round trips, each in its own folder so no file
// carries over. Auto with the switch off is the pair of defaults, so that trip also covers a file
// in which the extra lines are absent.
TEST(SettingsExtras, EveryValueRoundTripsThroughTheFile) {
    for (const DYGraphicsPreset preset : {DYGraphicsPreset::Auto, DYGraphicsPreset::Full, DYGraphicsPreset::High,
                                          DYGraphicsPreset::Medium, DYGraphicsPreset::Low}) {
        for (const bool showFrameRate : {false, true}) {
            SCOPED_TRACE(testing::Message() << GraphicsPresetName(preset) << " fps " << showFrameRate);
            ScratchFolder folder;
            const std::string path = folder.Path("config.ini");
            MemoryLiveSettings before;
            before.master = 0.25f;
            before.full = true;
            before.SetExtras({preset, showFrameRate});
            // Saving and loading each get their own snapshot. The comparison further down holds
            // only if both calls leave the same values in them, the extras included.
            SettingsSnapshot saved;
            ASSERT_TRUE(SaveSettings(saved, path, before));

            const std::string text = ReadText(path);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the text begins with these lines. Whatever extra lines follow do not matter
            // here.
            EXPECT_EQ(text.rfind("Master: 0.25\nBGM: 0.5\nSFX: 0.5\nFullscreen: 1\n", 0), 0u)
                << "the four designed lines come first:\n"
                << text;

            // A second object, still at 0.5, windowed and default extras, stands for the next run:
            // a value that matches later must have come through the file, not from the object that
            // saved it.
            MemoryLiveSettings after;
            SettingsSnapshot loaded;
            // The capture has to begin before the load and be ended by fetching its text;
            // googletest allows only one capture of a stream at a time, so an unfinished one would
            // break the next pass of the loop.
            testing::internal::CaptureStderr();
            LoadSettings(loaded, path, after);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(loaded, saved);
            EXPECT_EQ(after.Extras(), (SettingsExtras{preset, showFrameRate}));
        }
    }
}

TEST(SettingsExtras, DefaultsAreNotWrittenSoTheFileStaysFourLines) {
    // Four initialisers leave the extras at their defaults, Auto and off, and neither gets a line.
    // The next check sets both away from the default and expects both lines, in this order.
    EXPECT_EQ(FormatSettings({0.5f, 0.5f, 0.5f, false}), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");
    EXPECT_EQ(FormatSettings({0.5f, 0.5f, 0.5f, false, {DYGraphicsPreset::Low, true}}),
              "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\nGraphics: low\nShowFrameRate: 1\n");
}

// What an older build makes of our file: its token reader takes the four
// designed pairs and stops there. ReadSettingsText is that reader.
TEST(SettingsExtras, TheFourDesignedKeysReadAsBeforeWithExtraLinesAfter) {
    MemoryLiveSettings older;
    ReadSettingsText(std::string(kFourLines) + "Graphics: medium\nShowFrameRate: 1\nSomeFutureKey: x y z\n", older);
    // The expected snapshot gives no extras, so they are the defaults: the medium preset and the
    // switch in the text must not show up through this reader.
    EXPECT_EQ(older.Snapshot(), (SettingsSnapshot{0.25f, 1.0f, 0.0f, true}));
}

TEST(SettingsExtras, AnOlderBuildsFileReadsWithTheDefaultsWithoutAWord) {
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", kFourLines);
    MemoryLiveSettings live;
    live.SetExtras({DYGraphicsPreset::Full, true}); // whatever was live before is replaced
    SettingsSnapshot out;

    testing::internal::CaptureStderr();
    LoadSettings(out, path, live);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(out, (SettingsSnapshot{0.25f, 1.0f, 0.0f, true, SettingsExtras{}}));
    EXPECT_EQ(ReadText(path), kFourLines) << "reading never rewrites the file";
}

struct ValueCase {
    const char* name;
    const char* lines; // after the four designed ones
    SettingsExtras expected;
    const char* message; // what follows "<path>: ", empty for none
};

// googletest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ExtraValues : public testing::TestWithParam<ValueCase> {};

TEST_P(ExtraValues, FallBackToTheDefaultWithOneLineEach) {
    const ValueCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", std::string(kFourLines) + c.lines);
    MemoryLiveSettings live;
    SettingsSnapshot out;

    testing::internal::CaptureStderr();
    LoadSettings(out, path, live);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(out.extras, c.expected);
    // The first character decides: an empty message demands complete silence, any other demands
    // exactly one line made of the path, the message and a newline. A second warning for the same
    // file fails too.
    EXPECT_EQ(errors, *c.message ? path + ": " + c.message + "\n" : "");
    // The extras are left out of both sides and so compare equal as defaults; only the four
    // designed values are judged, whatever the case did to the extras.
    EXPECT_EQ((SettingsSnapshot{out.masterVolume, out.bgmVolume, out.sfxVolume, out.fullscreen}),
              (SettingsSnapshot{0.25f, 1.0f, 0.0f, true}))
        << "a broken extra line costs none of the designed settings";
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores. Spaced covers blanks before the key and around the colon, a
// carriage return, and a last line without a newline, yet reads as high and on. In the control
// byte case the hex escape ends at the w, which is no hex digit, so the value is four bytes long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraValues,
    testing::Values(
        ValueCase{"Spaced", "  Graphics :\thigh \r\nShowFrameRate:1", {DYGraphicsPreset::High, true}, ""},
        ValueCase{"AnyLetterCase", "Graphics: LOW\n", {DYGraphicsPreset::Low, false}, ""},
        ValueCase{"UnknownPreset",
                  "Graphics: ultra\nShowFrameRate: 1\n",
                  {DYGraphicsPreset::Auto, true},
                  "Graphics: \"ultra\" is not one of auto, full, high, medium, low; using auto"},
        ValueCase{
            "EmptyValue", "Graphics:\n", {}, "Graphics: \"\" is not one of auto, full, high, medium, low; using auto"},
        ValueCase{"TrailingWords",
                  "Graphics: low please\n",
                  {},
                  "Graphics: \"low please\" is not one of auto, full, high, medium, low; using auto"},
        ValueCase{"SwitchNotZeroOrOne",
                  "Graphics: full\nShowFrameRate: yes\n",
                  {DYGraphicsPreset::Full, false},
                  "ShowFrameRate: \"yes\" is not one of 0 or 1; using 0"},
        ValueCase{"ControlBytesShownEscaped",
                  "Graphics: lo\x01w\n",
                  {},
                  "Graphics: \"lo\\x01w\" is not one of auto, full, high, medium, low; using auto"},
        // The last line of a key wins, as for the designed keys; a broken
        // repeat puts the default back.
        ValueCase{"RepeatedKey", "Graphics: low\nGraphics: medium\n", {DYGraphicsPreset::Medium, false}, ""},
        ValueCase{"BrokenRepeat",
                  "ShowFrameRate: 1\nShowFrameRate: 2\n",
                  {},
                  "ShowFrameRate: \"2\" is not one of 0 or 1; using 0"},
        ValueCase{"UnknownKeysAndLinesWithoutColon", "Shaders quality high\nFutureThing: 3\n", {}, ""}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(SettingsExtras, SavingOneLineKeepsEveryOtherLineAsOnDisk) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In order: a missing key is appended; it is appended after a newline is added to an
    // unfinished last line; a line is replaced in place and keeps its carriage return; and of two
    // Graphics lines the first takes the new value while the second is dropped, with X and Y left
    // where they were.
    const Case cases[] = {
        {"Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n",
         "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\nGraphics: low\n"},
        {"Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1", "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\nGraphics: low\n"},
        {"Master: 1\r\nGraphics: auto\r\nShowFrameRate: 1\r\n", "Master: 1\r\nGraphics: low\r\nShowFrameRate: 1\r\n"},
        {"Master: 1\nGraphics: auto\nX: 2\nGraphics: full\nY: 3\n", "Master: 1\nGraphics: low\nX: 2\nY: 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ScratchFolder folder;
        const std::string path = folder.Write("config.ini", c.before);
        MemoryLiveSettings live;
        live.master = 0.9f; // an unsaved preview must not reach the file
        ASSERT_TRUE(SaveSettingLine(path, "Graphics", "low", live));
        EXPECT_EQ(ReadText(path), c.after);
    }

    ScratchFolder folder;
    const std::string path = folder.Path("config.ini");
    MemoryLiveSettings live;
    // The text captured here is thrown away, so this part makes no claim about what is printed
    // when the file is missing.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveSettingLine(path, "Graphics", "medium", live));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(path), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\nGraphics: medium\n")
        << "a missing file is written from the live settings";
}

} // namespace
} // namespace DY
