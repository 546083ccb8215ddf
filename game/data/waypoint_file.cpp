// Reads enemy waypoint files.
#include "game/data/waypoint_file.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace DY {

std::vector<VOREN::vec2> ReadWaypoints(std::istream& in, const std::string& name)
{
    std::vector<VOREN::vec2> points;
    // Carried from line to line: a line that supplies only x keeps the last y.
    VOREN::vec2 point{0.0f, 0.0f};
    std::string line;
    // getline also returns a last line that has no line feed after it, so a
    // file saved without a final newline keeps its last point.
    while (std::getline(in, line)) {
        float x = point.x, y = point.y;
        std::sscanf(line.c_str(), "%f,%f", &x, &y);
        // "nan" and "inf" scan as numbers; a point there would send the
        // enemy off to nowhere, so such a value counts as not supplied.
        if (std::isfinite(x)) point.x = x;
        if (std::isfinite(y)) point.y = y;
        points.push_back(point);
    }
    if (in.bad()) throw DYWaypointFileError(name);
    return points;
}

std::vector<VOREN::vec2> ReadWaypointFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.is_open()) throw DYWaypointFileError(path);
    return ReadWaypoints(file, path);
}

std::vector<VOREN::vec2> ReadWaypointFileOrExit(const std::string& path)
{
    try {
        return ReadWaypointFile(path);
    } catch (const DYWaypointFileError& error) {
        std::cerr << error.what() << ' ' << error.path() << '\n';
        std::exit(EXIT_FAILURE);
    }
}

}  // namespace DY
