// The Graphics slider's positions and the presets they stand for: every
// value the slider can hold, and ones it should not (out of range, NaN),
// names a preset rather than reading past the table.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/ui/options_panel.hpp"

namespace DY {
namespace {

TEST(GraphicsSlider, EveryValueNamesAPresetAndEachPresetItsPosition) {
    using P = DYGraphicsPreset;
    const struct {
        float value;
        P preset;
    } cases[] = {
        {0.0f, P::Auto},
        {0.49f, P::Auto},
        {0.5f, P::Low},
        {1.0f, P::Low},
        {2.0f, P::Medium},
        {3.0f, P::High},
        {4.0f, P::Full},
        {-3.0f, P::Auto},
        {9.0f, P::Full},
        {std::numeric_limits<float>::quiet_NaN(), P::Auto},
        {std::numeric_limits<float>::infinity(), P::Full},
    };
    for (const auto& c : cases) EXPECT_EQ(PresetOfSlider(c.value), c.preset) << "slider at " << c.value;
    for (const P preset : {P::Auto, P::Low, P::Medium, P::High, P::Full})
        EXPECT_EQ(PresetOfSlider(SliderOfPreset(preset)), preset);
}

} // namespace
} // namespace DY
