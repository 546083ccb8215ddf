// Keeps a test program's high-score table out of the build's resources
// folder: the stages write the cleared stages and the lose scene the
// entries, which must never reach the table the built game reads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/data/high_scores.hpp"

namespace DYTest {

class HighScoresSandbox : public ::testing::Environment {
public:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("dyadra-highscores-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        DY::HighScores().Load((dir / "highscores.ini").string());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

// Registers the sandbox once per test program (call from a static).
inline bool RegisterHighScoresSandbox() {
    ::testing::AddGlobalTestEnvironment(new HighScoresSandbox);
    return true;
}

} // namespace DYTest
