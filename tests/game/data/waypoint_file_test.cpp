// Waypoint files: one point per line, partial lines keep what they lack, the
// last line counts with or without its line feed.
#include "game/data/waypoint_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"

namespace DY {
namespace {

using test::ScratchFolder;
using VOREN::vec2;

struct WaypointCase {
    const char* name;
    const char* text;
    std::vector<vec2> points;
};

void PrintTo(const WaypointCase& c, std::ostream* os) { *os << c.name; }

class WaypointFile : public testing::TestWithParam<WaypointCase> {};

TEST_P(WaypointFile, OnePointPerLine)
{
    const WaypointCase& c = GetParam();
    ScratchFolder folder;
    const std::vector<vec2> points = ReadWaypointFile(folder.Write("path.csv", c.text));
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, c.points[i].x) << "point " << i;
        EXPECT_EQ(points[i].y, c.points[i].y) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaypointFile,
    testing::Values(
        WaypointCase{"EmptyMiddleLineRepeatsThePoint", "0.5,0.2\n\n1.0,0.3\n",
                     {{0.5f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"FinalLineWithoutLineFeed", "0.5,0.2\n1.0,0.3", {{0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"SingleLineWithoutLineFeed", "-0.25,4", {{-0.25f, 4.0f}}},
        WaypointCase{"CarriageReturnLineFeeds", "0.5,0.2\r\n\r\n1.0,0.3\r\n",
                     {{0.5f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.3f}}},
        WaypointCase{"EmptyFile", "", {}},
        WaypointCase{"FirstLineEmptyStartsAtZero", "\n2,3\n", {{0.0f, 0.0f}, {2.0f, 3.0f}}},
        WaypointCase{"OnlyXKeepsTheLastY", "3,4\n7\n7;8\n", {{3.0f, 4.0f}, {7.0f, 4.0f}, {7.0f, 4.0f}}},
        WaypointCase{"NoXKeepsBoth", "3,4\n,9\nx,1\n", {{3.0f, 4.0f}, {3.0f, 4.0f}, {3.0f, 4.0f}}},
        WaypointCase{"SpacesAndExponents", " 1e-1, 2.5E1 trailing\n", {{0.1f, 25.0f}}},
        // scanf skips spaces before a number, not before the comma
        WaypointCase{"SpaceBeforeCommaLosesY", "1,2\n3 ,4\n", {{1.0f, 2.0f}, {3.0f, 2.0f}}},
        WaypointCase{"NonFiniteCountsAsMissing", "1,2\nnan,5\n6,inf\n-INFINITY,1e99\n",
                     {{1.0f, 2.0f}, {1.0f, 5.0f}, {6.0f, 5.0f}, {6.0f, 5.0f}}}),
    [](const testing::TestParamInfo<WaypointCase>& info) { return info.param.name; });

TEST(WaypointFileErrors, UnreadableFileRaisesTheDocumentedError)
{
    ScratchFolder folder;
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

TEST(WaypointFileDeathTest, WaveDirectorStopsOnAMissingFile)
{
    ScratchFolder folder;
    const std::string path = folder.Path("absent.csv");
    EXPECT_EXIT(ReadWaypointFileOrExit(path), testing::ExitedWithCode(1),
                "Error loading waypoint file! .*absent\\.csv");
    EXPECT_EQ(ReadWaypointFileOrExit(folder.Write("ok.csv", "1,2\n")).size(), 1u);
}

}  // namespace
}  // namespace DY
