// The command line: flags read into one run's options, bad arguments caught
// with a reason, and the usage naming every flag.
#include "game/data/command_line.hpp"

#include <gtest/gtest.h>

namespace DY {
namespace {

// Each row is parsed on its own and compared field by field. A refusal is recognised only by a
// non-empty error text, so the wording is free to change without touching the table.
TEST(CommandLineTest, FlagsAreReadAndBadArgumentsGiveAReason) {
    struct Case {
        std::vector<std::string> args;
        bool error;
        bool help;
        bool version;
        // Three states: nullopt means neither window flag was given, which must stay distinct from
        // false, an explicit request for a window.
        std::optional<bool> fullscreen;
    };
    const Case cases[] = {
        {{}, false, false, false, std::nullopt},
        {{"--help"}, false, true, false, std::nullopt},
        {{"--version"}, false, false, true, std::nullopt},
        {{"--windowed"}, false, false, false, false},
        {{"--fullscreen"}, false, false, false, true},
        {{"--fullscreen", "--windowed"}, false, false, false, false}, // the last one holds
        {{"--bogus"}, true, false, false, std::nullopt},
        {{"-h"}, true, false, false, std::nullopt},
        {{"windowed"}, true, false, false, std::nullopt},
        {{"--help=yes"}, true, false, false, std::nullopt},
        {{""}, true, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const DYCommandLine result = ParseCommandLine(c.args);
        // The arguments joined with spaces label any failure with the command line that caused it;
        // the row without arguments gives an empty label.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(!result.error.empty(), c.error) << result.error;
        // After a refusal the other fields are not compared, so their values in the error rows are
        // mere fillers.
        if (c.error) continue;
        EXPECT_EQ(result.help, c.help);
        EXPECT_EQ(result.version, c.version);
        EXPECT_EQ(result.fullscreen, c.fullscreen);
    }
}

// The preset is accepted both as the next argument and after an equals sign, and "Auto" shows that
// a capital is allowed. A missing or empty value is refused, as is a value given to --show-fps.
TEST(CommandLineTest, QualityTakesAPresetNameAndShowFpsNone) {
    struct Case {
        std::vector<std::string> args;
        std::optional<DYGraphicsPreset> quality; // empty with error set: refused
        bool error;
        bool showFps;
    };
    const Case cases[] = {
        {{"--quality", "low"}, DYGraphicsPreset::Low, false, false},
        {{"--quality=full", "--show-fps"}, DYGraphicsPreset::Full, false, true},
        {{"--show-fps", "--quality", "Auto"}, DYGraphicsPreset::Auto, false, true},
        {{"--quality", "ultra"}, std::nullopt, true, false},
        {{"--quality"}, std::nullopt, true, false},
        {{"--quality="}, std::nullopt, true, false},
        {{"--show-fps=1"}, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        // Calling front() needs at least one argument in every row, so an empty row must not be
        // added here. The label shows at most the first two arguments.
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const DYCommandLine result = ParseCommandLine(c.args);
        EXPECT_EQ(!result.error.empty(), c.error) << result.error;
        if (c.error) continue;
        EXPECT_EQ(result.quality, c.quality);
        EXPECT_EQ(result.showFps, c.showFps);
    }
    // The reason must quote the refused value, not just report that some preset was wrong.
    EXPECT_NE(ParseCommandLine({"--quality", "ultra"}).error.find("'ultra' is not one of"), std::string::npos);
    // The benchmarks' clock lines come with their own flag, not with the counter's.
    const DYCommandLine timed = ParseCommandLine({"--quality", "low", "--show-game-time"});
    EXPECT_TRUE(timed.error.empty()) << timed.error;
    EXPECT_TRUE(timed.showGameTime);
    EXPECT_FALSE(timed.showFps);
    // The other direction: asking for the counter alone must leave the clock lines off.
    EXPECT_FALSE(ParseCommandLine({"--show-fps"}).showGameTime);
}

TEST(CommandLineTest, UsageListsEveryFlagAndTheVersionIsTheBuilds) {
    const std::string usage = CommandLineUsage();
    for (const char* flag : {"--help", "--version", "--windowed", "--fullscreen", "--quality", "--show-fps"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    // Compares the characters rather than the pointers, so the result does not depend on where
    // either string is stored.
    EXPECT_STRNE(GameVersion(), "unknown");
    // An unknown flag must be repeated in its reason, so the user can tell which argument was
    // refused.
    EXPECT_NE(ParseCommandLine({"--nope"}).error.find("--nope"), std::string::npos);
}

} // namespace
} // namespace DY
