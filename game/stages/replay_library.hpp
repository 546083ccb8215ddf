// The replays the game keeps: a replays/ folder beside the settings file,
// one file per stage played. The last 20 are kept, and always the best run
// of each stage and difficulty (cleared first, then the higher score, then
// the quicker run), so a good run is never pushed out by later tries.
#pragma once

#include <string>
#include <vector>

#include "game/data/replay_file.hpp"

namespace DY {

inline constexpr std::size_t kReplaysKept = 20;

// The folder: beside the settings file of this run.
std::string ReplayFolder();

// From now on every stage played is saved there.
void SaveReplaysOfPlay();

// Writes the replay into folder under a new name (stage, difficulty, date)
// and prunes the folder; returns the file's path, empty when it could not
// be written (one line says why; play goes on).
std::string SaveReplay(const std::string& folder, const DYReplay& replay);

// The replays in folder, newest first. Files that cannot be read are left
// where they are and not listed.
struct DYReplayListing {
    std::string path;
    DYReplay replay;
};
std::vector<DYReplayListing> ListReplays(const std::string& folder);

} // namespace DY
