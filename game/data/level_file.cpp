// Reads level files. RapidJSON's typed getters assert on a value of the wrong
// type, so every value is checked here first and a bad one rejects the whole
// level with a message that says where it is.
#include "game/data/level_file.hpp"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "engine/app/clock.hpp"
#include "game/data/json_document.hpp"

namespace DY {
namespace {

using Value = rapidjson::Value;

// Walks the document once, from waves to sets to enemies, carrying a text position such as
// "Waves[3].SetsOfEnemies[0]" down through the calls so that a rejection can say where it
// happened. The first bad value throws out of the whole walk, so a partly read level is never
// returned. Only a reference to the file name is kept, so the string must outlive the reader.
class LevelReader {
public:
    explicit LevelReader(const std::string& fileName) : fileName(fileName) {}

    // waveCount is left alone when there is no "Waves" member, but it is set before the elements
    // are read. If a later element is rejected, the exception leaves with waveCount already
    // changed.
    std::vector<DYWave> Read(const rapidjson::Document& document, std::int32_t& waveCount) const {
        std::vector<DYWave> waves;
        if (document.IsNull()) return waves; // unreadable or not JSON, already reported
        if (!document.IsObject()) Reject("root", "expected an object");
        const Value* list = Find(document, "Waves");
        if (list == nullptr) return waves;
        if (!list->IsArray()) Reject("Waves", "expected an array");

        waveCount = static_cast<std::int32_t>(list->Size());
        waves.reserve(list->Size());
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) waves.push_back(ReadWave((*list)[i], Index("Waves", i)));
        return waves;
    }

private:
    const std::string& fileName;

    // Being noreturn, it lets the checks below use a value straight after testing it, with no else
    // branch.
    [[noreturn]] void Reject(const std::string& where, const char* problem) const {
        throw DYLevelFileError(fileName + ": " + where + ": " + problem);
    }

    // Index("Waves", 3) gives "Waves[3]", and Member on that with "duration" gives
    // "Waves[3].duration".
    static std::string Index(const std::string& where, rapidjson::SizeType i) {
        return where + "[" + std::to_string(i) + "]";
    }

    static std::string Member(const std::string& where, const char* key) { return where + "." + key; }

    // The first member with that name (duplicates after it are ignored).
    static const Value* Find(const Value& object, const char* key) {
        // FindMember needs an object, so callers check the type first. The returned pointer refers
        // into the document and holds only while that is alive and unmodified.
        auto it = object.FindMember(key);
        return it == object.MemberEnd() ? nullptr : &it->value;
    }

    void RequireObject(const Value& value, const std::string& where) const {
        if (!value.IsObject()) Reject(where, "expected an object");
    }

    // Accepts integers and fractions alike. The range test is written as a negated "<=" so that a
    // NaN, which fails every comparison, is rejected too; 1e39 is also rejected, since FLT_MAX is
    // about 3.4e38.
    float Number(const Value& value, const std::string& where) const {
        if (!value.IsNumber()) Reject(where, "expected a number");
        const double d = value.GetDouble();
        // Converting a double beyond the float range is undefined, and an
        // infinite time or position would break the wave clock and the curves.
        if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) Reject(where, "not finite as a 32-bit float");
        return static_cast<float>(d);
    }

    // A missing key means 0, but a key that is present with null or a string is rejected by
    // Number.
    float OptionalNumber(const Value& object, const char* key, const std::string& where) const {
        const Value* value = Find(object, key);
        return value == nullptr ? 0.0f : Number(*value, Member(where, key));
    }

    // Null means the key is absent; an empty array comes back as a valid pointer of size 0. An
    // explicit JSON null is rejected.
    const Value* OptionalArray(const Value& object, const char* key, const std::string& where) const {
        const Value* value = Find(object, key);
        if (value != nullptr && !value->IsArray()) Reject(Member(where, key), "expected an array");
        return value;
    }

    // Each element of "SetsOfEnemies" either yields a set or throws, so setCount and sets.size()
    // agree in a returned wave.
    DYWave ReadWave(const Value& object, const std::string& where) const {
        RequireObject(object, where);
        DYWave wave;
        wave.duration = OptionalNumber(object, "duration", where);
        wave.entryDuration = OptionalNumber(object, "entryDuration", where);
        wave.exitDuration = OptionalNumber(object, "exitDuration", where);
        wave.timeBeforeEntry = OptionalNumber(object, "timeBeforeEntry", where);
        wave.timeBeforeNextWave = OptionalNumber(object, "timeBeforeNextWave", where);

        if (const Value* sets = OptionalArray(object, "SetsOfEnemies", where)) {
            const std::string setsWhere = Member(where, "SetsOfEnemies");
            wave.setCount = static_cast<std::int32_t>(sets->Size());
            wave.sets.reserve(sets->Size());
            for (rapidjson::SizeType i = 0; i < sets->Size(); ++i)
                wave.sets.push_back(ReadSet((*sets)[i], Index(setsWhere, i)));
        }
        return wave;
    }

    // "coefficients" is the one member a set must have; the others may be absent and then keep
    // their defaults.
    DYEnemySet ReadSet(const Value& object, const std::string& where) const {
        RequireObject(object, where);
        DYEnemySet set;

        const std::string coefficientsWhere = Member(where, "coefficients");
        const Value* coefficients = Find(object, "coefficients");
        // The order of the tests matters: Size() may be asked only of an array. Entries after the
        // third are ignored.
        if (coefficients == nullptr || !coefficients->IsArray() || coefficients->Size() < 3)
            Reject(coefficientsWhere, "expected an array of at least three numbers");
        for (rapidjson::SizeType i = 0; i < 3; ++i)
            set.coefficients[i] = Number((*coefficients)[i], Index(coefficientsWhere, i));

        set.speed = OptionalNumber(object, "Speed", where);

        if (const Value* name = Find(object, "EnemyWaypoints")) {
            if (!name->IsString()) Reject(Member(where, "EnemyWaypoints"), "expected a string");
            // The length is passed explicitly because a view built from the pointer alone would
            // end at the first NUL and hide it from the check below.
            const std::string_view base(name->GetString(), name->GetStringLength());
            // A NUL inside the name would silently open a different file.
            if (base.find('\0') != std::string_view::npos)
                Reject(Member(where, "EnemyWaypoints"), "holds a NUL character");
            // The name "loop" becomes "resources/Data/EnemyWaypoints/loop.csv". Without the key
            // the path stays empty.
            set.waypointPath = std::string(kWaypointFolder).append(base).append(".csv");
        }

        if (const Value* enemies = OptionalArray(object, "Enemies", where)) {
            const std::string enemiesWhere = Member(where, "Enemies");
            // This may exceed enemies.size(): five entries of which one lacks "POLARITY" give
            // enemyCount 5 and four spawns. Positions in messages count the skipped entry as well,
            // so they match the file.
            set.enemyCount = static_cast<std::int32_t>(enemies->Size());
            set.enemies.reserve(enemies->Size());
            for (rapidjson::SizeType i = 0; i < enemies->Size(); ++i) {
                const Value& enemy = (*enemies)[i];
                const std::string enemyWhere = Index(enemiesWhere, i);
                RequireObject(enemy, enemyWhere);
                // An entry without all three keys is skipped, but still counted.
                const Value* x = Find(enemy, "initialPosX");
                const Value* y = Find(enemy, "initialPosY");
                const Value* polarity = Find(enemy, "POLARITY");
                if (x == nullptr || y == nullptr || polarity == nullptr) continue;
                set.enemies.push_back(ReadEnemy(enemy, *x, *y, *polarity, enemyWhere));
            }
        }
        return set;
    }

    // x, y and polarity were already found by ReadSet, which passes them on to save a second
    // search. Their types are still unchecked here.
    DYEnemySpawn ReadEnemy(const Value& object, const Value& x, const Value& y, const Value& polarity,
                           const std::string& where) const {
        DYEnemySpawn spawn;
        spawn.initialPosition = {Number(x, Member(where, "initialPosX")), Number(y, Member(where, "initialPosY"))};
        spawn.initialVelocity = {0.0f, 0.0f};

        if (!polarity.IsString()) Reject(Member(where, "POLARITY"), "expected a string");
        // Byte for byte, length included: "SQUARE" and nothing else is Square.
        const std::string_view text(polarity.GetString(), polarity.GetStringLength());
        // Any other string, "square" included, gives 0 without an error.
        spawn.polarity = text == std::string_view("SQUARE") ? 1 : 0;

        if (const Value* pattern = Find(object, "ShootingPattern")) {
            // IsInt is false for 1.0, which RapidJSON stores as a double, and for integers beyond
            // 32 bits, so GetInt below cannot assert.
            if (!pattern->IsInt()) Reject(Member(where, "ShootingPattern"), "expected an integer");
            spawn.shootingPattern = pattern->GetInt();
            // Enemies know patterns 0 to 2; any other would never fire.
            if (spawn.shootingPattern < 0 || spawn.shootingPattern > 2)
                Reject(Member(where, "ShootingPattern"), "expected 0, 1 or 2");
        }
        return spawn;
    }
};

} // namespace

std::vector<DYWave> ReadLevelDocument(const rapidjson::Document& document, const std::string& fileName,
                                      std::int32_t& waveCount) {
    return LevelReader(fileName).Read(document, waveCount);
}

std::vector<DYWave> LoadLevelFile(const std::string& path, std::int32_t& waveCount) {
    const rapidjson::Document document = LoadJsonDocument(path);
    return ReadLevelDocument(document, path, waveCount);
}

// Only DYLevelFileError is caught; other exceptions pass through. Callers should go by the
// returned list, since waveCount may be nonzero after a rejection.
std::vector<DYWave> LoadLevelFileOrQuit(const std::string& path, std::int32_t& waveCount) {
    std::vector<DYWave> waves;
    try {
        waves = LoadLevelFile(path, waveCount);
    } catch (const DYLevelFileError& error) {
        std::cerr << error.what() << '\n';
        // The request does not end this function. Returning at once keeps the "no waves" message
        // below from being printed as well.
        VOREN::RequestQuit(EXIT_FAILURE);
        return {};
    }
    // Reached by an unreadable file, a missing "Waves" and an empty "Waves" array, none of which
    // throws.
    if (waves.empty()) {
        std::cerr << path << ": the level has no waves (missing or unreadable file, invalid JSON, "
                  << "or no entries in \"Waves\")\n";
        VOREN::RequestQuit(EXIT_FAILURE);
    }
    return waves;
}

} // namespace DY
