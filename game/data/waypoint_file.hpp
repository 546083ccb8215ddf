// The waypoint reader: one 2-D point per line of a CSV file, read with "%f,%f".
// The points are offsets from an enemy's home position.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace DY {

// A waypoint file that cannot be opened or read. what() is exactly
// "Error loading waypoint file!"; path() is the file that was asked for.
class DYWaypointFileError : public std::runtime_error {
public:
    explicit DYWaypointFileError(std::string path)
        : std::runtime_error("Error loading waypoint file!"), filePath(std::move(path)) {}
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
};

// Every line gives one point, the last one too whether or not it ends in a
// line feed (a carriage return before the line feed is fine). A line that
// scans only partly keeps the previous point's value for what it lacks (0
// before the first line); a value that is not finite counts as not scanned.
// An empty file gives an empty list. Throws DYWaypointFileError.
std::vector<VOREN::vec2> ReadWaypointFile(const std::string& path);

// The same rules over an open stream. Throws DYWaypointFileError (naming
// name) when the stream fails while reading.
std::vector<VOREN::vec2> ReadWaypoints(std::istream& in, const std::string& name);

// For the wave director, which cannot arm a wave without its paths:
// ReadWaypointFile, but a file that cannot be read prints
// "Error loading waypoint file! <path>" and ends the program with a failure
// exit code.
std::vector<VOREN::vec2> ReadWaypointFileOrExit(const std::string& path);

}  // namespace DY
