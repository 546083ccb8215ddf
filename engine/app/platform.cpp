// Console hiding and the executable's folder, per operating system.
#include "engine/app/platform.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace VOREN {

void HideConsoleWindow() {
#ifdef _WIN32
    ShowWindow(GetConsoleWindow(), SW_HIDE);
#endif
}

bool ChangeToExecutableDirectory() {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (n == 0 || n >= std::size(buffer)) {
        std::printf("Could not find the folder of the executable\n");
        return false;
    }
    const std::filesystem::path exe(std::wstring(buffer, n));
#else
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::printf("Could not find the folder of the executable: %s\n", ec.message().c_str());
        return false;
    }
#endif
    std::filesystem::current_path(exe.parent_path(), ec);
    if (ec) {
        std::printf("Could not change to the folder of the executable %s: %s\n", exe.parent_path().string().c_str(),
                    ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace VOREN
