// Choosing between the game folder's settings file and the per-user copy.
#include "game/data/settings_location.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shlobj.h>

#include "engine/app/platform.hpp"
#else
#include <unistd.h>
#endif

namespace DY {
namespace {

bool FolderIsWritable(const std::string& folder) {
#ifdef _WIN32
    // Folder rights on Windows come from access lists that no attribute
    // tells: only making a file there answers. The probe is gone when closed.
    const std::wstring probe = VOREN::WideFileName(folder) + L"\\.dyadra-write-probe-" +
                               std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64());
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
#else
    return ::access(folder.c_str(), W_OK) == 0;
#endif
}

} // namespace

std::string UserSettingsFolder() {
#ifdef _WIN32
    // %APPDATA%\Dyadra, the roaming folder Windows keeps for the player.
    PWSTR appData = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
        const std::string base = VOREN::NarrowFileName(appData);
        if (!base.empty()) folder = base + "\\Dyadra";
    }
    ::CoTaskMemFree(appData);
    return folder;
#else
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return (std::filesystem::path(config) / "dyadra").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (std::filesystem::path(home) / ".config" / "dyadra").string();
    return {};
#endif
}

bool UnderSystemPrefix(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return false;
#else
    std::error_code error;
    // Through links: /usr/games/dyadra may be reached from anywhere.
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    if (error) path = std::filesystem::absolute(folder, error).lexically_normal();
    for (const char* prefix : {"/usr", "/opt"}) {
        const std::filesystem::path root(prefix);
        auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
        if (rootEnd == root.end()) return true;
    }
    return false;
#endif
}

std::string SettingsFileLocation(const std::string& resourceFolder, const std::string& userFolder) {
    const std::filesystem::path shipped = std::filesystem::path(resourceFolder) / "config.ini";
    const bool ownFolder = FolderIsWritable(resourceFolder) && !UnderSystemPrefix(resourceFolder);
    if (ownFolder || userFolder.empty()) return shipped.string();

    std::error_code error;
    const std::filesystem::path user = std::filesystem::path(userFolder) / "config.ini";
    std::filesystem::create_directories(userFolder, error);
    if (error || !FolderIsWritable(userFolder)) return shipped.string();
    if (!std::filesystem::exists(user, error) && std::filesystem::is_regular_file(shipped, error)) {
        // A failed copy leaves the defaults to be written. The copy is the
        // player's own: it must not keep a read-only mode (or Windows's
        // read-only attribute) from the installed file, or no save would
        // ever land in it.
        if (std::filesystem::copy_file(shipped, user, error))
            std::filesystem::permissions(user, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, error);
    }
    return user.string();
}

const std::string& SettingsFilePath() {
    static const std::string path = SettingsFileLocation("resources", UserSettingsFolder());
    return path;
}

} // namespace DY
