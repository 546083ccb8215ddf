// Reads a level with the game's readers and flies it through the play harness.
#include "level_flight.hpp"

#include <filesystem>
#include <set>

#include "game/data/json_document.hpp"
#include "game/data/level_file.hpp"
#include "game/data/waypoint_file.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/stages/wave_manager.hpp"
#include "support/play_harness.hpp"

namespace levelcheck {

namespace {

std::string Index(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// What the game's reader accepts but reads as something other than the file
// seems to say: a missing time is 0 (the phase ends at once), any polarity
// but "SQUARE" is a circle, a missing pattern is straight. In our own content
// each of these is a typo.
void CheckWhatTheGameReadsSilently(const rapidjson::Value& waves, const std::string& path,
                                   std::vector<std::string>& errors) {
    static const char* const kTimes[] = {"duration", "entryDuration", "exitDuration", "timeBeforeEntry",
                                         "timeBeforeNextWave"};
    for (rapidjson::SizeType w = 0; w < waves.Size(); ++w) {
        const rapidjson::Value& wave = waves[w];
        const std::string waveWhere = path + ": " + Index("Waves", w);
        for (const char* key : kTimes)
            if (!wave.HasMember(key))
                errors.push_back(waveWhere + ": missing \"" + key + "\", which the game reads as 0");
        if (!wave.HasMember("SetsOfEnemies")) continue;
        const rapidjson::Value& sets = wave["SetsOfEnemies"];
        for (rapidjson::SizeType s = 0; s < sets.Size(); ++s) {
            if (!sets[s].HasMember("Enemies")) continue;
            const rapidjson::Value& enemies = sets[s]["Enemies"];
            for (rapidjson::SizeType e = 0; e < enemies.Size(); ++e) {
                const std::string where = waveWhere + "." + Index("SetsOfEnemies", s) + "." + Index("Enemies", e);
                const rapidjson::Value& enemy = enemies[e];
                auto polarity = enemy.FindMember("POLARITY");
                if (polarity != enemy.MemberEnd() && polarity->value.IsString()) {
                    const std::string text = polarity->value.GetString();
                    if (text != "CIRCLE" && text != "SQUARE")
                        errors.push_back(where + ".POLARITY: \"" + text +
                                         "\" is neither \"CIRCLE\" nor \"SQUARE\"; the game makes it a circle");
                }
                if (!enemy.HasMember("ShootingPattern"))
                    errors.push_back(where + ": missing \"ShootingPattern\", which the game reads as 0 (straight)");
            }
        }
    }
}

} // namespace

Level ReadLevel(const std::string& path, std::vector<std::string>& errors) {
    Level level;
    if (!std::filesystem::is_regular_file(path)) {
        errors.push_back(path + ": cannot be opened");
        return level;
    }
    const rapidjson::Document document = DY::LoadJsonDocument(path);
    std::int32_t waveCount = 0;
    try {
        level.waves = DY::ReadLevelDocument(document, path, waveCount);
    } catch (const DY::DYLevelFileError& error) {
        errors.push_back(error.what());
        return level;
    }
    if (level.waves.empty()) {
        // The stage would end the program here.
        errors.push_back(path + ": no waves (not valid JSON, or no entries in \"Waves\")");
        return level;
    }
    const rapidjson::Value& waves = document["Waves"];
    for (const rapidjson::Value& wave : waves.GetArray()) {
        auto name = wave.FindMember("Name");
        level.names.push_back(name != wave.MemberEnd() && name->value.IsString() ? name->value.GetString() : "");
    }
    CheckWhatTheGameReadsSilently(waves, path, errors);

    std::set<std::string> waypointFiles;
    for (std::size_t w = 0; w < level.waves.size(); ++w) {
        const DY::DYWave& wave = level.waves[w];
        const std::string waveWhere = path + ": " + Index("Waves", w);
        const float times[] = {wave.duration, wave.entryDuration, wave.exitDuration, wave.timeBeforeEntry,
                               wave.timeBeforeNextWave};
        for (float t : times)
            if (t < 0) errors.push_back(waveWhere + ": a negative time ends its phase at once");
        for (std::size_t s = 0; s < wave.sets.size(); ++s) {
            const DY::DYEnemySet& set = wave.sets[s];
            const std::string where = waveWhere + "." + Index("SetsOfEnemies", s);
            if (set.enemyCount != static_cast<std::int32_t>(set.enemies.size()))
                errors.push_back(
                    where + ": " + std::to_string(set.enemyCount - static_cast<std::int32_t>(set.enemies.size())) +
                    " of its enemies lack \"initialPosX\", \"initialPosY\" or \"POLARITY\" and are skipped");
            for (std::size_t e = 0; e < set.enemies.size(); ++e) {
                const std::int32_t pattern = set.enemies[e].shootingPattern;
                if (pattern < DY::StraightPattern || pattern > DY::RadialPattern)
                    errors.push_back(where + " enemy " + std::to_string(e + 1) + ": ShootingPattern " +
                                     std::to_string(pattern) + " is none of 0 straight, 1 spread, 2 radial");
            }
            // The director reads every set's waypoint file when it arms the
            // wave, and ends the program if it cannot.
            if (set.waypointPath.empty()) {
                errors.push_back(where + ": \"EnemyWaypoints\" must name a waypoint file");
            } else if (waypointFiles.insert(set.waypointPath).second) {
                try {
                    DY::ReadWaypointFile(set.waypointPath);
                } catch (const DY::DYWaypointFileError& error) {
                    errors.push_back(where + ": " + error.what() + " " + error.path());
                }
            }
        }
    }
    return level;
}

LevelFlight FlyLevel(const std::string& levelPath, float dt, float waypointTimer) {
    DYTest::DYPlayHarness harness(levelPath);
    harness.dt = dt;
    DY::DYWaveManager& director = harness.Waves();

    LevelFlight flight;
    flight.dt = dt;
    flight.waves.resize(director.waves.size());
    std::int32_t seenWave = -1;
    // Far beyond any stage: a wave whose phase never ends still stops.
    const auto maxFrames = static_cast<std::int64_t>(1200.0f / dt);
    while (!director.levelComplete && harness.frame < maxFrames) {
        const std::int64_t frame = harness.frame;
        harness.Step();
        const std::int32_t w = director.currentWave;
        if (w < 0 || w >= static_cast<std::int32_t>(flight.waves.size())) break;
        WaveFlight& wave = flight.waves[static_cast<std::size_t>(w)];
        if (w != seenWave) {
            // Armed in this frame (wave 0: just before it); the director
            // arms its pool in the order of the sets and their enemies. Each
            // pool slot keeps its waypoint timer from whatever wave it last
            // flew in, which depends on what was shot down when: the flight
            // starts every ship of the wave at the same given point of the
            // interval instead, as a formation is designed to fly.
            seenWave = w;
            for (std::int32_t k = 0; k < director.armedCount; ++k) director.Enemy(k).waypointTimer = waypointTimer;
            wave.startFrame = frame;
            const DY::DYWave& records = director.waves[static_cast<std::size_t>(w)];
            for (std::size_t s = 0; s < records.sets.size(); ++s)
                for (std::size_t e = 0; e < records.sets[s].enemies.size(); ++e)
                    if (static_cast<std::int32_t>(wave.ships.size()) < director.armedCount)
                        wave.ships.push_back({s, e, {}, {}, {}, false});
        }
        std::vector<VOREN::vec2> ShipFlight::*track = nullptr;
        switch (director.phase) {
        case DY::BeforeEntry: ++wave.waitFrames; break;
        case DY::Entry:
            ++wave.entryFrames;
            track = &ShipFlight::entry;
            break;
        case DY::Fight:
            ++wave.fightFrames;
            track = &ShipFlight::patrol;
            break;
        case DY::Exit:
            ++wave.exitFrames;
            track = &ShipFlight::exit;
            break;
        case DY::BetweenWaves: ++wave.pauseFrames; break;
        }
        if (track == nullptr) continue;
        for (std::size_t k = 0; k < wave.ships.size(); ++k) {
            ShipFlight& ship = wave.ships[k];
            DY::DYEnemyBase& enemy = director.Enemy(static_cast<std::int32_t>(k));
            if (!enemy.IsAlive()) {
                ship.shotDown = true;
                continue;
            }
            const auto& position = DY::TransformOf(enemy.id).position;
            (ship.*track).push_back({position.x, position.y});
        }
    }
    flight.frames = harness.frame;
    flight.completed = director.levelComplete;
    return flight;
}

} // namespace levelcheck
