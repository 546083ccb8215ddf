// Console hiding and the executable's folder, per operating system.
#include "engine/app/platform.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shlobj.h>
#endif

namespace VOREN {

#ifdef _WIN32
namespace {

// True when the handle leads somewhere: a console, a file or a pipe. A GUI
// program started from Explorer has none.
bool HandleLeadsSomewhere(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

std::wstring WideFileName(const std::string& name) {
    if (name.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), n);
    return wide;
}

std::string NarrowFileName(const std::wstring& name) {
    if (name.empty()) return {};
    BOOL lost = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()),
                                        nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost) return {};
    std::string narrow(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()), narrow.data(), n,
                          nullptr, &lost);
    return narrow;
}
#endif

void HideConsoleWindow() {
#ifdef _WIN32
    // The game is a GUI program, so it opens no console of its own; one it was
    // started from stays, and keeps its messages.
    DWORD processes[2];
    if (const HWND console = GetConsoleWindow(); console != nullptr && GetConsoleProcessList(processes, 2) == 1)
        ShowWindow(console, SW_HIDE);
    // Started without anywhere to print (from Explorer), the messages go to
    // %LOCALAPPDATA%\Dyadra\dyadra.log, one run's worth at a time.
    if (HandleLeadsSomewhere(STD_OUTPUT_HANDLE) || HandleLeadsSomewhere(STD_ERROR_HANDLE)) return;
    PWSTR local = nullptr;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local))) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::path(local) / L"Dyadra";
        std::filesystem::create_directories(folder, error);
        const std::wstring log = (folder / L"dyadra.log").wstring();
        if (::_wfreopen(log.c_str(), L"w", stdout) != nullptr) {
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            ::_wfreopen(log.c_str(), L"a", stderr);
            std::setvbuf(stderr, nullptr, _IONBF, 0);
        }
    }
    ::CoTaskMemFree(local);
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
