// Reading, writing and applying the settings file.
#include "game/data/settings.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <locale>
#include <sstream>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include "engine/app/platform.hpp"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "game/data/replace_file.hpp"

namespace DY {
namespace {

namespace fs = std::filesystem;

// A settings file is four short lines (and the few after them); anything
// larger is not one.
constexpr std::uintmax_t kMaxSettingsFileSize = 64 * 1024;

// Values are shown in a message as typed, but cut short and with control
// bytes masked, so that a garbled file cannot garble the console.
std::string Shown(const std::string& value) {
    std::string shown;
    for (char c : value.substr(0, 24)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (value.size() > 24) shown += "...";
    return shown;
}

// The whole token, in any locale: "0,8" or "0.5x" are not numbers, nor is a
// value beyond a float or one that is not finite.
bool ParseVolume(const std::string& token, float& value) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (first != last && *first == '+') ++first;
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The file's four designed keys: three word/value pairs in any order
// (unknown words consume their value), then "Fullscreen:" and 0 or 1. A
// value that is not wholly a number leaves its setting as it was, with a line
// naming the file and the key; reading goes on with the next pair.
void ReadDesignedSettings(std::istream& in, DYLiveSettings& live, const std::string& name) {
    for (int pair = 0; pair < 3; ++pair) {
        std::string key, token;
        if (!(in >> key >> token)) return;
        void (DYLiveSettings::*set)(float) = nullptr;
        float (DYLiveSettings::*get)() const = nullptr;
        if (key == "Master:") {
            set = &DYLiveSettings::SetMasterVolume;
            get = &DYLiveSettings::MasterVolume;
        } else if (key == "BGM:") {
            set = &DYLiveSettings::SetBgmVolume;
            get = &DYLiveSettings::BgmVolume;
        } else if (key == "SFX:") {
            set = &DYLiveSettings::SetSfxVolume;
            get = &DYLiveSettings::SfxVolume;
        } else {
            continue;
        }
        float value = 0.0f;
        if (ParseVolume(token, value)) {
            (live.*set)(value);
        } else {
            std::cerr << "Settings file " << name << ": " << key << " \"" << Shown(token)
                      << "\" is not a number (write it like 0.5); keeping " << (live.*get)() << '\n';
        }
    }

    std::string key, token;
    if (!(in >> key) || key != "Fullscreen:") return;
    if (!(in >> token)) return;
    if (token != "0" && token != "1") {
        std::cerr << "Settings file " << name << ": Fullscreen: \"" << Shown(token) << "\" is neither 0 nor 1; keeping "
                  << (live.Fullscreen() ? 1 : 0) << '\n';
        return;
    }
    live.SetFullscreen(token == "1");
    live.ResetCameraAspect();
}

// A saved file can be a link the player made to a file elsewhere: the save
// goes to the file it points at and the link stays.
fs::path LinkTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

bool IsReadOnly(const std::string& path) {
#ifdef _WIN32
    std::error_code error;
    return (fs::status(path, error).permissions() & fs::perms::owner_write) == fs::perms::none;
#else
    // access() alone says yes to root for a file nobody may write; the
    // player's "read-only" is the file's own mode.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
#endif
}

} // namespace

SettingsFileText ReadSettingsFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return {SettingsFileText::State::Missing, {}, {}};
    if (error) return {SettingsFileText::State::Refused, {}, "cannot be looked at (" + error.message() + ")"};
    // A pipe would block the start for good and a device such as /dev/zero
    // never ends; neither is opened.
    if (status.type() != fs::file_type::regular)
        return {SettingsFileText::State::Refused, {}, "is not a plain file (a folder, device or pipe)"};
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxSettingsFileSize)
        return {SettingsFileText::State::Refused, {}, "is larger than a settings file can be (64 KiB)"};

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {SettingsFileText::State::Refused, {}, std::string("cannot be read (") + std::strerror(errno) + ")"};
    std::string text(kMaxSettingsFileSize + 1, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed)
        return {SettingsFileText::State::Refused, {}, std::string("cannot be read (") + std::strerror(readError) + ")"};
    if (read > kMaxSettingsFileSize)
        return {SettingsFileText::State::Refused, {}, "is larger than a settings file can be (64 KiB)"};
    text.resize(read);
    if (text.empty()) return {SettingsFileText::State::Empty, {}, {}};
    return {SettingsFileText::State::Read, std::move(text), {}};
}

std::string WriteSettingsFile(const std::string& path, const std::string& text) {
    const std::string target = LinkTarget(path).string();
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (status.type() != fs::file_type::not_found) {
        if (status.type() != fs::file_type::regular) return "is not a plain file (a folder, device or pipe)";
        // The player made it read-only: it stays as it is, and no copy is
        // written anywhere else behind their back.
        if (IsReadOnly(target)) return "is read-only";
    }
    return ReplaceFileWhole(target, text);
}

std::string FormatSettings(const SettingsSnapshot& settings) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "Master: " << settings.masterVolume << '\n'
         << "BGM: " << settings.bgmVolume << '\n'
         << "SFX: " << settings.sfxVolume << '\n'
         << "Fullscreen: " << (settings.fullscreen ? 1 : 0) << '\n'
         << FormatSettingsExtras(settings.extras);
    return text.str();
}

void ReadSettingsText(const std::string& text, DYLiveSettings& live, const std::string& name) {
    // Editors on Windows may begin a UTF-8 file with a byte-order mark; it
    // would otherwise be read as part of the first key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t skip = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    std::istringstream in(text.substr(skip));
    in.imbue(std::locale::classic());
    ReadDesignedSettings(in, live, name);
}

void LoadSettings(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live) {
    const SettingsFileText file = ReadSettingsFile(path);
    switch (file.state) {
    case SettingsFileText::State::Missing:
    case SettingsFileText::State::Empty:
        // Nothing of the player's to lose: the live values (the defaults at
        // start-up) become the file, and the defaults of the newer settings
        // take effect as if read.
        if (file.state == SettingsFileText::State::Missing)
            std::cerr << "File was not successfully read: " << path << '\n';
        live.SetExtras(live.Extras());
        if (SaveSettings(out, path, live))
            std::printf("%s: wrote the default settings to %s\n",
                        file.state == SettingsFileText::State::Empty ? "Empty settings file" : "First run",
                        path.c_str());
        return;
    case SettingsFileText::State::Refused:
        // Never written over: it may hold the player's settings, only not
        // for us (a root-owned file left by a run under sudo).
        std::cerr << "Settings file " << path << ' ' << file.problem
                  << "; the game runs on the defaults and leaves the file as it is\n";
        live.SetExtras(live.Extras());
        out = live.Snapshot();
        return;
    case SettingsFileText::State::Read:
        ReadSettingsText(file.text, live, path);
        live.SetExtras(ReadSettingsExtras(file.text, path));
        out = live.Snapshot();
        return;
    }
}

bool SaveSettings(SettingsSnapshot& out, const std::string& path, const DYLiveSettings& live) {
    out = live.Snapshot();
    const std::string problem = WriteSettingsFile(path, FormatSettings(out));
    if (problem.empty()) return true;
    std::cout << "Settings not saved: " << path << ' ' << problem << std::endl;
    return false;
}

void ApplySettings(const SettingsSnapshot& in, DYLiveSettings& live) {
    live.SetMasterVolume(in.masterVolume);
    live.SetBgmVolume(in.bgmVolume);
    live.SetSfxVolume(in.sfxVolume);
    live.SetFullscreen(in.fullscreen);
    live.ResetCameraAspect();
    live.SetExtras(in.extras);
}

bool SaveSettingLine(const std::string& path, const std::string& key, const std::string& value,
                     const DYLiveSettings& live) {
    const SettingsFileText file = ReadSettingsFile(path);
    std::string problem = file.problem;
    if (file.state != SettingsFileText::State::Refused) {
        const std::string text =
            file.state == SettingsFileText::State::Read ? file.text : FormatSettings(live.Snapshot());
        problem = WriteSettingsFile(path, ReplaceSettingLine(text, key, value));
    }
    if (problem.empty()) return true;
    std::cout << "Settings not saved: " << path << ' ' << problem << std::endl;
    return false;
}

} // namespace DY
