// Reads enemy waypoint files.
#include "game/data/waypoint_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/app/clock.hpp"

namespace DY {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One finite number at text[at...], after any blanks; a leading '+' is allowed
// as scanf allowed it. from_chars reads the same in every locale.
bool ReadNumber(const std::string& text, std::size_t& at, float& value) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) return false;
    at += static_cast<std::size_t>(end - first);
    return true;
}

// "x,y" and nothing else but blanks. Files saved from a spreadsheet in a
// comma-decimal locale ("0,000;0,060"), or with CR-only line ends (the whole
// file on one line), fail here instead of giving points far off screen.
bool ReadPoint(const std::string& line, VOREN::vec2& point) {
    std::size_t at = 0;
    float x = 0.0f, y = 0.0f;
    if (!ReadNumber(line, at, x)) return false;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size() || line[at] != ',') return false;
    ++at;
    if (!ReadNumber(line, at, y)) return false;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at != line.size()) return false;
    point = {x, y};
    return true;
}

bool IsBlankLine(const std::string& line) {
    for (char c : line)
        if (!IsBlank(c)) return false;
    return true;
}

} // namespace

std::vector<VOREN::vec2> ReadWaypoints(std::istream& in, const std::string& name) {
    std::vector<VOREN::vec2> points;
    // A blank line repeats the previous point (0,0 before the first): the
    // enemy rests there for one step of its path.
    VOREN::vec2 point{0.0f, 0.0f};
    std::string line;
    std::size_t lineNumber = 0;
    // getline also returns a last line that has no line feed after it, so a
    // file saved without a final newline keeps its last point.
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!IsBlankLine(line) && !ReadPoint(line, point))
            throw DYWaypointFileError(name, "line " + std::to_string(lineNumber) +
                                                ": expected two numbers written x,y with a point for decimals");
        points.push_back(point);
    }
    if (in.bad()) throw DYWaypointFileError(name);
    return points;
}

std::vector<VOREN::vec2> ReadWaypointFile(const std::string& path) {
    std::ifstream file(path);
    if (!file.is_open()) throw DYWaypointFileError(path);
    return ReadWaypoints(file, path);
}

std::vector<VOREN::vec2> ReadWaypointFileOrQuit(const std::string& path) {
    try {
        return ReadWaypointFile(path);
    } catch (const DYWaypointFileError& error) {
        std::cerr << error.what() << ' ' << error.path();
        if (!error.problem().empty()) std::cerr << ": " << error.problem();
        std::cerr << '\n';
        VOREN::RequestQuit(EXIT_FAILURE);
        return {};
    }
}

} // namespace DY
