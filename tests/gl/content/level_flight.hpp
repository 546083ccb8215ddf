// Level files as the content check sees them: read with the game's own
// readers, then flown through the headless play harness, so every ship moves
// by the real wave director and the real enemy code. A flight records where
// each ship is drawn in every frame of its wave's entry, fight and exit, and
// how long each phase of each wave really lasts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/data/level_records.hpp"

namespace levelcheck {

struct Level {
    std::vector<DY::DYWave> waves;
    std::vector<std::string> names; // each wave's "Name", a designer's label the game ignores
};

// Reads the level at path with the game's reader, and every waypoint file it
// names (relative to the working folder, as the director opens them). Appends to errors, each naming the file and the place, whatever would
// stop a stage (a rejected file, no waves, a missing waypoint file) and what
// the game reads silently as something else (a skipped ship, a polarity other
// than "CIRCLE" or "SQUARE", a missing time, an unknown shooting pattern).
Level ReadLevel(const std::string& path, std::vector<std::string>& errors);

// One ship's flight through its wave, in drawn positions.
struct ShipFlight {
    std::size_t set = 0;             // which of the wave's sets it comes from
    std::size_t enemy = 0;           // which of that set's enemies
    std::vector<VOREN::vec2> entry;  // the spawn frame, then every entry frame
    std::vector<VOREN::vec2> patrol; // every fight frame, from where the entry left it
    std::vector<VOREN::vec2> exit;   // every exit frame; the last one is its last drawn
    bool shotDown = false;           // lost its collider before the wave was cleared
};

struct WaveFlight {
    // Frames the director spent in each phase of this wave.
    std::int64_t waitFrames = 0, entryFrames = 0, fightFrames = 0, exitFrames = 0, pauseFrames = 0;
    std::int64_t startFrame = 0; // the frame it was armed
    std::vector<ShipFlight> ships;
};

struct LevelFlight {
    float dt = 0;
    std::int64_t frames = 0; // until the director reported the level complete
    bool completed = false;
    std::vector<WaveFlight> waves;
};

// Flies the level (read cleanly by ReadLevel) with nobody firing at the ships,
// at dt per frame, every ship of every wave starting its patrol with the given
// waypoint timer (a ship's timer carries over from the last wave its pool slot
// flew in, so where a patrol stands when the fight ends depends on it). Run it in the folder holding "resources",
// where the director looks for the waypoint files.
LevelFlight FlyLevel(const std::string& levelPath, float dt, float waypointTimer);

} // namespace levelcheck
