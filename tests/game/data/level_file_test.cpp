// Level files: what each key becomes, and that no value of the wrong type can
// crash the reader; each one is rejected with the file, the field and where.
#include "game/data/level_file.hpp"

#include "engine/app/clock.hpp"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/error/error.h>

#include "data_test_files.hpp"

namespace DY {
namespace {

using test::ScratchFolder;

// A full level in one file: every key, numbers as integers and reals, the
// polarity rules, a skipped enemy, a duplicated key, extra coefficients.
const char* const kLevel = R"({
  "Title": "ignored",
  "Waves": [
    {
      "duration": 300, "entryDuration": 20.5, "exitDuration": 15,
      "timeBeforeEntry": 0.25, "timeBeforeNextWave": -1e-3,
      "SetsOfEnemies": [
        {
          "coefficients": [1, 2.5, -3, "extra", null],
          "Speed": 0.75,
          "EnemyWaypoints": "zigzag",
          "Enemies": [
            { "initialPosX": 1, "initialPosY": -0.5, "POLARITY": "SQUARE", "ShootingPattern": 2 },
            { "initialPosX": 1.5, "initialPosY": 0, "POLARITY": "square", "ShootingPattern": 1 },
            { "initialPosX": 2, "initialPosY": 0.5, "ShootingPattern": 1 },
            { "initialPosX": 2.5, "initialPosY": 0.75, "POLARITY": "CIRCLE" },
            { "initialPosX": 3, "initialPosX": "second", "initialPosY": 1, "POLARITY": "SQUARE ",
              "ShootingPattern": 0 }
          ]
        },
        { "coefficients": [0, 0, 0], "Speed": 1, "Speed": "second" }
      ]
    },
    {},
    { "Waves": [], "SetsOfEnemies": [] }
  ],
  "Waves": "the second Waves is ignored"
})";

// The expected values follow kLevel from top to bottom. It mixes values the reader must use with
// ones it must pass over, such as a second key of the same name with the wrong type.
TEST(LevelFile, ReadsEveryKeyIntoItsRecord) {
    ScratchFolder folder;
    // Starting at -1 means the 3 below can only have been written by the reader.
    std::int32_t waveCount = -1;
    const std::vector<DYWave> waves = LoadLevelFile(folder.Write("Level.json", kLevel), waveCount);

    // The root has a second "Waves" key that holds a string. Had the reader taken that one, the
    // file would have been rejected as not an array, so reaching 3 shows that the first key wins.
    ASSERT_EQ(waveCount, 3);
    ASSERT_EQ(waves.size(), 3u);

    const DYWave& w = waves[0];
    EXPECT_EQ(w.duration, 300.0f);
    EXPECT_EQ(w.entryDuration, 20.5f);
    EXPECT_EQ(w.exitDuration, 15.0f);
    EXPECT_EQ(w.timeBeforeEntry, 0.25f);
    // A negative time with an exponent is kept as written: the reader checks the type and the
    // float range of a time, not its sign.
    EXPECT_EQ(w.timeBeforeNextWave, -1e-3f);
    ASSERT_EQ(w.setCount, 2);
    ASSERT_EQ(w.sets.size(), 2u);

    const DYEnemySet& s = w.sets[0];
    // Only the first three elements are read. The array goes on with a string and a null, which
    // would be rejected if the type check reached them.
    EXPECT_EQ(s.coefficients, (std::array<float, 3>{1.0f, 2.5f, -3.0f}));
    EXPECT_EQ(s.speed, 0.75f);
    // The level gives just the name "zigzag"; the folder and the .csv ending are added by the
    // reader. The test makes no such file, so loading a level does not depend on it.
    EXPECT_EQ(s.waypointPath, "resources/Data/EnemyWaypoints/zigzag.csv");
    // enemyCount is the length of the JSON array, 5, while the enemies vector holds the 4 that
    // were kept. Code that indexes the vector must take its bound from the vector's size, not from
    // this count.
    EXPECT_EQ(s.enemyCount, 5) << "the entry without POLARITY is counted";

    struct Expected {
        float x, y;
        std::int32_t polarity, pattern;
    };
    // One row for each enemy kept, in file order. The JSON entry at x = 2 has no POLARITY and so
    // no row, which moves the last two enemies down to indexes 2 and 3. Polarity 1 needs the exact
    // text "SQUARE"; another string gives 0 and is not an error.
    const Expected expected[] = {
        {1.0f, -0.5f, 1, 2}, // "SQUARE" is Square
        {1.5f, 0.0f, 0, 1},  // lower case is Circle
        {2.5f, 0.75f, 0, 0}, // no ShootingPattern reads 0
        {3.0f, 1.0f, 0, 0},  // first initialPosX wins; "SQUARE " is not "SQUARE"
    };
    // This has to be an ASSERT, because the loop below indexes the vector by the expected rows and
    // would run past its end if fewer enemies were stored.
    ASSERT_EQ(s.enemies.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.enemies[i].initialPosition, (VOREN::vec2{expected[i].x, expected[i].y}));
        EXPECT_EQ(s.enemies[i].initialVelocity, (VOREN::vec2{0.0f, 0.0f}));
        EXPECT_EQ(s.enemies[i].polarity, expected[i].polarity);
        EXPECT_EQ(s.enemies[i].shootingPattern, expected[i].pattern);
    }

    // The second set leaves out its waypoints and enemies. Those keys are optional and give an
    // empty path and a count of 0, whereas coefficients must be present, as the reject cases show.
    const DYEnemySet& bare = w.sets[1];
    EXPECT_EQ(bare.speed, 1.0f) << "the first of a duplicated key is used";
    EXPECT_EQ(bare.waypointPath, "");
    EXPECT_EQ(bare.enemyCount, 0);
    EXPECT_TRUE(bare.enemies.empty());

    // An empty wave object is valid and reads as zeros. The last wave also has a "Waves" key of
    // its own, which means nothing at that level and is passed over.
    for (const DYWave* empty : {&waves[1], &waves[2]}) {
        EXPECT_EQ(empty->duration, 0.0f);
        EXPECT_EQ(empty->entryDuration, 0.0f);
        EXPECT_EQ(empty->exitDuration, 0.0f);
        EXPECT_EQ(empty->timeBeforeEntry, 0.0f);
        EXPECT_EQ(empty->timeBeforeNextWave, 0.0f);
        EXPECT_EQ(empty->setCount, 0);
        EXPECT_TRUE(empty->sets.empty());
    }
}

// Files that give no waves at all; the wave count is left as it was.
TEST(LevelFile, NoWavesLeavesTheCountAlone) {
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        int parseError;   // expected "Error: <code>" line, or -1 for none
    };
    // The first case is valid JSON whose key differs only in case, so it gives no waves and prints
    // nothing. The others fail in the parser. A missing file reports the same code as an empty
    // one. Comments, trailing commas and Infinity are errors because RapidJSON accepts them only
    // when asked to by parse flags, and 1e400 is beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"root without Waves", R"({"waves": [{}], "Level": 1})", -1},
        {"missing file", nullptr, rapidjson::kParseErrorDocumentEmpty},
        {"empty file", "", rapidjson::kParseErrorDocumentEmpty},
        {"cut short", R"({"Waves": [{"duration": 1)", rapidjson::kParseErrorObjectMissCommaOrCurlyBracket},
        {"trailing comma", R"({"Waves": [{},]})", rapidjson::kParseErrorValueInvalid},
        {"comment", "// level\n{\"Waves\": []}", rapidjson::kParseErrorValueInvalid},
        {"two roots", R"({"Waves": []} {})", rapidjson::kParseErrorDocumentRootNotSingular},
        {"infinity", R"({"Waves": [{"duration": Infinity}]})", rapidjson::kParseErrorValueInvalid},
        {"number too big for a double", R"({"Waves": [{"duration": 1e400}]})", rapidjson::kParseErrorNumberTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = c.text ? folder.Write("Level.json", c.text) : folder.Path("absent.json");
        // Any value other than 0 would do: it shows that the count is left alone and not set to
        // zero, so a caller cannot rely on it after a failed load.
        std::int32_t waveCount = 42;

        // The capture wraps only the load, and the check below compares the whole text, so an
        // extra line from the reader would fail the case too.
        testing::internal::CaptureStderr();
        const std::vector<DYWave> waves = LoadLevelFile(path, waveCount);
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(waves.empty());
        EXPECT_EQ(waveCount, 42);
        EXPECT_EQ(errors, c.parseError < 0 ? std::string() : "Error: " + std::to_string(c.parseError) + "\n");
    }
}

// A parser that calls itself for each nested array would need 200000 nested calls here and could
// run out of stack. The brackets are never closed, so the right outcome is an ordinary parse
// error. The code is not pinned, only that the output starts with "Error: ".
TEST(LevelFile, DeeplyNestedFileIsAnErrorNotAStackOverflow) {
    ScratchFolder folder;
    const std::string path = folder.Write("Level.json", "{\"Waves\": " + std::string(200000, '['));
    std::int32_t waveCount = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadLevelFile(path, waveCount).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Error: ", 0), 0u);
}

// The message leaves out the path because the scratch folder's name changes from run to run; the
// test puts it back in front before comparing.
struct RejectCase {
    const char* name;
    const char* json;
    const char* message; // after "<path>: "
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RejectCase. A
// failure then shows the case's name instead of a dump of the struct.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

// The fixture adds nothing of its own; it exists because TEST_P needs a class that carries the
// parameter type.
class LevelFileRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(LevelFileRejects, WrongTypeNamesTheFieldAndItsPosition) {
    const RejectCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder.Write("Level02.json", c.json);
    std::int32_t waveCount = 0;
    // Wrong types are reported by an exception, unlike parse errors, which print a code and return
    // no waves. The ADD_FAILURE line is reached only when nothing was thrown.
    try {
        LoadLevelFile(path, waveCount);
        ADD_FAILURE() << "the level was accepted";
    } catch (const DYLevelFileError& error) {
        // The whole message is compared, so changing the wording, the field path or an index
        // breaks these cases.
        EXPECT_EQ(error.what(), path + ": " + c.message);
    }
}

// Builds {"Waves": [ {}, {}, {}, {"SetsOfEnemies": [ <set> ]} ]} so that the
// position in the message has to count.
#define SET_IN_WAVE_3(set) "{\"Waves\": [{}, {}, {}, {\"SetsOfEnemies\": [" set "]}]}"
// The enemy under test sits at index 1, behind an empty object that is skipped for having no
// POLARITY. The messages say Enemies[1], which proves that skipped entries still count in the
// position. Both macros join adjacent string literals, so their argument must be a literal, not a
// variable.
#define ENEMY_IN_WAVE_0(enemy) \
    "{\"Waves\": [{\"SetsOfEnemies\": [{\"coefficients\": [0, 0, 0], \"Enemies\": [{}, " enemy "]}]}]}"

// The cases go from the root inwards. 1e39 and 4e38 are fine as doubles but exceed the largest
// float, about 3.4e38. 2147483648 is one more than an int32 can hold, and 1.0 is refused as a
// pattern because it is written as a real. The position cases keep a valid POLARITY, since an
// enemy without one is skipped before its position matters. Each name becomes part of a test name,
// so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileRejects,
    testing::Values(
        RejectCase{"RootNotAnObject", "[{}]", "root: expected an object"},
        RejectCase{"WavesNotAnArray", R"({"Waves": {"duration": 1}})", "Waves: expected an array"},
        RejectCase{"WaveNotAnObject", R"({"Waves": [{}, 5]})", "Waves[1]: expected an object"},
        RejectCase{"DurationAsString", R"({"Waves": [{"duration": "300"}]})", "Waves[0].duration: expected a number"},
        RejectCase{"TimeAsNull", R"({"Waves": [{"timeBeforeNextWave": null}]})",
                   "Waves[0].timeBeforeNextWave: expected a number"},
        RejectCase{"TimeBeyondFloat", R"({"Waves": [{"entryDuration": 1e39}]})",
                   "Waves[0].entryDuration: not finite as a 32-bit float"},
        RejectCase{"SetsNotAnArray", R"({"Waves": [{"SetsOfEnemies": {}}]})",
                   "Waves[0].SetsOfEnemies: expected an array"},
        RejectCase{"SetNotAnObject", SET_IN_WAVE_3("\"set\""), "Waves[3].SetsOfEnemies[0]: expected an object"},
        RejectCase{"SpeedAsString", SET_IN_WAVE_3(R"({"coefficients": [0, 0, 0], "Speed": "fast"})"),
                   "Waves[3].SetsOfEnemies[0].Speed: expected a number"},
        RejectCase{"SpeedAsBool", SET_IN_WAVE_3(R"({"coefficients": [0, 0, 0], "Speed": true})"),
                   "Waves[3].SetsOfEnemies[0].Speed: expected a number"},
        RejectCase{"CoefficientsMissing", SET_IN_WAVE_3(R"({"Speed": 1})"),
                   "Waves[3].SetsOfEnemies[0].coefficients: expected an array of at least three numbers"},
        RejectCase{"CoefficientsTooFew", SET_IN_WAVE_3(R"({"coefficients": [1, 2]})"),
                   "Waves[3].SetsOfEnemies[0].coefficients: expected an array of at least three numbers"},
        RejectCase{"CoefficientsNotAnArray", SET_IN_WAVE_3(R"({"coefficients": 1})"),
                   "Waves[3].SetsOfEnemies[0].coefficients: expected an array of at least three numbers"},
        RejectCase{"CoefficientNotANumber", SET_IN_WAVE_3(R"({"coefficients": [1, "2", 3]})"),
                   "Waves[3].SetsOfEnemies[0].coefficients[1]: expected a number"},
        RejectCase{"CoefficientBeyondFloat", SET_IN_WAVE_3(R"({"coefficients": [1, 2, -1e300]})"),
                   "Waves[3].SetsOfEnemies[0].coefficients[2]: not finite as a 32-bit float"},
        RejectCase{"WaypointsNotAString", SET_IN_WAVE_3(R"({"coefficients": [0, 0, 0], "EnemyWaypoints": 3})"),
                   "Waves[3].SetsOfEnemies[0].EnemyWaypoints: expected a string"},
        RejectCase{"WaypointsWithNul", SET_IN_WAVE_3(R"({"coefficients": [0, 0, 0], "EnemyWaypoints": "a\u0000b"})"),
                   "Waves[3].SetsOfEnemies[0].EnemyWaypoints: holds a NUL character"},
        RejectCase{"EnemiesNotAnArray", SET_IN_WAVE_3(R"({"coefficients": [0, 0, 0], "Enemies": {}})"),
                   "Waves[3].SetsOfEnemies[0].Enemies: expected an array"},
        RejectCase{"EnemyNotAnObject", ENEMY_IN_WAVE_0("[1, 2]"),
                   "Waves[0].SetsOfEnemies[0].Enemies[1]: expected an object"},
        RejectCase{"PositionAsString",
                   ENEMY_IN_WAVE_0(R"({"initialPosX": "1", "initialPosY": 0, "POLARITY": "SQUARE"})"),
                   "Waves[0].SetsOfEnemies[0].Enemies[1].initialPosX: expected a number"},
        RejectCase{"PositionBeyondFloat",
                   ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 4e38, "POLARITY": "SQUARE"})"),
                   "Waves[0].SetsOfEnemies[0].Enemies[1].initialPosY: not finite as a 32-bit float"},
        RejectCase{"PolarityAsNumber", ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": 1})"),
                   "Waves[0].SetsOfEnemies[0].Enemies[1].POLARITY: expected a string"},
        RejectCase{
            "PatternAsReal",
            ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": "SQUARE", "ShootingPattern": 1.0})"),
            "Waves[0].SetsOfEnemies[0].Enemies[1].ShootingPattern: expected an integer"},
        RejectCase{"PatternBeyondInt32",
                   ENEMY_IN_WAVE_0(
                       R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": "SQUARE", "ShootingPattern": 2147483648})"),
                   "Waves[0].SetsOfEnemies[0].Enemies[1].ShootingPattern: expected an integer"},
        RejectCase{
            "PatternAsString",
            ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": "SQUARE", "ShootingPattern": "2"})"),
            "Waves[0].SetsOfEnemies[0].Enemies[1].ShootingPattern: expected an integer"},
        // Any other pattern makes an enemy that never fires.
        RejectCase{
            "PatternAboveTwo",
            ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": "SQUARE", "ShootingPattern": 3})"),
            "Waves[0].SetsOfEnemies[0].Enemies[1].ShootingPattern: expected 0, 1 or 2"},
        RejectCase{
            "PatternNegative",
            ENEMY_IN_WAVE_0(R"({"initialPosX": 0, "initialPosY": 0, "POLARITY": "SQUARE", "ShootingPattern": -1})"),
            "Waves[0].SetsOfEnemies[0].Enemies[1].ShootingPattern: expected 0, 1 or 2"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

#undef SET_IN_WAVE_3
#undef ENEMY_IN_WAVE_0

// LoadLevelFileOrQuit turns both kinds of failure, a rejected file and one with no waves, into the
// same outcome: a message on stderr, an empty result, quitRequested set and exit status 1. It
// returns to its caller, so the caller must cope with an empty vector until the quit takes effect.
TEST(LevelFile, StagesEndTheRunThroughTheQuitPathOnALevelTheyCannotPlay) {
    // Ending the process from inside a scene's Load ran the exit handlers
    // under a live scene: its entities then freed their ids into freed memory.
    ScratchFolder folder;
    // Each message starts at the file name, so it can be searched for in the output whatever
    // scratch folder comes before it.
    const struct {
        const char* what;
        std::string path;
        const char* message;
    } cases[] = {
        {"rejected", folder.Write("Bad.json", R"({"Waves": [{"duration": "5"}]})"),
         "Bad.json: Waves[0].duration: expected a number"},
        {"no waves", folder.Write("Empty.json", R"({"Waves": []})"), "Empty.json: the level has no waves"},
        {"missing", folder.Path("absent.json"), "absent.json: the level has no waves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The quit flag and the exit status are globals. Without a reset, the values left by one
        // case would let the next one pass even if it set nothing.
        VOREN::ResetClock();
        std::int32_t waveCount = 0;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadLevelFileOrQuit(c.path, waveCount).empty());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(VOREN::quitRequested);
        EXPECT_EQ(VOREN::exitStatus, 1);
    }

    // The loop leaves the quit flag set and the status at 1, so both have to be cleared before
    // checking that a good level leaves them alone.
    VOREN::ResetClock();
    std::int32_t waveCount = 0;
    // Two empty waves are enough to count as playable: what is refused is a level with no waves,
    // not a wave with no enemies.
    const std::string good = folder.Write("Good.json", R"({"Waves": [{}, {}]})");
    EXPECT_EQ(LoadLevelFileOrQuit(good, waveCount).size(), 2u);
    EXPECT_EQ(waveCount, 2);
    EXPECT_FALSE(VOREN::quitRequested);
    EXPECT_EQ(VOREN::exitStatus, 0);
}

} // namespace
} // namespace DY
