// Checking a replay: its stage (or each stage of a whole game, in order)
// played headless from the recorded seed, frame times and input, as fast as
// the machine goes, every checkpoint compared on the way.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/replay_file.hpp"

namespace DY {

struct DYReplayVerdict {
    bool ok = false;
    std::uint32_t frames = 0; // of every stage played
    // "replay ok <frames> <score> <checksum>" or "replay desync at frame N:
    // <what differs>", or why it could not be played.
    std::string line;
};

// Plays the replay's stage in this process on the engine as it is (start-up
// state or the tests' headless engine, no window needed): the scene manager
// must be idle. The scene is gone again afterwards.
DYReplayVerdict VerifyReplay(const DYReplay& replay);
// A whole game: its stages one after another, each as a scene of its own
// (the way the game goes from one to the next); the first that does not
// match ends the check, its frame counted from the start of the game.
DYReplayVerdict VerifyReplay(const DYReplayRecord& record);

// dyadra --verify-replay FILE: reads the file, sets up the headless engine
// (no window, no GL, silent audio), verifies, prints the one line; 0 when
// it matches, 1 on a desync, 2 when the file cannot be read or played here.
int VerifyReplayCommand(const std::string& path);

// The checksum printed by a good verification: a hash of the end
// checkpoint; of a whole game, of each stage's checksum in turn.
std::uint64_t ReplayChecksum(const DYReplay& replay);
std::uint64_t ReplayChecksum(const DYReplayRecord& record);

} // namespace DY
