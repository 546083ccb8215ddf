// The level files the game ships, read the way the stages read them: each one
// must load with waves to play, and every set must name a waypoint file that
// exists, so a broken data file fails here and not in the middle of a stage.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/data/level_file.hpp"
#include "game/data/waypoint_file.hpp"

namespace DY {
namespace {

TEST(ShippedLevels, EveryLevelLoadsAndNamesWaypointsThatExist) {
    const std::string source = DYADRA_SOURCE_DIR "/";
    std::set<std::string> waypointFiles;
    for (const char* level : {"resources/Levels/Level01.json", "resources/Levels/Level02.json",
                              "resources/Levels/Level03.json", "resources/Levels/Cutscene.json"}) {
        SCOPED_TRACE(level);
        std::int32_t waveCount = -1;
        std::vector<DYWave> waves;
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(waves = LoadLevelFile(source + level, waveCount));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_FALSE(waves.empty());
        EXPECT_EQ(waveCount, static_cast<std::int32_t>(waves.size()));
        for (const DYWave& wave : waves) {
            for (const DYEnemySet& set : wave.sets) {
                EXPECT_FALSE(set.waypointPath.empty()) << "a set without EnemyWaypoints cannot be armed";
                EXPECT_EQ(set.enemyCount, static_cast<std::int32_t>(set.enemies.size()))
                    << "an enemy entry is skipped for a missing key";
                for (const DYEnemySpawn& enemy : set.enemies)
                    EXPECT_TRUE(enemy.shootingPattern >= 0 && enemy.shootingPattern <= 2) << enemy.shootingPattern;
                if (!set.waypointPath.empty()) waypointFiles.insert(set.waypointPath);
            }
        }
    }
    for (const std::string& path : waypointFiles) {
        SCOPED_TRACE(path);
        std::vector<VOREN::vec2> points;
        EXPECT_NO_THROW(points = ReadWaypointFile(source + path));
        EXPECT_FALSE(points.empty());
    }
}

} // namespace
} // namespace DY
