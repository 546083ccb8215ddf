// Level files as the content check sees them, and a frame-by-frame replay of
// how the wave director and an ordinary enemy move a ship through one wave:
// entry along the set's curve, the waypoint patrol, the exit push.
//
// The game's own readers and wave director are being written alongside this
// content; until they exist these helpers parse with RapidJSON directly and
// mirror the director's formula and timing (timer in tenths, strict
// greater-than phase tests, x = c0*y^3 + sin(c1*y^2) + c2 in floats, physics
// drag 10 before the scene update). Once DYWaveManager, LoadLevelFile and
// ReadWaypointFile land, replace the replay with calls into them.
#pragma once

#include <string>
#include <vector>

namespace levelcheck {

struct Vec2 {
  float x = 0;
  float y = 0;
};

struct Spawn {
  float initialPosX = 0;
  float initialPosY = 0;
  std::string polarity;  // "CIRCLE" or "SQUARE"
  int shootingPattern = 0;
};

struct EnemySet {
  float c0 = 0, c1 = 0, c2 = 0;
  float speed = 0;
  std::string waypointName;  // base name under Data/EnemyWaypoints
  std::vector<Spawn> enemies;
};

struct Wave {
  std::string name;  // designer's label, ignored by the game
  float duration = 0;
  float entryDuration = 0;
  float exitDuration = 0;
  float timeBeforeEntry = 0;
  float timeBeforeNextWave = 0;
  std::vector<EnemySet> sets;
};

struct Level {
  std::vector<Wave> waves;
};

// Reads a level file strictly: every member the director reads must be there
// with the right type. Problems are appended to `errors`, each naming the
// file and the place.
Level ReadLevel(const std::string& path, std::vector<std::string>& errors);

// Reads a waypoint file the way the game does ("%f,%f" per line, the last
// line only counts when it ends in a line feed) and reports anything the
// game would read differently from what the file seems to say.
std::vector<Vec2> ReadWaypoints(const std::string& path, std::vector<std::string>& errors);

// The curve of a set: x = c0*y^3 + sin(c1*y^2) + c2, all in floats.
float CurveX(const EnemySet& set, float y);

// One ship's flight through one wave at a fixed frame time.
struct ShipState {
  Vec2 position;
  Vec2 velocity;
};

// Entry phase: positions after each frame of the entry, starting with the
// spawn position (drawn in the frame the entry starts). The last one is
// where the fight begins.
std::vector<Vec2> ReplayEntry(const Wave& wave, const EnemySet& set, const Spawn& spawn, float dt);

// Fight phase without losses: the patrol from `home`, one state per frame
// until the fight's duration runs out. `waypointTimer` is the ship's timer
// left over from earlier waves (the director never resets it).
std::vector<ShipState> ReplayPatrol(const Wave& wave, Vec2 home, const std::vector<Vec2>& waypoints,
                                    float waypointTimer, float dt);

// Exit phase: positions after each frame of the exit of a ship that starts
// leaving in `start`; the last one is where it is when the wave is cleared.
std::vector<Vec2> ReplayExit(const Wave& wave, const EnemySet& set, ShipState start, float dt);

// Lengths in seconds: the whole wave when nobody is shot down, and the part
// that always runs (the wait and the entry).
double WaveSeconds(const Wave& wave);
double WaveFloorSeconds(const Wave& wave);

}  // namespace levelcheck
