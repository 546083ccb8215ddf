// The waypoint reader: one 2-D point per line of a CSV file, "x,y".
// The points are offsets from an enemy's home position.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace DY {

// A waypoint file that cannot be opened, read or understood. what() is
// exactly "Error loading waypoint file!"; path() is the file that was asked
// for; problem() says which line is wrong and how, empty when the file could
// not be opened or read at all.
class DYWaypointFileError : public std::runtime_error {
public:
    explicit DYWaypointFileError(std::string path, std::string problem = {})
        : std::runtime_error("Error loading waypoint file!"),
          filePath(std::move(path)),
          lineProblem(std::move(problem)) {}
    const std::string& path() const { return filePath; }
    const std::string& problem() const { return lineProblem; }

private:
    std::string filePath;
    std::string lineProblem;
};

// Every line gives one point, the last one too whether or not it ends in a
// line feed (a carriage return before the line feed is fine). A line holds two
// finite numbers "x,y" (blanks around either are fine); a blank line repeats
// the previous point (0,0 before the first line). Any other line rejects the
// file with DYWaypointFileError naming the line. An empty file gives an empty
// list.
std::vector<VOREN::vec2> ReadWaypointFile(const std::string& path);

// The same rules over an open stream. Throws DYWaypointFileError (naming
// name) for a line it cannot read, or when the stream fails while reading.
std::vector<VOREN::vec2> ReadWaypoints(std::istream& in, const std::string& name);

// For the wave director, which cannot arm a wave without its paths:
// ReadWaypointFile, but a file that cannot be read prints
// "Error loading waypoint file! <path>" (and ": <problem>" when there is
// one), gives no points and asks the engine to quit with a failure exit
// status after this frame (VOREN::RequestQuit).
std::vector<VOREN::vec2> ReadWaypointFileOrQuit(const std::string& path);

} // namespace DY
