// The render quality setting: what reaches the renderer for odd values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/render_quality.hpp"

using namespace VOREN;

// Sets odd scales and reads back what is kept: values from 0.25 to 1 pass, others go to the nearer
// end, and NaN, which has none, becomes 1.
TEST(RenderQuality, ScaleIsKeptWithinWhatTheTargetsCanBe) {
    const VNRenderQuality saved = CurrentRenderQuality();
    struct Case {
        float given, kept;
    } cases[] = {{1.0f, 1.0f},
                 {0.75f, 0.75f},
                 {0.5f, 0.5f},
                 {0.0f, 0.25f},
                 {-3.0f, 0.25f},
                 {4.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        SetRenderQuality({VNBloomKind::Chain, c.given});
        EXPECT_EQ(CurrentRenderQuality().bloom, VNBloomKind::Chain);
        EXPECT_EQ(CurrentRenderQuality().scale, c.kept);
    }
    // The setting is shared by the whole process, so later tests would otherwise run with the last
    // case.
    SetRenderQuality(saved);
    EXPECT_EQ(CurrentRenderQuality(), saved);
}
