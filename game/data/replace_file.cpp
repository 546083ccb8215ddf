// Writing a file beside its target and renaming it over it (see the header).
#include "game/data/replace_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

namespace DY {

// Writes text to path + ".tmp", flushes it to the disk and only then renames
// it over path: a crash, a full disk or a folder that cannot be written at
// any point leaves the previous file as it was. The new file keeps the old
// one's permissions. Returns what went wrong, empty when the file was replaced.
std::string ReplaceFileWhole(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb"); // the same bytes on every system: no CRLF
    if (file == nullptr) return std::string("its folder cannot be written (") + std::strerror(errno) + ")";
    std::string problem;
    const auto fail = [&problem](const char* what) {
        if (problem.empty()) problem = std::string(what) + " (" + std::strerror(errno) + ")";
    };
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) fail("it could not be written");
    if (std::fflush(file) != 0) fail("it could not be written");
#ifdef _WIN32
    if (problem.empty() && ::_commit(::_fileno(file)) != 0) fail("it could not be written");
#else
    if (problem.empty() && ::fsync(::fileno(file)) != 0) fail("it could not be written");
    struct stat old {
    }, now{};
    if (problem.empty() && ::stat(path.c_str(), &old) == 0 && ::fstat(::fileno(file), &now) == 0 &&
        S_ISREG(now.st_mode))
        ::fchmod(::fileno(file), old.st_mode & 07777);
#endif
    if (std::fclose(file) != 0) fail("it could not be written");
    if (problem.empty()) {
#ifdef _WIN32
        // Windows' rename refuses a target that exists; MoveFileExW replaces
        // it in one step, and with WRITE_THROUGH returns only when the move
        // is on the disk.
        if (::MoveFileExW(VOREN::WideFileName(temp).c_str(), VOREN::WideFileName(path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
            problem = "it could not be replaced (Windows error " + std::to_string(::GetLastError()) + ")";
#else
        std::error_code error;
        std::filesystem::rename(temp, path, error);
        if (error) problem = "it could not be replaced (" + error.message() + ")";
#endif
    }
    if (!problem.empty()) std::remove(temp.c_str());
    return problem;
}

} // namespace DY
