// The Windows code paths that touch files and folders: the executable's
// folder found through GetModuleFileNameW (also under a name outside ASCII),
// the settings save that replaces config.ini in one step and keeps it when it
// cannot, and the per-user folder the settings move to when the game's folder
// cannot be written.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "engine/app/platform.hpp"
#include "game/data/settings.hpp"
#include "game/data/settings_location.hpp"

namespace DY {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ScratchFolder;

class FixedLiveSettings : public DYLiveSettings {
public:
    SettingsSnapshot state;
    float MasterVolume() const override { return state.masterVolume; }
    float BgmVolume() const override { return state.bgmVolume; }
    float SfxVolume() const override { return state.sfxVolume; }
    bool Fullscreen() const override { return state.fullscreen; }
    void SetMasterVolume(float v) override { state.masterVolume = v; }
    void SetBgmVolume(float v) override { state.bgmVolume = v; }
    void SetSfxVolume(float v) override { state.sfxVolume = v; }
    void SetFullscreen(bool on) override { state.fullscreen = on; }
    void ResetCameraAspect() override {}
};

// For messages: a wide name as UTF-8.
std::string Utf8(const std::wstring& wide) {
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring ReadWide(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

// Starts a copy of this test program in `folder` from another working
// directory and returns the folder it found itself in.
std::wstring FolderFoundBy(const fs::path& folder, const fs::path& scratch) {
    wchar_t self[MAX_PATH * 4];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
    if (n == 0 || n >= std::size(self)) return L"(GetModuleFileNameW failed)";
    fs::create_directories(folder);
    const fs::path copy = folder / L"dyadra_windows_tests.exe";
    fs::copy_file(self, copy, fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(fs::path(self).parent_path())) // the DLLs it imports
        if (entry.path().extension() == L".dll") fs::copy_file(entry.path(), folder / entry.path().filename());
    const fs::path report = scratch / L"report.txt";

    std::wstring command = L"\"" + copy.wstring() + L"\" --report-folder \"" + report.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::wstring elsewhere = scratch.wstring();
    if (!::CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, elsewhere.c_str(),
                          &startup, &process))
        return L"(CreateProcessW failed)";
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (code != 0) return L"(the copy exited with " + std::to_wstring(code) + L")";
    return ReadWide(report);
}

TEST(ExecutableFolder, IsFoundWhereverTheGameWasUnpacked) {
    for (const wchar_t* name : {L"Dyadra", L"Spiele\\Dyadra \u2606", L"Jeux\\\u00c9t\u00e9 \u65e5\u672c"}) {
        SCOPED_TRACE(Utf8(name));
        ScratchFolder scratch;
        const fs::path folder = scratch.Root() / name;

        const std::wstring found = FolderFoundBy(folder, scratch.Root());

        std::error_code error;
        EXPECT_TRUE(fs::equivalent(found, folder, error)) << Utf8(found);
    }
}

const std::string kOldFile = "Master: 0.1\nBGM: 0.2\nSFX: 0.3\nFullscreen: 1\n";

TEST(SettingsSave, ReplacesTheFileThatIsThere) {
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", kOldFile);
    FixedLiveSettings live;
    SettingsSnapshot out;

    for (const float volume : {0.25f, 0.75f}) {
        live.state = {volume, 0.5f, 0.5f, false};
        ASSERT_TRUE(SaveSettings(out, path, live)) << "the save over an existing file failed";
        EXPECT_EQ(ReadText(path), FormatSettings(live.state));
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Each way the replacement can be refused leaves the old file whole, and the
// save says it failed. (A read-only config.ini is not among them: Windows
// refuses to replace it, Wine replaces it.)
TEST(SettingsSave, KeepsTheOldFileWhenItCannotReplaceIt) {
    struct Case {
        const char* what;
        void (*block)(const std::string& path, HANDLE& held);
    };
    const Case cases[] =
        {
            {"config.ini is held open by another program",
             [](const std::string& path, HANDLE& held) {
        held = ::CreateFileW(VOREN::WideFileName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
             }},
            {"the temporary file's name is a folder",
             [](const std::string& path, HANDLE&) { fs::create_directories(path + ".tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.Write("config.ini", kOldFile);
        HANDLE held = INVALID_HANDLE_VALUE;
        c.block(path, held);
        FixedLiveSettings live;
        live.state = {0.9f, 0.9f, 0.9f, false};
        SettingsSnapshot out;

        EXPECT_FALSE(SaveSettings(out, path, live));

        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        EXPECT_EQ(ReadText(path), kOldFile);
        EXPECT_FALSE(fs::is_regular_file(path + ".tmp")) << "the temporary file was left behind";
    }
}

TEST(SettingsLocation, UserFolderIsDyadraInTheRoamingAppData) {
    PWSTR appData = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData)));
    const fs::path expected = fs::path(appData) / L"Dyadra";
    ::CoTaskMemFree(appData);

    EXPECT_EQ(fs::path(VOREN::WideFileName(UserSettingsFolder())), expected);
}

TEST(SettingsLocation, WritableGameFolderKeepsItsOwnFile) {
    ScratchFolder folder;
    const std::string game = folder.Path("game");
    const std::string user = folder.Path("user");
    fs::create_directories(game);

    EXPECT_EQ(fs::path(SettingsFileLocation(game, user)), fs::path(game) / "config.ini");
    EXPECT_FALSE(fs::exists(user));
    EXPECT_TRUE(fs::is_empty(game)) << "the write probe was left behind";
}

// A folder this process cannot write: Wine run by an ordinary user honours
// the owner's missing write bit that scripts/windows-test sets on
// DYADRA_READ_ONLY_FOLDER. Where that does not hold the case is skipped.
TEST(SettingsLocation, ReadOnlyGameFolderMovesTheSettingsToTheUserFolder) {
    const char* readOnly = std::getenv("DYADRA_READ_ONLY_FOLDER");
    if (readOnly == nullptr) GTEST_SKIP() << "DYADRA_READ_ONLY_FOLDER names no read-only folder";
    const std::string game = readOnly;
    {
        std::ofstream probe(fs::path(game) / "probe");
        if (probe) {
            fs::remove(fs::path(game) / "probe");
            GTEST_SKIP() << game << " can be written by this user";
        }
    }
    ScratchFolder folder;
    const std::string user = folder.Path("AppData\\Dyadra");

    const std::string location = SettingsFileLocation(game, user);

    EXPECT_EQ(fs::path(location), fs::path(user) / "config.ini");
    EXPECT_EQ(ReadText(location), ReadText(game + "\\config.ini")) << "seeded from the shipped file";
    FixedLiveSettings live;
    live.state = {0.3f, 0.4f, 0.6f, true};
    SettingsSnapshot out;
    EXPECT_TRUE(SaveSettings(out, location, live));
    EXPECT_EQ(ReadText(location), FormatSettings(live.state));
}

} // namespace
} // namespace DY
