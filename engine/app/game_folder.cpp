// Looking for resources/ beside the executable, then in the data folder.
#include "engine/app/game_folder.hpp"

#include <cstdio>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace VOREN {
namespace {

// Picks the directory that holds the game's data and makes it the working directory.
// ChangeToGameFolder asks the system where the executable lies, turns that and the compiled-in
// folder into an ordered candidate list, and enters the first candidate that passes the resources
// test. Lookup failures travel as empty paths rather than exceptions, so an unknown executable
// place merely shortens the list.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // The call returns 0 on failure and the full buffer size when the path was cut short; a
    // truncated path would name the wrong folder, so both give an empty result.
    if (n == 0 || n >= std::size(buffer)) return {};
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#else
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
#endif
}

bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path resources = folder / "resources";
    if (!std::filesystem::is_directory(resources, ec)) return false;
    // The loop stops at the first entry that counts. An error while opening or advancing ends it
    // too, so an unreadable folder is treated as empty.
    for (std::filesystem::directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != "config.ini" && name != "config.ini.tmp") return true;
    }
    return false;
}

} // namespace

std::vector<std::filesystem::path> GameFolderCandidates(const std::filesystem::path& exeFolder,
                                                        const std::string& compiledDataFolder) {
    std::vector<std::filesystem::path> candidates;
    if (!exeFolder.empty()) {
        candidates.push_back(exeFolder);
        // <prefix>/games/dyadra or <prefix>/bin/dyadra beside <prefix>/share.
        candidates.push_back((exeFolder / ".." / "share" / "games" / "dyadra").lexically_normal());
    }
    if (!compiledDataFolder.empty()) {
        const std::filesystem::path data = std::filesystem::path(compiledDataFolder).lexically_normal();
        bool seen = false;
        // Without this check a data folder equal to an earlier candidate would be tested twice and
        // named twice in the failure message.
        for (const auto& c : candidates) seen = seen || c == data;
        if (!seen) candidates.push_back(data);
    }
    return candidates;
}

std::filesystem::path FindGameFolder(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& folder : candidates)
        if (HoldsResources(folder)) return folder;
    return {};
}

bool ChangeToGameFolder(const std::string& compiledDataFolder) {
    const std::filesystem::path exeFolder = ExecutableFolder();
    const auto candidates = GameFolderCandidates(exeFolder, compiledDataFolder);
    const std::filesystem::path folder = FindGameFolder(candidates);
    if (folder.empty()) {
        // Where the player would put it: beside the executable.
        const std::filesystem::path expected =
            candidates.empty() ? std::filesystem::path("resources") : candidates.front() / "resources";
        std::string also;
        // Three candidates A, B and C print A as the expected place, then " (nor in B/resources,
        // C/resources)"; a single candidate adds nothing.
        for (std::size_t i = 1; i < candidates.size(); ++i)
            also += (i == 1 ? " (nor in " : ", ") + (candidates[i] / "resources").string();
        if (!also.empty()) also += ")";
        std::printf("No game resources: the folder %s is missing or empty%s\n", expected.string().c_str(),
                    also.c_str());
        return false;
    }
    std::error_code ec;
    // The working directory belongs to the whole process, so relative paths opened before this
    // call resolve somewhere else.
    std::filesystem::current_path(folder, ec);
    if (ec) {
        std::printf("Could not change to the game folder %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace VOREN
