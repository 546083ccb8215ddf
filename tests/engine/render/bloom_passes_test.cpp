// The bloom pass count the whole-game checks may lower: only even counts
// from 0 to 20 are taken, anything else keeps the game's 20.
#include <gtest/gtest.h>

#include "engine/render/bloom.hpp"

TEST(BloomPassCount, TakesEvenCountsUpToTwentyAndNothingElse) {
    const struct {
        const char* value;
        int passes;
    } cases[] = {
        {nullptr, 20}, {"", 20},   {"2", 2},   {"0", 0},  {"20", 20},  {"3", 20},
        {"22", 20},    {"-2", 20}, {"2x", 20}, {" 2", 2}, {"abc", 20}, {"99999999999999999999", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        EXPECT_EQ(VOREN::BloomPassCount(c.value), c.passes);
    }
}
