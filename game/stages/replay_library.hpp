// The replays the game keeps: a replays/ folder beside the settings file,
// one file per stage played and one per whole game won from stage 1. The
// last 20 are kept, and always the best run of each stage (and of the whole
// game) and difficulty (cleared first, then the higher score, then the
// quicker run), so a good run is never pushed out by later tries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/replay_file.hpp"

namespace DY {

inline constexpr std::size_t kReplaysKept = 20;

// The folder: beside the settings file of this run.
std::string ReplayFolder();

// From now on every stage played is saved there, and every whole game.
void SaveReplaysOfPlay();

// The stages of the game being played, gathered as each ends: a game that
// went 1, 2, 3 and won stage 3 becomes one replay of the whole game. A stage
// tried again replaces the try before it (each stage begins with the score
// it was entered with, so the game plays through without the lost tries);
// practice, and a run that skips about, make none.
class DYGameRecorder {
public:
    std::optional<DYReplayRecord> Add(const DYReplay& stage, bool practice);

private:
    std::vector<DYReplay> stages;
};

// Writes the replay into folder under a new name (stage or "game",
// difficulty, date) and prunes the folder; returns the file's path, empty
// when it could not be written (one line says why; play goes on).
std::string SaveReplay(const std::string& folder, const DYReplayRecord& record);

// The replays in folder: the readable ones newest first, then the files
// that cannot be read, by name, with the reason (no record). None is
// removed or changed by listing.
struct DYReplayListing {
    std::string path;
    std::optional<DYReplayRecord> record;
    std::string error;
};
std::vector<DYReplayListing> ListReplays(const std::string& folder);

} // namespace DY
