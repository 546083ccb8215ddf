// The flag table: each row reads one flag (and its value, if it takes one)
// into DYCommandLine and carries its line of the usage text.
#include "game/data/command_line.hpp"

#include <cstddef>
#include <functional>

#ifndef DYADRA_VERSION
// Turns the program's arguments into a DYCommandLine, driven by one table of flags that the parser
// and the usage text both walk, so a new row shows up in both. The parser splits an argument into
// flag and value, finds the row, checks whether a value is allowed or required, and lets the row's
// store function write the field. The first problem fills error and ends the parse. The result of
// a run is kept in one stored object that the getter and setter share.
#define DYADRA_VERSION "unknown"
#endif

namespace DY {
namespace {

// The name is compared whole, dashes included. valueName does two jobs: it decides whether the
// parser asks for a value, and it is the placeholder shown in the usage text and in the
// missing-value error.
struct FlagRow {
    const char* name;
    const char* valueName; // nullptr: the flag takes no value
    const char* help;
    // Stores the flag; returns an error text, empty when the value was fine.
    std::function<std::string(DYCommandLine&, const std::string& value)> store;
};

// Built on the first call and never changed afterwards, so the parser may hold a pointer to a row
// while it works.
const std::vector<FlagRow>& FlagTable() {
    using Line = DYCommandLine;
    using Value = const std::string&;
    // One row a flag reads best as a table.
    // clang-format off
    static const std::vector<FlagRow> table = {
        {"--help", nullptr, "print this help and exit",
         [](Line& c, Value) { c.help = true; return std::string(); }},
        {"--version", nullptr, "print the game's version and exit",
         [](Line& c, Value) { c.version = true; return std::string(); }},
        {"--windowed", nullptr, "play in a window this run (the saved setting is kept)",
         [](Line& c, Value) { c.fullscreen = false; return std::string(); }},
        {"--fullscreen", nullptr, "play fullscreen this run (the saved setting is kept)",
         [](Line& c, Value) { c.fullscreen = true; return std::string(); }},
        {"--verify-replay", "FILE", "play a replay without a window, say whether it matches, exit",
         [](Line& c, Value value) {
             // Reached by "--verify-replay=" or an empty next argument. An empty field means "not
             // asked", so storing it would silently drop the flag.
             if (value.empty()) return std::string("needs a file name");
             c.verifyReplay = value;
             return std::string();
         }},
        {"--watch-replay", "FILE", "start by watching a replay in the window (Escape pauses)",
         [](Line& c, Value value) {
             if (value.empty()) return std::string("needs a file name");
             c.watchReplay = value;
             return std::string();
         }},
        {"--quality", "full|high|medium|low|auto", "draw with this graphics preset this run (not saved)",
         [](Line& c, Value value) {
             c.quality = ParseGraphicsPreset(value);
             return c.quality ? std::string() : "'" + value + "' is not one of full, high, medium, low, auto";
         }},
        {"--show-fps", nullptr, "show the frame rate, and print it every 5 s",
         [](Line& c, Value) { c.showFps = true; return std::string(); }},
        {"--show-game-time", nullptr, "print the wall-clock and game time every second",
         [](Line& c, Value) { c.showGameTime = true; return std::string(); }},
    };
    // clang-format on
    return table;
}

} // namespace

// Flags are stored as they are met, so a later one overrides an earlier one: "--windowed
// --fullscreen" ends with fullscreen true. After an error, the flags before it are still set in
// the result.
DYCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    DYCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool valueInline = false;
        // "--flag=value" as well as "--flag value".
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            // Splits at the first '=': "--quality=high" gives "--quality" and "high", and a file
            // name may itself contain '='. The value has to be copied out before the resize cuts
            // it off.
            value = arg.substr(equals + 1);
            arg.resize(equals);
            valueInline = true;
        }
        const FlagRow* row = nullptr;
        for (const FlagRow& candidate : FlagTable())
            if (arg == candidate.name) row = &candidate;
        if (row == nullptr) {
            result.error = "unknown argument '" + args[i] + "'";
            return result;
        }
        if (row->valueName == nullptr && valueInline) {
            result.error = std::string(row->name) + " takes no value";
            return result;
        }
        if (row->valueName != nullptr && !valueInline) {
            if (i + 1 >= args.size()) {
                result.error = std::string(row->name) + " needs a value (" + row->valueName + ")";
                return result;
            }
            // Takes the next argument whatever it looks like, so "--verify-replay --help" names a
            // file called "--help". The increment keeps the loop from reading it again as a flag.
            value = args[++i];
        }
        if (std::string error = row->store(result, value); !error.empty()) {
            result.error = std::string(row->name) + ": " + error;
            return result;
        }
    }
    return result;
}

DYCommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null pointer becomes an empty string, because a
    // std::string cannot be built from null.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return ParseCommandLine(args);
}

std::string CommandLineUsage() {
    std::string text = "Usage: dyadra [options]\n\nOptions:\n";
    for (const FlagRow& row : FlagTable()) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName != nullptr) left += std::string(" ") + row.valueName;
        // Lines the help texts up at column 26. The --quality row is 37 characters wide on the
        // left, so it gets two spaces instead of padding.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        text += left + row.help + "\n";
    }
    return text;
}

const char* GameVersion() { return DYADRA_VERSION; }

namespace {
DYCommandLine& StoredCommandLine() {
    static DYCommandLine commandLine;
    return commandLine;
}
} // namespace

const DYCommandLine& CurrentCommandLine() { return StoredCommandLine(); }
void SetCurrentCommandLine(const DYCommandLine& commandLine) { StoredCommandLine() = commandLine; }

} // namespace DY
