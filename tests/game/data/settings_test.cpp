// The settings file: first run, the token reader, the written format, Apply,
// and that a failed write never costs the player the settings they had.
#include "game/data/settings.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"

namespace DY {
namespace {

using test::ReadText;
using test::ScratchFolder;

// Stands in for the audio system, the window and the camera, and records
// what was asked of them in order.
class RecordingLiveSettings : public DYLiveSettings {
public:
    SettingsSnapshot state; // starts at the game's start-up values
    // The setters and the camera reset append here; the getters leave no trace. A test can
    // therefore compare the whole list, or take an empty one as proof that nothing live was
    // touched.
    std::vector<std::string> calls;

    float MasterVolume() const override { return state.masterVolume; }
    float BgmVolume() const override { return state.bgmVolume; }
    float SfxVolume() const override { return state.sfxVolume; }
    bool Fullscreen() const override { return state.fullscreen; }
    // The value is stored as well as recorded, so a later read through MasterVolume returns it, as
    // the real audio system would. Load followed by Save on the same object depends on that.
    void SetMasterVolume(float v) override {
        state.masterVolume = v;
        calls.push_back("master");
    }
    void SetBgmVolume(float v) override {
        state.bgmVolume = v;
        calls.push_back("bgm");
    }
    void SetSfxVolume(float v) override {
        state.sfxVolume = v;
        calls.push_back("sfx");
    }
    void SetFullscreen(bool on) override {
        // The comparison must come before the assignment below, or no switch would ever be seen.
        // Asking for the mode already in force leaves no entry: live true and applied true records
        // nothing here, live false and applied true records "fullscreen on".
        if (on != state.fullscreen) calls.push_back(on ? "fullscreen on" : "fullscreen off");
        state.fullscreen = on;
    }
    void ResetCameraAspect() override { calls.push_back("aspect"); }
};

// Compared byte for byte with what a first run writes, and also fed to the reader as a case. The
// flag is written as 0 or 1, and a volume of 0.5 carries no trailing zeros.
const char* const kDefaultFile = "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n";

// Runs body in a child process that has given up root (root reads and writes
// anything), with standard error and output going to errPath. Returns the
// child's exit status, or -1 when it could not drop root.
int RunAsOrdinaryUser(const std::string& errPath, const std::function<int()>& body) {
    // Dropping root cannot be undone, so it happens in a child and the test process keeps its
    // rights. The child works on a copy of memory: what body changes in captured objects is lost
    // to the parent, and just the exit status and the files come back.
    const pid_t child = ::fork();
    if (child == -1) return -1;
    // The child leaves through _exit on each path, so it never returns into the test that called
    // this function and does not run the exit handlers inherited from the parent.
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. When the
        // tests already run as an ordinary user, the short circuit skips both calls.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        // The file is opened after root is gone, so its folder must be writable for the ordinary
        // user. The second open uses "a" because "w" would truncate the file once more.
        if (!errPath.empty() && (std::freopen(errPath.c_str(), "w", stderr) == nullptr ||
                                 std::freopen(errPath.c_str(), "a", stdout) == nullptr))
            ::_exit(101);
        ::_exit(body());
    }
    int status = 0;
    // A child killed by a signal has no exit status; it is reported as -1, like a failed fork.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    // Statuses from 100 up belong to the set-up steps above, so body must return less than that: 1
    // comes back as 1, while 101 comes back as -1.
    return WEXITSTATUS(status) >= 100 ? -1 : WEXITSTATUS(status);
}

// A missing file and an empty one must end the same way, with the defaults on disk and in the
// snapshot. They differ in the wording of the note and in the extra error line for the missing
// file.
TEST(SettingsFile, FirstRunWritesTheFourDefaultLinesAndSaysSo) {
    for (bool fileExistsButEmpty : {false, true}) {
        SCOPED_TRACE(fileExistsButEmpty ? "empty file" : "no file");
        ScratchFolder folder;
        const std::string path = folder.Path("config.ini");
        if (fileExistsButEmpty) folder.Write("config.ini", "");
        RecordingLiveSettings live;
        // Deliberately unlike the defaults in all four values, so the comparison with
        // SettingsSnapshot{} below fails if LoadSettings leaves out untouched.
        SettingsSnapshot out{0.0f, 0.0f, 0.0f, true};

        // Both captures must be running before the load. The streams are kept apart because the
        // failed read is reported on standard error and the note about the written defaults on
        // standard output.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        LoadSettings(out, path, live);
        const std::string said = testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(errors, fileExistsButEmpty ? "" : "File was not successfully read: " + path + "\n");
        EXPECT_EQ(said, (fileExistsButEmpty ? "Empty settings file" : "First run") +
                            std::string(": wrote the default settings to ") + path + "\n");
        EXPECT_EQ(ReadText(path), kDefaultFile);
        EXPECT_EQ(out, SettingsSnapshot{});
        // The live objects already hold the start-up values, so a first run has nothing to set,
        // not even the camera aspect.
        EXPECT_TRUE(live.calls.empty());
        // The text is written under this name first; a leftover would mean the new file was never
        // moved into place.
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

// One file text and what loading it must lead to. It stays an aggregate so that the cases can be
// brace-initialised, and said comes last with a default so that cases without a message can omit
// it.
struct ReadCase {
    const char* name;
    const char* text;
    SettingsSnapshot expected; // live state afterwards; start-up values before
    // Kept apart from expected.fullscreen because the two can differ: "Fullscreen: 0" is applied
    // although the mode stays false, while "Fullscreen: 2" is not applied at all.
    bool fullscreenKeyApplied; // SetFullscreen and the camera aspect were called
    const char* said = "";     // the one line on standard error, after the file's name; "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsReader : public testing::TestWithParam<ReadCase> {};

// Loads one text into fresh live settings, then checks the message, the live state, the snapshot,
// the camera reset and the untouched file. Every case must satisfy all five.
TEST_P(SettingsReader, AppliesWhatTheFileSays) {
    const ReadCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", c.text);
    RecordingLiveSettings live;
    SettingsSnapshot out;

    testing::internal::CaptureStderr();
    LoadSettings(out, path, live);
    const std::string errors = testing::internal::GetCapturedStderr();

    // An empty said demands silence on standard error, not merely the absence of a certain
    // message.
    if (c.said[0] == '\0') {
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_EQ(errors, "Settings file " + path + ": " + c.said + "\n");
    }
    EXPECT_EQ(live.state, c.expected);
    EXPECT_EQ(out, c.expected) << "the snapshot carries the live values";
    // The camera reset is the sign that the Fullscreen line was applied, since SetFullscreen
    // records nothing when the mode stays the same. It must be the last call, and the emptiness
    // test guards back() for files that set nothing.
    const bool aspectReset = !live.calls.empty() && live.calls.back() == "aspect";
    EXPECT_EQ(aspectReset, c.fullscreenKeyApplied);
    EXPECT_EQ(ReadText(path), c.text) << "reading never rewrites a file that has content";
}

// The reader takes three key and value pairs in any order, then the Fullscreen pair. In
// UnknownWordConsumesItsValue, "Volume: 0.9" uses up one of the three, Master becomes 0.8 and BGM
// 0.7, and SFX stays at 0.5. In RepeatedKeySetsAgain the three Master pairs fill all the places
// and the last one, 0.3, stands. The value 1e39 is refused because it exceeds the largest float,
// about 3.4e38. Case names become test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReader,
    testing::Values(
        ReadCase{"DefaultFile", kDefaultFile, {0.5f, 0.5f, 0.5f, false}, true},
        ReadCase{"ReorderedOnOneLine", "SFX: 0.2 BGM: 0.7 Master: 1 Fullscreen: 1", {1.0f, 0.7f, 0.2f, true}, true},
        ReadCase{"CarriageReturnsAndTabs",
                 "Master:\t0.25\r\nBGM: 0.75\r\nSFX:  0\r\nFullscreen: 1\r\n",
                 {0.25f, 0.75f, 0.0f, true},
                 true},
        // Exactly three pairs are read before "Fullscreen:" is looked for.
        ReadCase{"FourPairsLeaveTheWindowAlone",
                 "Master: 0.1\nBGM: 0.2\nSFX: 0.3\nSFX: 0.4\nFullscreen: 1\n",
                 {0.1f, 0.2f, 0.3f, false},
                 false},
        ReadCase{"LowerCaseFullscreenKey",
                 "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nfullscreen: 1\n",
                 {0.5f, 0.5f, 0.5f, false},
                 false},
        ReadCase{
            "LowerCaseVolumeKey", "master: 0.9\nBGM: 0.4\nSFX: 0.3\nFullscreen: 1\n", {0.5f, 0.4f, 0.3f, true}, true},
        ReadCase{"KeyWithoutColon", "Master 0.9\nBGM: 0.4\nSFX: 0.3\nFullscreen: 1\n", {0.5f, 0.4f, 0.3f, true}, true},
        ReadCase{"UnknownWordConsumesItsValue",
                 "Volume: 0.9 Master: 0.8 BGM: 0.7 Fullscreen: 1",
                 {0.8f, 0.7f, 0.5f, true},
                 true},
        ReadCase{"RepeatedKeySetsAgain",
                 "Master: 0.1 Master: 0.2 Master: 0.3 Fullscreen: 1",
                 {0.3f, 0.5f, 0.5f, true},
                 true},
        // A value that is not wholly a number keeps that setting and says so;
        // the keys after it are still read.
        ReadCase{"NonNumberKeepsThatSetting",
                 "Master: 0.9\nBGM: loud\nSFX: 0.3\nFullscreen: 1\n",
                 {0.9f, 0.5f, 0.3f, true},
                 true,
                 "BGM: \"loud\" is not a number (write it like 0.5); keeping 0.5"},
        // Typed with a decimal comma, it read as 0 and muted the game.
        ReadCase{"DecimalCommaIsNotANumber",
                 "Master: 0,8\nBGM: 0.4\nSFX: 0.3\nFullscreen: 0\n",
                 {0.5f, 0.4f, 0.3f, false},
                 true,
                 "Master: \"0,8\" is not a number (write it like 0.5); keeping 0.5"},
        ReadCase{"NumberWithTextAfterIt",
                 "Master: 0.7\nBGM: 0.4\nSFX: 0.3dB\nFullscreen: 0\n",
                 {0.7f, 0.4f, 0.5f, false},
                 true,
                 "SFX: \"0.3dB\" is not a number (write it like 0.5); keeping 0.5"},
        ReadCase{"NotFiniteIsNotANumber",
                 "Master: nan\nBGM: 0.4\nSFX: 0.3\nFullscreen: 0\n",
                 {0.5f, 0.4f, 0.3f, false},
                 true,
                 "Master: \"nan\" is not a number (write it like 0.5); keeping 0.5"},
        ReadCase{"OverflowingVolumeKeepsThatSetting",
                 "Master: 1e39\nBGM: 0.8\nSFX: 0.3\nFullscreen: 1\n",
                 {0.5f, 0.8f, 0.3f, true},
                 true,
                 "Master: \"1e39\" is not a number (write it like 0.5); keeping 0.5"},
        ReadCase{"ControlBytesAreMaskedInTheMessage",
                 "Master: \x1b[2J\nBGM: 0.8\nSFX: 0.3\nFullscreen: 0\n",
                 {0.5f, 0.8f, 0.3f, false},
                 true,
                 "Master: \"?[2J\" is not a number (write it like 0.5); keeping 0.5"},
        ReadCase{"NonNumberFullscreenValue",
                 "Master: 0.9\nBGM: 0.8\nSFX: 0.3\nFullscreen: yes\n",
                 {0.9f, 0.8f, 0.3f, false},
                 false,
                 "Fullscreen: \"yes\" is neither 0 nor 1; keeping 0"},
        ReadCase{"FullscreenOtherThanZeroOrOne",
                 "Master: 0.9\nBGM: 0.8\nSFX: 0.3\nFullscreen: 2\n",
                 {0.9f, 0.8f, 0.3f, false},
                 false,
                 "Fullscreen: \"2\" is neither 0 nor 1; keeping 0"},
        // Saved by an editor that marks UTF-8: the first key is still read.
        ReadCase{"ByteOrderMarkIsSkipped",
                 "\xEF\xBB\xBFMaster: 0.9\nBGM: 0.8\nSFX: 0.3\nFullscreen: 1\n",
                 {0.9f, 0.8f, 0.3f, true},
                 true},
        ReadCase{"VolumesAreNotClamped",
                 "Master: 2.5\nBGM: -1\nSFX: 0.3\nFullscreen: 0\n",
                 {2.5f, -1.0f, 0.3f, false},
                 true},
        ReadCase{"TruncatedFile", "Master: 0.2\nBGM:", {0.2f, 0.5f, 0.5f, false}, false},
        ReadCase{"OnlyWhitespace", " \n\t\n", {0.5f, 0.5f, 0.5f, false}, false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Files that are there but are not the player's settings to read: none
// blocks or grows, none is written over, the game runs on the defaults.
TEST(SettingsFile, AFileThatCannotBeUsedIsLeftAloneWithOneLine) {
    // Valid settings that differ from the defaults, so that size is the sole reason to refuse the
    // oversized file. Its 44 bytes plus 65536 spaces put that file just over the limit, and
    // reading it after all would show in out.
    const std::string saved = "Master: 0.8\nBGM: 0.3\nSFX: 0.6\nFullscreen: 1\n";
    // Here make puts the odd object at the path and problem is the middle of the expected message,
    // between the file's name and the common ending.
    const struct {
        const char* what;
        std::function<void(const ScratchFolder&, const std::string&)> make;
        const char* problem;
    } cases[] = {
        // A FIFO blocked the start for good.
        {"FIFO", [](const ScratchFolder&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "is not a plain file (a folder, device or pipe)"},
        // A link to /dev/zero grew until the allocation failed.
        {"link to /dev/zero",
         [](const ScratchFolder&, const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "is not a plain file (a folder, device or pipe)"},
        {"folder", [](const ScratchFolder&, const std::string& path) { std::filesystem::create_directory(path); },
         "is not a plain file (a folder, device or pipe)"},
        {"larger than 64 KiB",
         [&saved](const ScratchFolder& folder,
                  const std::string&) { folder.Write("config.ini", saved + std::string(64 * 1024, ' ')); },
         "is larger than a settings file can be (64 KiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.Path("config.ini");
        c.make(folder, path);
        // symlink_status looks at the link itself and does not follow it. A link replaced by a
        // plain file would therefore show as a changed type in the comparison after the load.
        const auto typeBefore = std::filesystem::symlink_status(path).type();
        RecordingLiveSettings live;
        // Starts away from the defaults, so the test can tell that the refusal path fills the
        // snapshot too.
        SettingsSnapshot out{0.0f, 0.0f, 0.0f, true};

        testing::internal::CaptureStderr();
        LoadSettings(out, path, live);
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(errors, "Settings file " + path + " " + c.problem +
                              "; the game runs on the defaults and leaves the file as it is\n");
        EXPECT_EQ(out, SettingsSnapshot{});
        // Falling back to the defaults means leaving the live objects at their start-up values,
        // not setting them again.
        EXPECT_TRUE(live.calls.empty());
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST(SettingsFile, AnUnreadableFileIsNotWrittenOver) {
    // What a run under sudo leaves behind: root's file, only root may read it.
    ScratchFolder folder;
    // The child must be able to create errors.txt here after giving up root. It also means the
    // folder's permissions would not stop a replacement of the settings file, so its survival has
    // to come from the loader.
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0777), 0);
    const std::string saved = "Master: 0.8\nBGM: 0.3\nSFX: 0.6\nFullscreen: 1\n";
    const std::string path = folder.Write("config.ini", saved);
    // The owner may read and write, everyone else neither, so the open fails with "Permission
    // denied" once root is dropped.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const std::string errPath = folder.Path("errors.txt");

    // The live settings and the snapshot are created and judged inside the child, because its
    // memory is not visible to the parent. The verdict travels as the exit status, 0 for good and
    // 1 for bad, and the message through errPath.
    const int status = RunAsOrdinaryUser(errPath, [&path] {
        RecordingLiveSettings live;
        SettingsSnapshot out{0.0f, 0.0f, 0.0f, true};
        LoadSettings(out, path, live);
        return out == SettingsSnapshot{} && live.calls.empty() ? 0 : 1;
    });
    // Stops here when the child could not be set up, since the checks below would then blame the
    // loader for it.
    ASSERT_NE(status, -1) << "could not drop root to make the file unreadable";
    EXPECT_EQ(status, 0) << "the game does not run on the defaults";
    EXPECT_EQ(ReadText(errPath), "Settings file " + path +
                                     " cannot be read (Permission denied); the game runs on the defaults and "
                                     "leaves the file as it is\n");
    EXPECT_EQ(ReadText(path), saved);
}

TEST(SettingsFile, ALinkIsReadAndWrittenThroughToItsTarget) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("dotfiles"));
    const std::string target = folder.Write("dotfiles/dyadra.ini", "Master: 0.8\nBGM: 0.3\nSFX: 0.6\nFullscreen: 0\n");
    const std::string path = folder.Path("config.ini");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory, so the save has to find dotfiles/ next to config.ini.
    std::filesystem::create_symlink("dotfiles/dyadra.ini", path);

    RecordingLiveSettings live;
    SettingsSnapshot out;
    LoadSettings(out, path, live);
    EXPECT_EQ(out, (SettingsSnapshot{0.8f, 0.3f, 0.6f, false}));

    // One value is changed in the live state and none in out. The file below must show 0.25 beside
    // the loaded 0.3 and 0.6, which proves that the save takes its values from live.
    live.state.masterVolume = 0.25f;
    ASSERT_TRUE(SaveSettings(out, path, live));
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link was replaced by a plain file";
    EXPECT_EQ(ReadText(target), "Master: 0.25\nBGM: 0.3\nSFX: 0.6\nFullscreen: 0\n");
    // With a link, the temporary file belongs beside the target, so that is where a leftover would
    // lie.
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

    // A link to a file not made yet: the first run's defaults go to its target.
    const std::string dangling = folder.Path("fresh.ini");
    // create_symlink does not need its target to exist; this one points to a name that the load
    // itself has to create.
    std::filesystem::create_symlink("dotfiles/fresh-target.ini", dangling);
    RecordingLiveSettings fresh;
    // Captured just to keep the expected complaint about the missing file out of the test output;
    // its text is checked in the first-run test.
    testing::internal::CaptureStderr();
    LoadSettings(out, dangling, fresh);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadText(folder.Path("dotfiles/fresh-target.ini")), kDefaultFile);
}

TEST(SettingsFile, FormatUsesTheStreamDefaultNotation) {
    EXPECT_EQ(FormatSettings({0.5f, 1.0f, 0.0f, true}), "Master: 0.5\nBGM: 1\nSFX: 0\nFullscreen: 1\n");
    // Default stream notation keeps six significant digits, so 0.123456789 becomes 0.123457. It
    // changes to an exponent below 0.0001: that value itself stays as it is, while 0.00001 is
    // written as 1e-05.
    EXPECT_EQ(FormatSettings({0.123456789f, 0.0001f, 0.00001f, false}),
              "Master: 0.123457\nBGM: 0.0001\nSFX: 1e-05\nFullscreen: 0\n");
}

TEST(SettingsFile, SaveWritesTheLiveValuesThatLoadReadsBack) {
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", kDefaultFile);
    RecordingLiveSettings before;
    // All four values differ from the default file already on disk, so a save that did nothing
    // could not pass.
    before.state = {0.25f, 1.0f, 0.0f, true};
    SettingsSnapshot saved;

    // Set to something other than the usual mode of a new file, so that permissions not carried
    // over from the old file would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(SaveSettings(saved, path, before));
    // A successful save also brings the caller's snapshot up to date with the live values.
    EXPECT_EQ(saved, before.state);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that st_mode holds besides the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the new file keeps the old one's permissions";
    EXPECT_EQ(ReadText(path), "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    RecordingLiveSettings after;
    SettingsSnapshot loaded;
    LoadSettings(loaded, path, after);
    // Exact equality is fair here because 0.25, 1 and 0 survive the six-digit text without
    // rounding.
    EXPECT_EQ(after.state, before.state);
}

// Covers the four combinations of current and wanted mode. The volumes go first, a mode switch is
// recorded only where the two differ, and the aspect comes last in all of them.
TEST(SettingsFile, ApplySetsEverythingAndAlwaysResetsTheAspect) {
    struct Case {
        bool liveFullscreen, applied;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, false, {"master", "bgm", "sfx", "aspect"}},
        {true, true, {"master", "bgm", "sfx", "aspect"}},
        {false, true, {"master", "bgm", "sfx", "fullscreen on", "aspect"}},
        {true, false, {"master", "bgm", "sfx", "fullscreen off", "aspect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "live " << c.liveFullscreen << ", applied " << c.applied);
        RecordingLiveSettings live;
        // Set directly on the state rather than through SetFullscreen, which would add an entry to
        // calls and spoil the comparison.
        live.state.fullscreen = c.liveFullscreen;
        const SettingsSnapshot in{0.1f, 0.2f, 0.3f, c.applied};

        ApplySettings(in, live);

        EXPECT_EQ(live.state, in);
        EXPECT_EQ(live.calls, c.calls) << "the aspect is taken after the mode switch";
    }
}

// A save that cannot finish must leave the old file as it was.
class FailedSave : public testing::Test {
protected:
    // The order of these members matters: they are initialised from top to bottom, and path is
    // made from both folder and oldText.
    ScratchFolder folder;
    const std::string oldText = "Master: 0.1\nBGM: 0.2\nSFX: 0.3\nFullscreen: 1\n";
    std::string path = folder.Write("config.ini", oldText);
    RecordingLiveSettings live; // differs from the file
};

TEST_F(FailedSave, ReadOnlyFileIsLeftAsThePlayerMadeIt) {
    // The folder is writable, so a rename would replace the file regardless.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    SettingsSnapshot out;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveSettings(out, path, live));
    // The refusal names its reason, so the player learns that the file's own permission stopped
    // the save and not a full disk.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Settings not saved: " + path + " is read-only\n");
    EXPECT_EQ(ReadText(path), oldText);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The permissions must survive too; making the file writable in order to save would break the
    // player's choice.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(FailedSave, FolderThatCannotBeWritten) {
    // Without write permission on the folder no new entry can be created in it, so the temporary
    // file cannot come into being.
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0555), 0);
    // Root writes anywhere, so the save runs in a child that gives up root.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Status 2 is kept for a failed drop of root. A refused save ends with 0 and a save that
        // claims success with 1, so 0 is the outcome wanted below.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        SettingsSnapshot out;
        ::_exit(SaveSettings(out, path, live) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that crashed has no exit status to judge, so the test stops before reading one.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not drop root to test an unwritable folder";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    // Checked in the parent, which sees the same files as the child although it shares no memory
    // with it.
    EXPECT_EQ(ReadText(path), oldText);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FailedSave, DiskFullDuringTheWrite) {
    // The temporary file lands on /dev/full, where every write fails with ENOSPC.
    std::filesystem::create_symlink("/dev/full", path + ".tmp");
    SettingsSnapshot out;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveSettings(out, path, live));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Settings not saved: " + path + " it could not be written (No space left on device)\n");
    EXPECT_EQ(ReadText(path), oldText);
    // Had the temporary name been moved over the settings despite the failed write, path would now
    // be the link to /dev/full. symlink_status reports the link itself and would reveal that.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::regular);
}

TEST_F(FailedSave, TargetIsAFolder) {
    const std::string folderPath = folder.Path("sub");
    // The inner folder makes the target non-empty, and its survival shows that the save did not
    // clear the way for its own file.
    std::filesystem::create_directories(folderPath + "/keep");
    SettingsSnapshot out;

    EXPECT_FALSE(SaveSettings(out, folderPath, live));
    EXPECT_TRUE(std::filesystem::is_directory(folderPath + "/keep"));
    // The failure comes from the target, yet the temporary file must be cleaned up as well.
    EXPECT_FALSE(std::filesystem::exists(folderPath + ".tmp"));
}

} // namespace
} // namespace DY
