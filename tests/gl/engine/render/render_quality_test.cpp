// Render qualities on a real context: every quality gives a glowing sprite a
// halo of Full's extent and brightness, a quality change remakes the targets
// once and the next frame fills the output, and a frame without glow comes
// out as drawn at every scale.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/render/bloom.hpp"
#include "engine/render/render_quality.hpp"
#include "renderer_fixture.hpp"

using namespace VOREN;
using DYTest::RGBA8;

namespace {

struct NamedQuality {
    const char* name;
    VNRenderQuality quality;
};
const NamedQuality kChainQualities[] = {
    {"chain 100 %", {VNBloomKind::Chain, 1.0f}},
    {"chain 75 %", {VNBloomKind::Chain, 0.75f}},
    {"chain 50 %", {VNBloomKind::Chain, 0.5f}},
};

class RenderQualityTest : public RendererTest {
protected:
    void TearDown() override {
        SetRenderQuality({});
        RendererTest::TearDown();
    }
};

class RenderQualityComposite : public DYTest::GLTest {};

} // namespace

TEST_F(RenderQualityTest, EveryQualityGlowsAsFarAndAsBrightAsFull) {
    // Half the game's size: the halo is the game's in pixels, the frame a
    // quarter of the cost.
    constexpr int w = 960, h = 540;
    renderer = std::make_unique<VNRendererSystem>();
    renderer->Init(w, h);
    target = std::make_unique<DYTest::TestTarget>(w, h);
    renderer->SetOutputTarget(target->framebuffer, w, h);
    auto glowing = std::make_shared<DYTest::SpriteTestBatch>("glow", vec4(0.2f, 0.9f, 1.0f, 1.0f), 1.0f, 16,
                                                             DYTest::SpriteTestBatch::Shape::Disc);
    renderer->AddRenderBatch(glowing);
    Sprite(vec2(0.0f, 0.0f), vec2(0.2f, 0.2f), {0}); // 54 px across at the centre

    // Blue along the row through the centre, from the disc's rim outwards.
    auto profile = [&] {
        const auto row = DYTest::ReadPixels(target->framebuffer, w / 2, h / 2, w / 2, 1);
        std::vector<int> blue;
        for (const RGBA8& p : row) blue.push_back(p.b);
        return blue;
    };
    auto extent = [](const std::vector<int>& blue) { // first pixel past the rim below 10
        for (std::size_t x = 30; x < blue.size(); ++x)
            if (blue[x] < 10) return static_cast<int>(x);
        return static_cast<int>(blue.size());
    };
    SetRenderQuality({VNBloomKind::Full, 1.0f});
    Frame();
    const std::vector<int> full = profile();
    const int fullExtent = extent(full);
    ASSERT_GT(fullExtent, 60) << "Full draws no halo";

    for (const NamedQuality& q : kChainQualities) {
        SCOPED_TRACE(q.name);
        SetRenderQuality(q.quality);
        Frame();
        const std::vector<int> chain = profile();
        EXPECT_NEAR(extent(chain), fullExtent, fullExtent * 0.15);
        for (int x : {36, 44, 56, 70, 90}) { // 9 to 63 px outside the rim
            SCOPED_TRACE(x);
            EXPECT_NEAR(chain[static_cast<std::size_t>(x)], full[static_cast<std::size_t>(x)],
                        14 + full[x] / 6); // one 8-bit glow step is 13 here
        }
        EXPECT_EQ(chain.back(), 0); // far away: untouched
    }
}

TEST_F(RenderQualityTest, ChangingTheQualityRemakesTheTargetsOnceAndTheNextFrameFillsTheOutput) {
    auto plain = AddSpriteBatch("plain", vec4(1.0f, 1.0f, 1.0f, 1.0f));
    Sprite(vec2(0.0f, 0.0f), vec2(1.0f, 1.0f), {0}); // kH / 2 px square at the centre
    Frame();
    ASSERT_EQ(renderer->bloomBuilds, 1);

    const struct {
        VNRenderQuality quality;
        int width, height;
    } steps[] = {{{VNBloomKind::Chain, 0.5f}, kW / 2, kH / 2},
                 {{VNBloomKind::Chain, 0.75f}, kW * 3 / 4, kH * 3 / 4},
                 {{VNBloomKind::Full, 1.0f}, kW, kH}};
    int builds = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        SetRenderQuality(s.quality);
        Frame();
        EXPECT_EQ(renderer->bloomBuilds, ++builds);
        Frame();
        EXPECT_EQ(renderer->bloomBuilds, builds); // the same quality: the same targets
        EXPECT_EQ(renderer->bloom->width, s.width);
        EXPECT_EQ(renderer->bloom->height, s.height);
        // The square stays where it was, at its size, over the whole output.
        const RGBA8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
        EXPECT_EQ(target->At(kW / 2, kH / 2), white);
        EXPECT_EQ(target->At(kW / 2 - kH / 4 + 3, kH / 2 - kH / 4 + 3), white);
        EXPECT_EQ(target->At(kW / 2 + kH / 4 - 3, kH / 2 + kH / 4 - 3), white);
        EXPECT_EQ(target->At(kW / 2 + kH / 4 + 3, kH / 2), black);
        EXPECT_EQ(target->At(2, 2), black);
        EXPECT_EQ(target->At(kW - 2, kH - 2), black);
    }
    (void)plain;
}

TEST_F(RenderQualityComposite, FrameWithoutGlowIsTheSceneAtEveryScale) {
    GLuint pipeline = 0;
    glCreateProgramPipelines(1, &pipeline);
    glUseProgram(0);
    glBindProgramPipeline(pipeline);
    constexpr int kW = 192, kH = 108, kBlock = 24; // blocks land on whole texels at every scale
    auto colour = [](int bx, int by) {
        return std::array<std::uint8_t, 3>{std::uint8_t(bx * 31 + 20), std::uint8_t(by * 50 + 10),
                                           std::uint8_t((bx * 7 + by * 13) * 9 & 255)};
    };
    const struct {
        VNBloomKind kind;
        float scale;
    } cases[] = {{VNBloomKind::Full, 1.0f},
                 {VNBloomKind::Chain, 1.0f},
                 {VNBloomKind::Chain, 0.75f},
                 {VNBloomKind::Chain, 0.5f},
                 {VNBloomKind::Full, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == VNBloomKind::Full ? "full " : "chain ") << c.scale);
        const int w = static_cast<int>(kW * c.scale), h = static_cast<int>(kH * c.scale);
        VNBloom bloom(20, w, h, c.kind, kW, kH);
        const std::array<std::uint8_t, 3> zero{0, 0, 0};
        glClearTexImage(bloom.brightTexture->id, 0, GL_RGB, GL_UNSIGNED_BYTE, zero.data());
        for (int by = 0; by * kBlock < kH; ++by)
            for (int bx = 0; bx * kBlock < kW; ++bx) {
                const auto rgb = colour(bx, by);
                const int x0 = static_cast<int>(bx * kBlock * c.scale), y0 = static_cast<int>(by * kBlock * c.scale);
                const int bw = std::min(static_cast<int>(kBlock * c.scale), w - x0);
                const int bh = std::min(static_cast<int>(kBlock * c.scale), h - y0);
                glClearTexSubImage(bloom.sceneTexture->id, 0, x0, y0, 0, bw, bh, 1, GL_RGB, GL_UNSIGNED_BYTE,
                                   rgb.data());
            }
        bloom.Blur(pipeline);
        DYTest::TestTarget target(kW, kH);
        bloom.Composite(pipeline, target.framebuffer, kW, kH);
        const auto pixels = target.Read();
        // Inside each block (one texel in from its edges, where the upscale
        // blends neighbours) the colour is the scene's, to the bit.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int ix = x % kBlock, iy = y % kBlock;
                if (ix < 2 || ix >= kBlock - 2 || iy < 2 || iy >= kBlock - 2) continue;
                const auto rgb = colour(x / kBlock, y / kBlock);
                ASSERT_EQ(pixels[static_cast<std::size_t>(y) * kW + x], (RGBA8{rgb[0], rgb[1], rgb[2], 255}))
                    << "pixel " << x << "," << y;
            }
    }
    glBindProgramPipeline(0);
    glDeleteProgramPipelines(1, &pipeline);
}
