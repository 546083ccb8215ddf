// The high-score table: the best ten runs of each difficulty (score, three
// initials, the stage reached, the date) and the stages cleared at least
// once, which open them for practice. Kept in "highscores.ini" beside the
// settings file, one line per entry:
//
//     Normal = 12340 ABC 2 2026-12-21
//     Cleared = 1 2
//
// A missing file is an empty table. A file with lines that cannot be read
// keeps every readable entry and names the first bad line once; before the
// table is next written the unreadable original is kept as
// "highscores.ini.bak", so nothing a player had is lost. Saving writes a new
// file beside the old one and renames it over, so a failed save leaves the
// old file whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/difficulty.hpp"

namespace DY {

struct DYHighScore {
    std::int64_t score = 0;
    std::string initials = "AAA"; // three of A-Z and 0-9
    int stage = 1;                // 1..3, 4 once the boss is beaten
    std::string date;             // YYYY-MM-DD
};

class DYHighScoreTable {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr std::size_t kLargestFile = 1 << 20; // more is no table of ours

    // Reads `file`, remembered as where Save writes. False only when the file
    // exists and some of it could not be read (the message is printed).
    bool Load(const std::string& file);
    // Parses a file's text; `origin` names it in the message.
    bool Parse(std::string_view text, const std::string& origin);
    // Writes the table to the file it was loaded from; false (one line
    // printed) when that cannot be done, the old file untouched.
    bool Save();
    std::string Format() const;

    // Whether a score would enter the table: above zero, and the table has
    // room or the score beats its last entry.
    bool Qualifies(DYDifficulty difficulty, std::int64_t score) const;
    // Enters a score in order, best first; a score equal to one already
    // there goes after it. Returns its place (0 = best), or -1 when it did
    // not make the ten.
    int Insert(DYDifficulty difficulty, const DYHighScore& entry);
    std::int64_t Best(DYDifficulty difficulty) const;
    const std::vector<DYHighScore>& Entries(DYDifficulty difficulty) const;

    void MarkCleared(int stage);
    bool Cleared(int stage) const;

    std::string file;
    // The file as read held something the table does not write back: it is
    // kept as file + ".bak" before the first save.
    bool keepOriginal = false;

private:
    std::array<std::vector<DYHighScore>, kDifficultyCount> tables;
    std::array<bool, 4> cleared{}; // stages 1..3 at 1..3
};

// Valid initials: exactly three of A-Z and 0-9.
bool ValidInitials(std::string_view initials);

// The table of this run, loaded on first use from beside the settings file.
DYHighScoreTable& HighScores();
// "highscores.ini" in the folder of SettingsFilePath().
std::string HighScoresFilePath();
// Today's local date as YYYY-MM-DD.
std::string TodaysDate();

} // namespace DY
