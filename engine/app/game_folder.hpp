// Finding the folder the game runs in: the one whose resources/ holds the
// shaders, levels, pictures and sounds. A build or a copied game folder has
// it beside the executable; an install under a prefix keeps it in
// <prefix>/share/games/dyadra, found from the executable's own place (any
// prefix) or at the data folder compiled in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace VOREN {

// The folders to try, in order, for an executable in exeFolder.
std::vector<std::filesystem::path> GameFolderCandidates(const std::filesystem::path& exeFolder,
                                                        const std::string& compiledDataFolder);

// The first candidate whose resources/ exists and holds something besides a
// settings file; empty when none does.
std::filesystem::path FindGameFolder(const std::vector<std::filesystem::path>& candidates);

// Makes the game folder the working directory. False, after one line naming
// the resources folder it looked for, when there is none.
bool ChangeToGameFolder(const std::string& compiledDataFolder);

} // namespace VOREN
