// Fuzzes the waypoint reader: one finite point per line, last line included,
// or a rejection that names a line of the text, whatever the bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/data/waypoint_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                              (text.empty() || text.back() == '\n' ? 0 : 1);
    std::vector<VOREN::vec2> points;
    try {
        points = DY::ReadWaypoints(in, "fuzz.csv");
    } catch (const DY::DYWaypointFileError& error) {
        if (error.path() != "fuzz.csv" || error.problem().rfind("line ", 0) != 0) std::abort();
        const unsigned long line = std::strtoul(error.problem().c_str() + 5, nullptr, 10);
        if (line < 1 || line > lines) std::abort();
        return 0;
    }
    if (points.size() != lines) std::abort();
    for (const VOREN::vec2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    return 0;
}
