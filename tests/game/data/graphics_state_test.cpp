// Which preset a run draws with: the saved choice, --quality over it, and
// Auto's trial of the presets on machines of different speeds.
#include "game/data/graphics_state.hpp"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace DY {
namespace {

using P = DYGraphicsPreset;

// A state whose every step is recorded: the presets drawn in order and the
// decisions handed out to be saved.
struct Recorded {
    DYGraphicsState state;
    std::vector<VOREN::VNRenderQuality> drawn;
    std::vector<P> saved;
    Recorded() {
        state.applyQuality = [this](const VOREN::VNRenderQuality& q) { drawn.push_back(q); };
        state.onAutoDecided = [this](P p) { saved.push_back(p); };
    }
    // Frames at the rate the machine manages with whatever is drawn.
    void Run(const std::map<P, float>& rates, int frames) {
        for (int i = 0; i < frames; ++i) state.FrameMeasured(1.0f / rates.at(state.Drawn()), false);
    }
};

TEST(GraphicsState, AutoSettlesOnTheHighestPresetThatHolds55FpsAndSavesItOnce) {
    struct Case {
        const char* machine;
        std::map<P, float> rates;
        P decided;
        int tried; // presets drawn on the way, cheapest first
    };
    const Case cases[] = {
        {"no GPU", {{P::Low, 6}, {P::Medium, 4}, {P::High, 3}, {P::Full, 0.5f}}, P::Low, 1},
        {"just too slow for Low", {{P::Low, 54}, {P::Medium, 40}, {P::High, 30}, {P::Full, 5}}, P::Low, 1},
        {"Low only", {{P::Low, 61}, {P::Medium, 50}, {P::High, 30}, {P::Full, 5}}, P::Low, 2},
        {"laptop", {{P::Low, 140}, {P::Medium, 90}, {P::High, 56}, {P::Full, 12}}, P::High, 4},
        {"desktop", {{P::Low, 300}, {P::Medium, 300}, {P::High, 300}, {P::Full, 144}}, P::Full, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        Recorded r;
        r.state.SetChoice(P::Auto);
        EXPECT_TRUE(r.state.Measuring());
        r.Run(c.rates, 2000);

        EXPECT_FALSE(r.state.Measuring());
        EXPECT_EQ(r.state.Drawn(), c.decided);
        EXPECT_EQ(r.saved, std::vector<P>{c.decided}) << "decided and saved once";
        ASSERT_EQ(r.drawn.size(), static_cast<std::size_t>(c.tried) + 1);
        for (int i = 0; i < c.tried; ++i)
            EXPECT_EQ(r.drawn[static_cast<std::size_t>(i)], RenderQualityOf(DYGraphicsState::kAutoOrder[i]));
        EXPECT_EQ(r.drawn.back(), RenderQualityOf(c.decided));
    }
}

TEST(GraphicsState, AutoNeverCountsTheLengthOfALoadingFrame) {
    Recorded r;
    r.state.SetChoice(P::Auto);
    // 100 fps at Low, but a scene loads for 3 s in the middle of the trial.
    for (int i = 0; i < 10; ++i) r.state.FrameMeasured(0.01f, false);
    r.state.FrameMeasured(3.0f, true);
    for (int i = 0; i < 200 && r.state.Drawn() == P::Low; ++i) r.state.FrameMeasured(0.01f, false);
    EXPECT_EQ(r.state.Drawn(), P::Medium) << "Low held 100 fps; the load is not its fault";
}

TEST(GraphicsState, TheRunOverrideHoldsUntilThePlayerPicksAnother) {
    {
        SCOPED_TRACE("--quality low over a saved Auto: no trial, nothing saved");
        Recorded r;
        r.state.SetRunOverride(P::Low);
        r.state.SetChoice(P::Auto);
        EXPECT_FALSE(r.state.Measuring());
        EXPECT_EQ(r.state.Drawn(), P::Low);
        r.Run({{P::Low, 300}}, 500);
        EXPECT_TRUE(r.saved.empty());

        r.state.SetChoice(P::High); // the options row
        EXPECT_EQ(r.state.Drawn(), P::High);
        r.state.SetChoice(P::Auto); // and back: the override is gone, Auto runs
        EXPECT_TRUE(r.state.Measuring());
    }
    {
        SCOPED_TRACE("--quality auto over a saved High: a trial whose result is not saved");
        Recorded r;
        r.state.SetRunOverride(P::Auto);
        r.state.SetChoice(P::High);
        EXPECT_TRUE(r.state.Measuring());
        r.Run({{P::Low, 30}}, 500);
        EXPECT_EQ(r.state.Drawn(), P::Low);
        EXPECT_TRUE(r.saved.empty());
    }
    {
        SCOPED_TRACE("a saved choice reads the same each time it is set");
        Recorded r;
        r.state.SetChoice(P::Medium);
        r.state.SetChoice(P::Medium);
        EXPECT_EQ(r.drawn, std::vector<VOREN::VNRenderQuality>{RenderQualityOf(P::Medium)});
    }
}

TEST(GraphicsState, PresetsMapToTheirBloomAndScale) {
    using VOREN::VNBloomKind;
    EXPECT_EQ(RenderQualityOf(P::Full), (VOREN::VNRenderQuality{VNBloomKind::Full, 1.0f}));
    EXPECT_EQ(RenderQualityOf(P::High), (VOREN::VNRenderQuality{VNBloomKind::Chain, 1.0f}));
    EXPECT_EQ(RenderQualityOf(P::Medium), (VOREN::VNRenderQuality{VNBloomKind::Chain, 0.75f}));
    EXPECT_EQ(RenderQualityOf(P::Low), (VOREN::VNRenderQuality{VNBloomKind::Chain, 0.5f}));
}

} // namespace
} // namespace DY
