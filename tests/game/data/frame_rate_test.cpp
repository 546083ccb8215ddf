// The frame-rate figures: the line --show-fps prints every 5 s and the
// counter's figure.
#include "game/data/frame_rate.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace DY {
namespace {

TEST(FrameRate, TheLineHasOneDecimalAndThePreset) {
    EXPECT_EQ(FrameRateLine(23.44f, "low"), "fps 23.4 low");
    EXPECT_EQ(FrameRateLine(0.46f, "full"), "fps 0.5 full");
    EXPECT_EQ(FrameRateLine(144.0f, "high"), "fps 144.0 high");
}

TEST(FrameRate, ALineEveryFiveSecondsOfFramesWithTheRateOverThem) {
    DYFrameRateMeter meter;
    std::vector<float> lines;
    // 5 s at 20 fps, then 5 s at 40 fps, with a stalled clock in between.
    for (int i = 0; i < 100; ++i)
        if (auto rate = meter.Frame(0.05f)) lines.push_back(*rate);
    EXPECT_FALSE(meter.Frame(0.0f).has_value());
    for (int i = 0; i < 200; ++i)
        if (auto rate = meter.Frame(0.025f)) lines.push_back(*rate);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0], 20.0f, 0.3f);
    EXPECT_NEAR(lines[1], 40.0f, 0.5f);
    EXPECT_NEAR(meter.Shown(), 40.0f, 0.5f);
}

TEST(FrameRate, TheCounterFollowsTheLastHalfSecond) {
    DYFrameRateMeter meter;
    EXPECT_EQ(meter.Shown(), 0.0f);
    for (int i = 0; i < 30; ++i) meter.Frame(1.0f / 60.0f);
    EXPECT_NEAR(meter.Shown(), 60.0f, 0.5f);
    meter.Frame(2.0f); // one very slow frame
    EXPECT_NEAR(meter.Shown(), 0.5f, 0.01f);
}

} // namespace
} // namespace DY
