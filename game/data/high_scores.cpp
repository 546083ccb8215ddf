// Reading, ordering and writing the high-score table.
#include "game/data/high_scores.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/data/replace_file.hpp"
#include "game/data/settings_location.hpp"

namespace DY {
namespace {

// Keeps the score lists in memory and moves them to and from a text file. HighScores loads the
// table once, through Load and Parse. Parse and Insert both keep each list best first and at most
// kKept long, which lets Qualifies and Best look only at its ends. keepOriginal ties reading to
// writing: it is set when the file held something Format will not write back, and Save then copies
// that file before replacing it. Insert and MarkCleared change memory only, so a Save has to
// follow for them to last.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Checks the shape only, ten characters with dashes at 4 and 7 and digits elsewhere; the calendar
// is not consulted.
bool ValidDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
    return true;
}

// The position in kDifficultyTable is also the index into tables. The match is exact, letter case
// included, and -1 makes Parse count the line as bad.
int DifficultyIndex(std::string_view name) {
    for (int i = 0; i < kDifficultyCount; ++i)
        if (kDifficultyTable[i].name == name) return i;
    return -1;
}

} // namespace

bool ValidInitials(std::string_view s) {
    return s.size() == 3 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool DYHighScoreTable::Load(const std::string& path) {
    file = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = DYHighScoreTable();
        file = path;
        return true; // no table yet
    }
    // One byte more than the limit, so a file of exactly kLargestFile bytes can be told from a
    // larger one without reading all of it.
    std::string text(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early; gcount gives the bytes that really
    // arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
        *this = DYHighScoreTable();
        file = path;
        // Set after the reset above, which would otherwise clear it.
        keepOriginal = true;
        std::fprintf(
            stderr,
            "%s: larger than any high-score table (over %zu bytes); it is kept as %s.bak and a new table started\n",
            path.c_str(), kLargestFile, path.c_str());
        return false;
    }
    const bool ok = Parse(text, path);
    // Parse starts by resetting the whole table, file included, so the path is put back for Save.
    file = path;
    return ok;
}

bool DYHighScoreTable::Parse(std::string_view text, const std::string& origin) {
    *this = DYHighScoreTable();
    int number = 0, firstBad = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends with the text; start then passes the size and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        // The file is read in binary, so trimming also removes the carriage return of Windows line
        // ends.
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        const std::string value(eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(eq + 1)));
        bool good = eq != std::string_view::npos;
        if (good && key == "Cleared") {
            std::istringstream fields(value);
            std::string stage;
            while (fields >> stage) {
                // A bad stage marks the line as bad but does not undo the others: "1 7 2" still
                // opens 1 and 2.
                if (stage.size() == 1 && stage[0] >= '1' && stage[0] <= '3')
                    cleared[static_cast<std::size_t>(stage[0] - '0')] = true;
                else good = false;
            }
        } else if (good) {
            const int d = DifficultyIndex(key);
            std::istringstream fields(value);
            DYHighScore e;
            std::string rest;
            // The difficulty must be known and the value must hold exactly four fields, since
            // reading a fifth has to fail. "12340 ABC 2 2026-12-21" passes, and the same with a
            // word after it does not.
            good = d >= 0 && (fields >> e.score >> e.initials >> e.stage >> e.date) && !(fields >> rest) &&
                   e.score > 0 && ValidInitials(e.initials) && e.stage >= 1 && e.stage <= 4 && ValidDate(e.date);
            if (good) {
                std::vector<DYHighScore>& t = tables[static_cast<std::size_t>(d)];
                // In the file's order among equal scores, as they were entered.
                const auto at = std::upper_bound(t.begin(), t.end(), e.score,
                                                 [](std::int64_t s, const DYHighScore& x) { return s > x.score; });
                t.insert(at, e);
                if (t.size() > kKept) {
                    t.pop_back();
                    keepOriginal = true; // an eleventh line is the player's: keep it in the copy
                }
            }
        }
        // Only the first bad line is remembered, so a badly damaged file still prints one message.
        if (!good && firstBad == 0) firstBad = number;
    }
    if (firstBad != 0) {
        keepOriginal = true;
        std::fprintf(
            stderr,
            "%s line %d: not a high-score entry; the readable entries are kept, the file as it was is kept as %s.bak\n",
            origin.c_str(), firstBad, origin.c_str());
        return false;
    }
    return true;
}

std::string DYHighScoreTable::Format() const {
    std::ostringstream out;
    out << "# Dyadra high scores: <difficulty> = <score> <initials> <stage reached> <date>\n"
        << "# Stage 4 is a game won. Cleared lists the stages open for practice.\n";
    for (int d = 0; d < kDifficultyCount; ++d)
        for (const DYHighScore& e : tables[static_cast<std::size_t>(d)])
            out << kDifficultyTable[d].name << " = " << e.score << ' ' << e.initials << ' ' << e.stage << ' ' << e.date
                << '\n';
    std::string stages;
    for (int s = 1; s <= 3; ++s)
        if (cleared[static_cast<std::size_t>(s)]) stages += (stages.empty() ? "" : " ") + std::to_string(s);
    if (!stages.empty()) out << "Cleared = " << stages << '\n';
    return out.str();
}

bool DYHighScoreTable::Save() {
    if (file.empty()) return false;
    if (keepOriginal) {
        // The original first, or nothing is written: it may hold entries
        // only a person can read back.
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            std::filesystem::copy_file(file, file + ".bak", std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "High scores not saved: cannot keep %s as %s.bak (%s)\n", file.c_str(),
                             file.c_str(), error.message().c_str());
                return false;
            }
        }
        // Cleared once the copy is made. Were it left set, the next save would overwrite the .bak
        // with the rewritten table and lose the original.
        keepOriginal = false;
    }
    // ReplaceFileWhole returns a text that is empty on success.
    if (!ReplaceFileWhole(file, Format()).empty()) {
        std::fprintf(stderr, "High scores not saved: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool DYHighScoreTable::Qualifies(DYDifficulty d, std::int64_t score) const {
    const std::vector<DYHighScore>& t = Entries(d);
    // back() is reached only when the list is full, so never on an empty one. With a last score of
    // 500, another 500 stays out and 501 gets in.
    return score > 0 && (t.size() < kKept || score > t.back().score);
}

int DYHighScoreTable::Insert(DYDifficulty d, const DYHighScore& entry) {
    if (!Qualifies(d, entry.score)) return -1;
    // A difficulty beyond the table is held to the last list, as in Entries, so both use the same
    // one.
    std::vector<DYHighScore>& t = tables[std::min<std::size_t>(static_cast<std::size_t>(d), kDifficultyCount - 1)];
    // Finds the first score below the new one: among 900, 700, 700, 400 a new 700 gets place 3.
    const auto at = std::upper_bound(t.begin(), t.end(), entry.score,
                                     [](std::int64_t s, const DYHighScore& x) { return s > x.score; });
    // Taken before the insert, which may move the list and invalidate the iterator.
    const int place = static_cast<int>(at - t.begin());
    t.insert(at, entry);
    // The entry dropped is never the new one, because in a full list Qualifies made it beat the
    // last.
    if (t.size() > kKept) t.pop_back();
    return place;
}

std::int64_t DYHighScoreTable::Best(DYDifficulty d) const {
    const std::vector<DYHighScore>& t = Entries(d);
    return t.empty() ? 0 : t.front().score;
}

const std::vector<DYHighScore>& DYHighScoreTable::Entries(DYDifficulty d) const {
    return tables[std::min<std::size_t>(static_cast<std::size_t>(d), kDifficultyCount - 1)];
}

void DYHighScoreTable::MarkCleared(int stage) {
    if (stage >= 1 && stage <= 3) cleared[static_cast<std::size_t>(stage)] = true;
}

bool DYHighScoreTable::Cleared(int stage) const {
    // The range test comes first because it guards the index; slot 0 is unused.
    return stage >= 1 && stage <= 3 && cleared[static_cast<std::size_t>(stage)];
}

std::string HighScoresFilePath() {
    const std::filesystem::path settings(SettingsFilePath());
    return (settings.parent_path() / "highscores.ini").string();
}

DYHighScoreTable& HighScores() {
    // The static is built on the first call only. Load's result is not needed, as the readable
    // entries are kept even when it returns false.
    static DYHighScoreTable table = [] {
        DYHighScoreTable t;
        t.Load(HighScoresFilePath());
        return t;
    }();
    return table;
}

std::string TodaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two platforms take these arguments in opposite order; both fill local instead of a
    // shared buffer.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace DY
