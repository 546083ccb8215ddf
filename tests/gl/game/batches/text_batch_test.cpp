// Run-time text on a real context, drawn from the generated glyph atlas:
// each string lands inside the box its measure gives for every alignment,
// glow reaches the glow image only when asked for, a character the atlas
// lacks draws the fallback box, and a string longer than the batch's slots
// is cut at the slots.
#include <memory>
#include <string>

#include "game/batches/text_batch.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

class TextBatchTest : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        text = std::make_shared<DYTextBatch>();
        renderer->AddRenderBatch(text);
        ASSERT_TRUE(text->metrics.Loaded());
        ASSERT_NE(text->atlas, nullptr);
    }
    struct Lit {
        int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    static Lit LitPixels(const std::vector<DYTest::RGBA8>& image, int threshold = 60) {
        Lit lit;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Sum(At(image, x, y)) > threshold) {
                    ++lit.count;
                    lit.minX = std::min(lit.minX, x), lit.maxX = std::max(lit.maxX, x);
                    lit.minY = std::min(lit.minY, y), lit.maxY = std::max(lit.maxY, y);
                }
        return lit;
    }
    std::shared_ptr<DYTextBatch> text;
};

TEST_F(TextBatchTest, StringIsDrawnInsideItsMeasuredBoxForEachAlignment) {
    const std::string s = "SCORE 4096";
    const float height = 0.25f, baseline = -0.1f;
    for (DYTextAlign align : {DYTextAlign::Left, DYTextAlign::Centre, DYTextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        DYTextStyle style;
        style.height = height;
        style.align = align;
        // Each anchor keeps its string on screen.
        const float anchor = align == DYTextAlign::Left ? -1.0f : align == DYTextAlign::Centre ? 0.0f : 1.0f;
        text->Add(s, vec2(anchor, baseline), style);
        Frame();
        const Lit lit = LitPixels(SceneImage());
        const float width = text->Measure(s, height);
        const float x0 = anchor - (align == DYTextAlign::Left     ? 0.0f
                                   : align == DYTextAlign::Centre ? width / 2
                                                                  : width);
        ASSERT_GT(lit.count, 200) << "the string drew";
        // Inside the box, give or take a pixel of filtering ...
        EXPECT_GE(lit.minX, PixelX(x0) - 1);
        EXPECT_LE(lit.maxX, PixelX(x0 + width) + 1);
        EXPECT_GE(lit.minY, PixelY(baseline) - 1) << "no descenders in caps and digits";
        EXPECT_LE(lit.maxY, PixelY(baseline + text->metrics.CapHeight(height)) + 1);
        // ... and filling it: the ink spans nearly the whole advance.
        EXPECT_GT(lit.maxX - lit.minX, static_cast<int>(width * kH * 0.5f * 0.9f));
        EXPECT_GT(lit.maxY - lit.minY, static_cast<int>(text->metrics.CapHeight(height) * kH * 0.5f * 0.9f));
    }
    // Nothing queued: nothing drawn, the last frame's text is gone.
    Frame();
    EXPECT_EQ(LitPixels(SceneImage()).count, 0);
}

TEST_F(TextBatchTest, OnlyGlowingTextReachesTheGlowImage) {
    DYTextStyle plain;
    plain.height = 0.3f;
    plain.colour = vec4(1.0f, 0.8f, 0.2f, 1.0f);
    DYTextStyle glowing = plain;
    glowing.glow = 1.0f;
    text->Add("88", vec2(-1.2f, 0.0f), plain);
    text->Add("88", vec2(0.6f, 0.0f), glowing);
    Frame();
    const auto scene = SceneImage();
    const auto glow = GlowImage();
    int plainGlow = 0, glowingGlow = 0, plainScene = 0, glowingScene = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool left = x < kW / 2;
            (left ? plainScene : glowingScene) += Sum(At(scene, x, y)) > 200;
            (left ? plainGlow : glowingGlow) += Sum(At(glow, x, y)) > 30;
        }
    EXPECT_GT(plainScene, 100);
    EXPECT_NEAR(plainScene, glowingScene, plainScene / 10) << "the same digits drew on both sides";
    EXPECT_EQ(plainGlow, 0);
    EXPECT_GT(glowingGlow, glowingScene / 2);
}

TEST_F(TextBatchTest, UnknownCharacterDrawsTheFallbackBox) {
    DYTextStyle style;
    style.height = 0.6f;
    text->Add("\xE2\x98\x83", vec2(-0.2f, -0.2f), style); // a snowman: not in the atlas
    Frame();
    const auto scene = SceneImage();
    const Lit lit = LitPixels(scene);
    ASSERT_GT(lit.count, 50);
    // A hollow box: lit at its left edge's middle, dark in its middle.
    const int midY = (lit.minY + lit.maxY) / 2;
    EXPECT_GT(Sum(At(scene, lit.minX + 1, midY)), 300);
    EXPECT_LT(Sum(At(scene, (lit.minX + lit.maxX) / 2, midY)), 30);
    EXPECT_GT(lit.maxY - lit.minY, static_cast<int>(text->metrics.CapHeight(0.6f) * kH * 0.5f * 0.9f));
}

TEST_F(TextBatchTest, TextPastTheSlotsIsCutAndTheRestStillDraws) {
    DYTextStyle tiny;
    tiny.height = 0.02f;
    const std::string flood(3 * DYTextBatch::kGlyphSlots, 'W');
    text->Add(flood, vec2(-1.7f, 0.5f), tiny);
    text->Add("more", vec2(0.0f, 0.0f), tiny);
    EXPECT_EQ(text->QueuedGlyphs(), DYTextBatch::kGlyphSlots);
    EXPECT_TRUE(text->Clipped());
    Frame();
    EXPECT_EQ(text->QueuedGlyphs(), 0u);
    DYTextStyle big;
    big.height = 0.3f;
    text->Add("OK", vec2(0.0f, 0.0f), big);
    Frame();
    EXPECT_GT(LitPixels(SceneImage()).count, 100) << "the batch draws on after a cut frame";
}

} // namespace
