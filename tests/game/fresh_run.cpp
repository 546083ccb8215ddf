// Every unit test starts on a fresh Normal run: the run (difficulty, score,
// practice) lives for the whole program, and a test that plays Hard must not
// hand its numbers to the tests after it in the same process.
#include <gtest/gtest.h>

#include "game/gameplay/run.hpp"

namespace {

class FreshRunListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { DY::BeginRun(DY::DYDifficulty::Normal, false); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunListener);
    return true;
}();

} // namespace
