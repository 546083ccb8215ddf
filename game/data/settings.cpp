// Reading, writing and applying the settings file.
#include "game/data/settings.hpp"

#include <cstdio>
#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>

#include "engine/render/file_io.hpp"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include "engine/app/platform.hpp"
#else
#include <unistd.h>
#endif

namespace DY {
namespace {

// Writes text to path + ".tmp", flushes it to the disk and only then renames
// it over path: a crash, a full disk or a folder that cannot be written at
// any point leaves the previous file as it was.
bool ReplaceFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");  // the same bytes on every system: no CRLF
    if (file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
#ifdef _WIN32
    ok = ok && ::_commit(::_fileno(file)) == 0;
#else
    ok = ok && ::fsync(::fileno(file)) == 0;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
#ifdef _WIN32
        // Windows' rename refuses a target that exists; MoveFileExW replaces
        // it in one step, and with WRITE_THROUGH returns only when the move
        // is on the disk.
        ok = ::MoveFileExW(VOREN::WideFileName(temp).c_str(), VOREN::WideFileName(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
        std::error_code error;
        std::filesystem::rename(temp, path, error);
        ok = !error;
#endif
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace

std::string FormatSettings(const SettingsSnapshot& settings)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "Master: " << settings.masterVolume << '\n'
         << "BGM: " << settings.bgmVolume << '\n'
         << "SFX: " << settings.sfxVolume << '\n'
         << "Fullscreen: " << (settings.fullscreen ? 1 : 0) << '\n'
         << FormatSettingsExtras(settings.extras);
    return text.str();
}

void ReadSettingsText(const std::string& text, DYLiveSettings& live)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());

    for (int pair = 0; pair < 3; ++pair) {
        std::string key;
        float value = 0.0f;
        if (!(in >> key >> value)) return;
        if (key == "Master:")
            live.SetMasterVolume(value);
        else if (key == "BGM:")
            live.SetBgmVolume(value);
        else if (key == "SFX:")
            live.SetSfxVolume(value);
    }

    std::string key;
    if (!(in >> key) || key != "Fullscreen:") return;
    // Read as a number: 0 or 1; anything else fails the read and is ignored.
    bool on = false;
    if (!(in >> on)) return;
    live.SetFullscreen(on);
    live.ResetCameraAspect();
}

void LoadSettings(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live)
{
    // A missing file reads as empty (and the reader says so on stderr).
    const std::string text = VOREN::ReadFileToString(path);
    if (text.empty()) {
        // The defaults of the newer settings take effect as if read.
        live.SetExtras(live.Extras());
        std::error_code error;
        const bool existed = std::filesystem::exists(path, error);
        if (SaveSettings(out, path, live))
            std::printf("%s: wrote the default settings to %s\n", existed ? "Empty settings file" : "First run",
                        path.c_str());
        return;
    }
    ReadSettingsText(text, live);
    live.SetExtras(ReadSettingsExtras(text, path));
    out = live.Snapshot();
}

bool SaveSettings(SettingsSnapshot& out, const std::string& path, const DYLiveSettings& live)
{
    out = live.Snapshot();
    return ReplaceFile(path, FormatSettings(out));
}

void ApplySettings(const SettingsSnapshot& in, DYLiveSettings& live)
{
    live.SetMasterVolume(in.masterVolume);
    live.SetBgmVolume(in.bgmVolume);
    live.SetSfxVolume(in.sfxVolume);
    live.SetFullscreen(in.fullscreen);
    live.ResetCameraAspect();
    live.SetExtras(in.extras);
}

bool SaveSettingLine(const std::string& path, const std::string& key, const std::string& value,
                     const DYLiveSettings& live)
{
    std::string text = VOREN::ReadFileToString(path);
    if (text.empty()) text = FormatSettings(live.Snapshot());
    return ReplaceFile(path, ReplaceSettingLine(text, key, value));
}

}  // namespace DY
