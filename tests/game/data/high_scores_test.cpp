// The high-score table: order and the tie rule, the ten kept, a round trip
// through the file, broken files (partly readable, wholly unreadable, huge)
// that keep every readable entry and the original as .bak, and a folder
// that cannot be written to, which loses neither the old file nor the table.
#include "game/data/high_scores.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data_test_files.hpp"

using namespace DY;
using DY::test::ReadText;
using DY::test::ScratchFolder;

namespace {

// The date is the same for each entry, so no check depends on the day the test runs. The stage
// defaults to 1 because most checks look only at score, initials and order.
DYHighScore Entry(std::int64_t score, const char* initials, int stage = 1) {
    return DYHighScore{score, initials, stage, "2026-12-21"};
}

// Insert returns the zero-based place the entry took, or -1 when it was not entered, so each
// return value pins the order without reading the table back.
TEST(HighScores, OrderTiesAndTheTenKept) {
    DYHighScoreTable t;
    EXPECT_EQ(t.Insert(DYDifficulty::Normal, Entry(500, "AAA")), 0);
    EXPECT_EQ(t.Insert(DYDifficulty::Normal, Entry(900, "BBB")), 0);
    EXPECT_EQ(t.Insert(DYDifficulty::Normal, Entry(500, "CCC")), 2) << "a tie goes after the score already there";
    EXPECT_EQ(t.Insert(DYDifficulty::Normal, Entry(0, "ZZZ")), -1) << "nothing scored, nothing entered";
    EXPECT_EQ(t.Insert(DYDifficulty::Hard, Entry(100, "HHH")), 0) << "each difficulty has its own table";
    // The Normal table holds three entries here: 900, 500 AAA, 500 CCC. The scores 600 to 606 all
    // land between the 900 and the first 500, which makes exactly ten with CCC still last.
    for (int i = 0; i < 7; ++i) t.Insert(DYDifficulty::Normal, Entry(600 + i, "DDD"));
    ASSERT_EQ(t.Entries(DYDifficulty::Normal).size(), 10u);
    EXPECT_EQ(t.Entries(DYDifficulty::Normal).back().initials, "CCC");

    // With ten kept, a new score has to beat the last one outright. A tie would be placed after
    // it, in eleventh place.
    EXPECT_FALSE(t.Qualifies(DYDifficulty::Normal, 500)) << "equal to the last is not enough";
    EXPECT_TRUE(t.Qualifies(DYDifficulty::Normal, 501));
    // Ahead of 501 stand the 900 and the seven scores from 600 to 606, eight entries, so it takes
    // index 8. AAA moves to index 9 and CCC falls off the end.
    EXPECT_EQ(t.Insert(DYDifficulty::Normal, Entry(501, "EEE")), 8) << "ahead of both 500s";
    EXPECT_EQ(t.Entries(DYDifficulty::Normal).size(), 10u);
    EXPECT_EQ(t.Entries(DYDifficulty::Normal).back().initials, "AAA") << "the later 500 dropped out";
    EXPECT_EQ(t.Best(DYDifficulty::Normal), 900);
    EXPECT_EQ(t.Best(DYDifficulty::Easy), 0);
}

TEST(HighScores, RoundTripThroughTheFile) {
    ScratchFolder folder;
    DYHighScoreTable t;
    // Load also settles where the table lives: Save takes no path, so it has to follow a Load even
    // when there is no file yet.
    EXPECT_TRUE(t.Load(folder.Path("highscores.ini"))) << "a missing file is an empty table";
    t.Insert(DYDifficulty::Normal, Entry(1200, "ABC", 2));
    t.Insert(DYDifficulty::Normal, Entry(1200, "XYZ", 3));
    t.Insert(DYDifficulty::Easy, Entry(50, "E42", 4));
    // Stages 1 and 3 are marked but not 2, so a file that kept only the highest cleared stage
    // would fail the checks below.
    t.MarkCleared(1);
    t.MarkCleared(3);
    ASSERT_TRUE(t.Save());

    DYHighScoreTable back;
    ASSERT_TRUE(back.Load(folder.Path("highscores.ini")));
    // Comparing the formatted text covers both tables at once. The field checks after it catch a
    // value that Format itself might leave out.
    EXPECT_EQ(back.Format(), t.Format());
    ASSERT_EQ(back.Entries(DYDifficulty::Normal).size(), 2u);
    EXPECT_EQ(back.Entries(DYDifficulty::Normal)[0].initials, "ABC") << "ties keep their order";
    EXPECT_EQ(back.Entries(DYDifficulty::Normal)[1].stage, 3);
    EXPECT_EQ(back.Entries(DYDifficulty::Easy)[0].date, "2026-12-21");
    EXPECT_TRUE(back.Cleared(1));
    EXPECT_FALSE(back.Cleared(2));
    EXPECT_TRUE(back.Cleared(3));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("highscores.ini.bak"))) << "a good file needs no copy";
}

TEST(HighScores, BrokenFilesKeepTheirReadableEntriesAndTheOriginal) {
    // everyLineRead is what Load should return. It is separate from keepOriginal, which all four
    // cases expect to be set.
    struct Case {
        const char* name;
        std::string text;
        std::size_t normalEntries;
        bool everyLineRead = false;
    };
    // Eleven valid lines with scores 10 to 110, one more than a table keeps. Load returns true,
    // yet an entry has no room, so the original still has to be copied.
    std::string eleven;
    for (int i = 1; i <= 11; ++i) eleven += "Normal = " + std::to_string(i * 10) + " AAA 1 2026-01-01\n";
    // In the first case only the 300 and 250 lines count for Normal. The binary case passes its
    // length of 16 because the text holds NUL bytes, at which a plain C string would end.
    const Case cases[] = {
        {"partly readable",
         "Normal = 300 ABC 1 2026-01-01\n"
         "Normal = lots ABC 1 2026-01-01\n"   // not a number
         "Normal = 200 abc 1 2026-01-01\n"    // lower-case initials
         "Normal = 100 ABCD 1 2026-01-01\n"   // four letters
         "Hard = 50 ABC 9 2026-01-01\n"       // no such stage
         "Impossible = 50 ABC 1 2026-01-01\n" // no such difficulty
         "Normal = 250 DEF 2 2026-02-02\n",
         2},
        {"wholly unreadable", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0},
        {"eleven entries", eleven, 10, true}, // the eleventh survives in the copy
        {"huge", std::string(DYHighScoreTable::kLargestFile + 10, 'x'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.Write("highscores.ini", c.text);
        DYHighScoreTable t;
        EXPECT_EQ(t.Load(path), c.everyLineRead);
        EXPECT_EQ(t.Entries(DYDifficulty::Normal).size(), c.normalEntries);
        EXPECT_TRUE(t.keepOriginal);
        t.Insert(DYDifficulty::Normal, Entry(999, "NEW"));
        ASSERT_TRUE(t.Save());
        EXPECT_EQ(ReadText(path + ".bak"), c.text) << "the original, byte for byte";
        DYHighScoreTable back;
        EXPECT_TRUE(back.Load(path)) << "the new file reads cleanly";
        EXPECT_EQ(back.Best(DYDifficulty::Normal), 999);
        // The new entry adds one until the table is full: 2 becomes 3, 0 becomes 1, and 10 stays
        // 10.
        EXPECT_EQ(back.Entries(DYDifficulty::Normal).size(), std::min<std::size_t>(c.normalEntries + 1, 10));
    }
}

// Three saves run on one table: the first is stopped at the copy, the second at the new file, and
// the third has a clear way.
TEST(HighScores, AFailedSaveLosesNeitherTheFileNorTheTable) {
    // A folder in the way of the copy, then of the new file: no write can
    // succeed there, whoever runs the test.
    ScratchFolder folder;
    const std::string original = "Normal = 300 ABC 1 2026-01-01\nbroken line\n";
    const std::string path = folder.Write("highscores.ini", original);
    DYHighScoreTable t;
    t.Load(path);
    t.Insert(DYDifficulty::Normal, Entry(400, "NEW"));

    // A directory holding the copy's name makes the copy fail. Save must stop there, since writing
    // on would destroy the only text with the broken line in it.
    std::filesystem::create_directory(path + ".bak");
    EXPECT_FALSE(t.Save()) << "no copy of the original, no new file";
    EXPECT_EQ(ReadText(path), original);
    // The flag may be cleared only after the copy exists. Cleared too early, it would let the next
    // Save replace the original with no copy made.
    EXPECT_TRUE(t.keepOriginal) << "the copy is still owed";
    std::filesystem::remove(path + ".bak");

    // Now the copy succeeds and the new file fails. The highscores.ini left untouched shows that
    // new text goes to the .tmp name first and not straight over the old file.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(t.Save());
    EXPECT_EQ(ReadText(path), original) << "the old file stays whole";
    EXPECT_EQ(ReadText(path + ".bak"), original);
    EXPECT_EQ(t.Best(DYDifficulty::Normal), 400) << "the table in memory is whole";
    std::filesystem::remove(path + ".tmp");

    ASSERT_TRUE(t.Save());
    DYHighScoreTable back;
    EXPECT_TRUE(back.Load(path));
    EXPECT_EQ(back.Best(DYDifficulty::Normal), 400);
    // The 300 read from the damaged file and the 400 added in memory both come through the two
    // failed saves.
    EXPECT_EQ(back.Entries(DYDifficulty::Normal).size(), 2u);
}

} // namespace
