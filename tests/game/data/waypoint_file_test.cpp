// Waypoint files: one point "x,y" per line, blank lines repeat the point, any
// other line rejects the file; the last line counts with or without its line
// feed.
#include "game/data/waypoint_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "engine/app/clock.hpp"

namespace DY {
namespace {

using test::ScratchFolder;
using VOREN::vec2;

struct WaypointCase {
    const char* name;
    const char* text;
    // The expected points in file order, with repeated ones written out, since a repeat counts as
    // a point of its own.
    std::vector<vec2> points;
};

void PrintTo(const WaypointCase& c, std::ostream* os) { *os << c.name; }

class WaypointFile : public testing::TestWithParam<WaypointCase> {};

// Reads one text and compares the points one by one. Exact comparison of floats works because the
// texts and the literals denote the same numbers.
TEST_P(WaypointFile, OnePointPerLine) {
    const WaypointCase& c = GetParam();
    ScratchFolder folder;
    const std::vector<vec2> points = ReadWaypointFile(folder.Write("path.csv", c.text));
    // Has to be an ASSERT: the loop below indexes c.points by the size of points, so a longer
    // result would read past the end.
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, c.points[i].x) << "point " << i;
        EXPECT_EQ(points[i].y, c.points[i].y) << "point " << i;
    }
}

// A blank line repeats the point before it, so "0.5,0.2", blank, "1.0,0.3" gives three points;
// with nothing before it the blank line gives (0,0). A final line feed adds no point, and an empty
// file gives none without being an error. The last case reads 1e-1 as 0.1 and +2.5E1 as 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaypointFile,
    testing::Values(
        WaypointCase{
            "EmptyMiddleLineRepeatsThePoint", "0.5,0.2\n\n1.0,0.3\n", {{0.5f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"FinalLineWithoutLineFeed", "0.5,0.2\n1.0,0.3", {{0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"SingleLineWithoutLineFeed", "-0.25,4", {{-0.25f, 4.0f}}},
        WaypointCase{
            "CarriageReturnLineFeeds", "0.5,0.2\r\n\r\n1.0,0.3\r\n", {{0.5f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"EmptyFile", "", {}},
        WaypointCase{"FirstLineEmptyStartsAtZero", "\n2,3\n", {{0.0f, 0.0f}, {2.0f, 3.0f}}},
        WaypointCase{"BlanksAroundNumbersAndExponents", " 1e-1 , +2.5E1 \t\n-3,-0\n", {{0.1f, 25.0f}, {-3.0f, -0.0f}}}),
    [](const testing::TestParamInfo<WaypointCase>& info) { return info.param.name; });

TEST(WaypointFileErrors, ALineThatIsNotTwoNumbersRejectsTheFileNamingTheLine) {
    const struct {
        const char* what;
        const char* text;
        int line;
    } cases[] = {
        // A spreadsheet in a comma-decimal locale read as two points (0,0),
        // (0,0): the enemy would never move.
        {"comma decimals, semicolons", "0,000;0,060\n0,120;0,040\n", 1},
        // CR-only line ends: the whole path reads as one line.
        {"CR-only line ends", "0.0,0.0\r0.1,0.2\r0.3,0.4\r", 1},
        {"only x", "3,4\n7\n", 2},
        {"no x", "3,4\n,9\n", 2},
        {"semicolon separator", "3,4\n7;8\n", 2},
        {"text after the point", "1,2\n3,4 trailing\n", 2},
        {"not a number", "1,2\n2,3\nx,1\n", 3},
        {"not finite", "1,2\nnan,5\n", 2},
        {"infinite", "1,2\n6,inf\n", 2},
        {"beyond a float", "1,2\n1e99,0\n", 2},
        {"hexadecimal", "0x10,1\n", 1},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("path.csv", c.text);
        // A try block instead of EXPECT_THROW, because the caught error's path and problem are
        // inspected too.
        try {
            ReadWaypointFile(path);
            ADD_FAILURE() << "no error raised";
        } catch (const DYWaypointFileError& error) {
            // The text of what() is fixed; the details that vary are carried by path() and
            // problem().
            EXPECT_STREQ(error.what(), "Error loading waypoint file!");
            EXPECT_EQ(error.path(), path);
            EXPECT_EQ(error.problem().rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error.problem();
        }
    }
}

TEST(WaypointFileErrors, UnreadableFileRaisesTheDocumentedError) {
    ScratchFolder folder;
    // On Linux a folder can be opened for reading and fails only when it is read, so a check of
    // the open alone would not catch this case.
    std::filesystem::create_directory(folder.Path("folder.csv"));
    const std::string paths[] = {folder.Path("absent.csv"), "", folder.Path("folder.csv")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            ReadWaypointFile(path);
            ADD_FAILURE() << "no error raised";
        } catch (const DYWaypointFileError& error) {
            EXPECT_STREQ(error.what(), "Error loading waypoint file!");
            EXPECT_EQ(error.path(), path);
        }
    }
}

// ReadWaypointFileOrQuit turns the exception into a line on standard error, an empty result and a
// quit request with exit status 1, so its caller has nothing to catch.
TEST(WaypointFileErrors, WaveDirectorEndsTheRunThroughTheQuitPath) {
    ScratchFolder folder;
    const struct {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing", folder.Path("absent.csv"), "Error loading waypoint file! " + folder.Path("absent.csv") + "\n"},
        {"bad line", folder.Write("bad.csv", "1,2\n1;2\n"),
         "Error loading waypoint file! " + folder.Path("bad.csv") + ": line 2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The quit request is global state. Clearing it before each case keeps the request of one
        // case from satisfying the checks of the next.
        VOREN::ResetClock();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ReadWaypointFileOrQuit(c.path).empty());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        EXPECT_TRUE(VOREN::quitRequested);
        EXPECT_EQ(VOREN::exitStatus, 1);
    }
    // Cleared once more, so that the final check shows a good file raises no quit request of its
    // own.
    VOREN::ResetClock();
    EXPECT_EQ(ReadWaypointFileOrQuit(folder.Write("ok.csv", "1,2\n")).size(), 1u);
    EXPECT_FALSE(VOREN::quitRequested);
}

} // namespace
} // namespace DY
