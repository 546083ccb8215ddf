// The level reader: turns a level file ("Waves" of "SetsOfEnemies" of
// "Enemies") into DYWave records. Every member is type-checked before it is
// read, so no file can reach RapidJSON's typed getters with the wrong type.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/data/level_records.hpp"

namespace DY {

// Where a waypoint name from a level file is looked for.
inline constexpr const char* kWaypointFolder = "resources/Data/EnemyWaypoints/";

// A level file whose contents have the wrong shape. what() names the file,
// the field with its position and the problem, e.g.
// "resources/Levels/Level02.json: Waves[3].SetsOfEnemies[0].Speed: expected a number".
class DYLevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the level at path. A file that cannot be read, is not JSON, or has no
// "Waves" member gives an empty list and leaves waveCount as it was; otherwise
// waveCount is set to the size of "Waves" and one DYWave per element is
// returned. Throws DYLevelFileError for a value of the wrong type or a number
// that is not finite as a 32-bit float. An "Enemies" entry lacking any of
// "initialPosX", "initialPosY" and "POLARITY" is skipped (still counted in
// enemyCount) without its other keys being looked at.
std::vector<DYWave> LoadLevelFile(const std::string& path, std::int32_t& waveCount);

// The same walk over an already parsed document; fileName is used in messages.
std::vector<DYWave> ReadLevelDocument(const rapidjson::Document& document, const std::string& fileName,
                                      std::int32_t& waveCount);

// For the stages, which cannot run without their waves: LoadLevelFile, but a
// rejected level or one without a single wave prints its message, gives no
// waves and asks the engine to quit with a failure exit status after this
// frame (VOREN::RequestQuit), so the scene and the engine still shut down in
// order.
std::vector<DYWave> LoadLevelFileOrQuit(const std::string& path, std::int32_t& waveCount);

} // namespace DY
