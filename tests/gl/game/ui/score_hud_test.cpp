// The stage's score display on a real context, seen through a camera zoomed
// on the top-right corner: every digit of the score reads back as the digit
// it is (each cell matched against the atlas's own digits drawn alone), the
// multiplier shows in the chain's colour and turns red when it breaks, and
// the boss bar fills to the boss's health with its two phase marks.
#include <cmath>
#include <memory>
#include <string>

#include "game/batches/text_batch.hpp"
#include "game/gameplay/score.hpp"
#include "game/ui/score_hud.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

class ScoreHudTest : public BatchTest {
protected:
    // The view: x 0.9 .. 1.76, y 0.578 .. 1.062 (1 unit = 446 pixels).
    static constexpr float kCentreX = 1.33f, kCentreY = 0.82f, kHalfHeight = 0.242f;

    void SetUp() override {
        BatchTest::SetUp();
        text = std::make_shared<DYTextBatch>();
        renderer->AddRenderBatch(text);
        ASSERT_TRUE(text->metrics.Loaded());
        renderer->camera->basePosition = vec3(kCentreX, kCentreY, 5.0f);
        renderer->camera->fovDegrees = 2.0f * std::atan(kHalfHeight) * 180.0f / 3.14159265f;
    }
    static int X(float x) { return static_cast<int>(std::floor((x - kCentreX) / kHalfHeight * kH * 0.5f + kW * 0.5f)); }
    static int Y(float y) { return static_cast<int>(std::floor((y - kCentreY) / kHalfHeight * kH * 0.5f + kH * 0.5f)); }

    // The cell [x0, x1] x [y0, y1] in world units as a coarse grid of mean
    // grey levels: a digit's shape, insensitive to where within a pixel it
    // was drawn.
    std::vector<int> Cell(const std::vector<DYTest::RGBA8>& image, float x0, float x1, float y0, float y1) const {
        constexpr int kCols = 4, kRows = 6;
        std::vector<int> sums(kCols * kRows, 0), counts(kCols * kRows, 0);
        const int left = X(x0), right = X(x1), bottom = Y(y0), top = Y(y1);
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x) {
                if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
                const int c = std::min(kCols - 1, (x - left) * kCols / (right - left + 1));
                const int r = std::min(kRows - 1, (y - bottom) * kRows / (top - bottom + 1));
                sums[static_cast<std::size_t>(r * kCols + c)] += Sum(At(image, x, y));
                ++counts[static_cast<std::size_t>(r * kCols + c)];
            }
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = counts[i] ? sums[i] / counts[i] : 0;
        return sums;
    }
    static long Distance(const std::vector<int>& a, const std::vector<int>& b) {
        long d = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) d += std::abs(a[i] - b[i]);
        return d;
    }
    std::shared_ptr<DYTextBatch> text;
};

TEST_F(ScoreHudTest, EveryDigitOfTheScoreReadsBack) {
    constexpr float kRight = 1.72f, kBaseline = 0.86f, kHeight = 0.1f;
    const float cap = text->metrics.CapHeight(kHeight);
    const float advance = text->Measure("0", kHeight); // the digits share one advance
    auto cellOf = [&](const std::vector<DYTest::RGBA8>& image, float right) {
        return Cell(image, right - advance, right, kBaseline - 0.005f, kBaseline + cap + 0.005f);
    };

    // Each digit drawn alone, where the last digit of the score sits.
    std::vector<std::vector<int>> digits;
    DYTextStyle style;
    style.height = kHeight;
    style.align = DYTextAlign::Right;
    style.colour = vec4(1.0f, 0.86f, 0.35f, 1.0f);
    for (char d = '0'; d <= '9'; ++d) {
        text->Add(std::string(1, d), vec2(kRight, kBaseline), style);
        Frame();
        digits.push_back(cellOf(SceneImage(), kRight));
    }

    DYScore score;
    score.points = 9087654321;
    DYScoreHud hud;
    hud.Draw(text.get(), score, 0, false);
    Frame();
    const auto image = SceneImage();
    const std::string shown = FormatScore(score.points);
    ASSERT_EQ(shown, "9 087 654 321");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == ' ') continue;
        SCOPED_TRACE("digit " + std::to_string(i) + " '" + shown[i] + "'");
        const float right = kRight - text->Measure(shown.substr(i + 1), kHeight);
        const std::vector<int> cell = cellOf(image, right);
        int best = -1;
        long bestDistance = 0;
        for (int d = 0; d < 10; ++d) {
            const long distance = Distance(cell, digits[static_cast<std::size_t>(d)]);
            if (best < 0 || distance < bestDistance) best = d, bestDistance = distance;
        }
        EXPECT_EQ(best, shown[i] - '0');
    }
}

TEST_F(ScoreHudTest, TheMultiplierShowsTheChainsColourAndTurnsRedWhenItBreaks) {
    DYScore score;
    score.counting = true;
    DYScoreHud hud;
    // Where "x4" sits: right-aligned at 1.72 on the baseline 0.64.
    auto mean = [&](int channel) {
        const auto image = SceneImage();
        long total = 0, count = 0;
        for (int y = Y(0.645f); y <= Y(0.70f); ++y)
            for (int x = X(1.58f); x <= X(1.72f); ++x) {
                const DYTest::RGBA8 p = At(image, x, y);
                total += channel == 0 ? p.r : channel == 1 ? p.g : p.b;
                ++count;
            }
        return total / count;
    };
    for (int i = 0; i < 3; ++i) score.EnemyKilled(0, Circle); // x4, Circle: cyan
    hud.Update(1.0f, score);                                  // past the swell
    hud.Draw(text.get(), score, 0, false);
    Frame();
    EXPECT_GT(mean(1), 40);
    EXPECT_GT(mean(2), 40);
    EXPECT_LT(mean(0), 10) << "cyan has no red";

    score.EnemyKilled(0, Square); // broken
    hud.Update(1.0f / 60.0f, score);
    hud.Draw(text.get(), score, 0, false);
    Frame();
    EXPECT_GT(mean(0), 40) << "the broken multiplier flashes red";
    EXPECT_LT(mean(2), mean(0) / 2);
}

TEST_F(ScoreHudTest, TheBossBarFillsToItsHealthAndMarksBothPhases) {
    renderer->camera->basePosition = vec3(0.0f, 0.9f, 5.0f);
    renderer->camera->fovDegrees = 2.0f * std::atan(0.5f) * 180.0f / 3.14159265f; // x +-0.89, y 0.4 .. 1.4
    DYScoreHud::DrawBossBar(text.get(), 900.0f, 1800.0f);
    Frame();
    const auto image = SceneImage();
    // 1 unit = 216 pixels; the bar spans x -0.8 .. 0.8 at y 0.9.
    auto px = [](float x) { return static_cast<int>(std::floor(x * 216.0f + kW * 0.5f)); };
    const int row = static_cast<int>(std::floor((0.9025f - 0.9f) * 216.0f + kH * 0.5f));
    EXPECT_GT(At(image, px(-0.5f), row).r, 200) << "filled up to half";
    EXPECT_GT(At(image, px(-0.1f), row).r, 200);
    EXPECT_LT(Sum(At(image, px(0.1f), row)), 120) << "empty past half";
    EXPECT_LT(Sum(At(image, px(0.5f), row)), 120);
    // The marks at 0.66 and 0.33 of the bar stand out above it, white.
    const int above = static_cast<int>(std::floor((0.93f - 0.9f) * 216.0f + kH * 0.5f));
    for (float mark : {-0.8f + 1.6f * 0.33f, -0.8f + 1.6f * 0.66f}) {
        bool seen = false;
        for (int x = px(mark) - 2; x <= px(mark) + 2; ++x) seen |= Sum(At(image, x, above)) > 600;
        EXPECT_TRUE(seen) << "mark at " << mark;
    }
    EXPECT_LT(Sum(At(image, px(0.0f), above)), 60) << "nothing but the marks above the bar";
}

} // namespace
