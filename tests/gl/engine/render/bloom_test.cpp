// Bloom pass on a real context: glow spreads around bright patches, a frame
// without glow comes out unchanged, and the composite keeps 16:9 with bars.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/render/bloom.hpp"
#include "support/gl_context.hpp"

using namespace VOREN;
using DYTest::GLTest;
using DYTest::RGBA8;

namespace {

constexpr int kW = 192, kH = 108; // 16:9, a tenth of the real targets: fast on llvmpipe

class BloomTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glCreateProgramPipelines(1, &pipeline);
        glUseProgram(0);
        glBindProgramPipeline(pipeline);
        bloom = std::make_unique<VNBloom>(20, kW, kH);
        Fill(*bloom->sceneTexture, 0, 0, kW, kH, {0, 0, 0});
        Fill(*bloom->brightTexture, 0, 0, kW, kH, {0, 0, 0});
    }
    void TearDown() override {
        bloom.reset();
        glBindProgramPipeline(0);
        glDeleteProgramPipelines(1, &pipeline);
        GLTest::TearDown();
    }
    static void Fill(const VNTexture2D& t, int x, int y, int w, int h, std::array<std::uint8_t, 3> rgb) {
        glClearTexSubImage(t.id, 0, x, y, 0, w, h, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    GLuint pipeline = 0;
    std::unique_ptr<VNBloom> bloom;
};

} // namespace

TEST_F(BloomTest, BrightPatchSpreadsGlowAroundItAndNowhereElse) {
    // Leftovers in the ping-pong target must not leak in: the first pass
    // reads the glow target (which is the pair's other image).
    Fill(bloom->PingPongTexture(1), 0, 0, kW, kH, {255, 255, 255});
    Fill(*bloom->brightTexture, 93, 51, 6, 6, {255, 255, 255}); // centre (96, 54)
    bloom->Blur(pipeline);
    DYTest::TestTarget target(kW, kH);
    bloom->Composite(pipeline, target.framebuffer, kW, kH);
    const auto pixels = target.Read();
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kW + x]; };

    EXPECT_GT(at(96, 54).r, 25); // the scene is black: all of this is glow
    for (auto [x, y] : {std::pair{106, 54}, {86, 54}, {96, 64}, {96, 44}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_GT(at(x, y).r, 8) << at(x, y); // light 7 px outside the patch, both axes
        EXPECT_LT(at(x, y).r, at(96, 54).r);  // falling off with distance
    }
    EXPECT_EQ(at(10, 10), (RGBA8{0, 0, 0, 255})); // far away: untouched
    EXPECT_EQ(at(180, 100), (RGBA8{0, 0, 0, 255}));
    DYTest::WritePNG(DYADRA_BUILD_DIR "/test-output/bloom_patch.png", kW, kH, pixels);
}

TEST_F(BloomTest, FrameWithoutGlowCompositesUnchanged) {
    std::vector<std::uint8_t> scene(kW * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &scene[(y * kW + x) * 3];
            p[0] = std::uint8_t(x * 255 / kW);
            p[1] = std::uint8_t(y * 255 / kH);
            p[2] = std::uint8_t((x * 7 + y * 13) & 255);
        }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(bloom->sceneTexture->id, 0, 0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, scene.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    bloom->Blur(pipeline);
    DYTest::TestTarget target(kW, kH);
    bloom->Composite(pipeline, target.framebuffer, kW, kH);
    const auto pixels = target.Read();
    for (int i = 0; i < kW * kH; ++i) {
        const RGBA8 expected{scene[i * 3], scene[i * 3 + 1], scene[i * 3 + 2], 255};
        ASSERT_EQ(pixels[i], expected) << "pixel " << i % kW << "," << i / kW;
    }
}

TEST(Letterbox, FitsTheWholePictureCentredWithBars) {
    const struct {
        int w, h;
        VNViewportRect rect;
    } cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},   // same shape and size
        {1280, 720, {0, 0, 1280, 720}},     // smaller window, same shape
        {1000, 1000, {0, 218, 1000, 563}},  // square: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}}, // wide: bars left and right
        {3840, 2160, {0, 0, 3840, 2160}},   // high-DPI frame buffer larger than the window
        {1366, 768, {0, 0, 1365, 768}},     // nearly 16:9: a one-pixel bar, never a cut
    };
    for (const auto& c : cases) {
        const VNViewportRect r = LetterboxRect(1920, 1080, c.w, c.h);
        EXPECT_EQ(r.x, c.rect.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.rect.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.rect.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.rect.height) << c.w << "x" << c.h;
    }
}

TEST_F(BloomTest, CompositeFillsOtherShapesWithTheWholePictureAndBlackBars) {
    // Quadrants of distinct colours show that no part of the picture is cut.
    Fill(*bloom->sceneTexture, 0, 0, kW / 2, kH / 2, {255, 0, 0});
    Fill(*bloom->sceneTexture, kW / 2, 0, kW / 2, kH / 2, {0, 255, 0});
    Fill(*bloom->sceneTexture, 0, kH / 2, kW / 2, kH / 2, {0, 0, 255});
    Fill(*bloom->sceneTexture, kW / 2, kH / 2, kW / 2, kH / 2, {255, 255, 0});
    bloom->Blur(pipeline);
    const RGBA8 black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    const struct { int w, h; } sizes[] = {{120, 120}, {300, 90}, {384, 216}, {96, 54}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        DYTest::TestTarget target(s.w, s.h);
        // Whatever the frame was cleared to, the bars come out black.
        const GLfloat teal[4] = {0.2f, 0.3f, 0.3f, 1.0f};
        glClearNamedFramebufferfv(target.framebuffer, GL_COLOR, 0, teal);
        bloom->Composite(pipeline, target.framebuffer, s.w, s.h);
        const VNViewportRect r = LetterboxRect(kW, kH, s.w, s.h);
        EXPECT_EQ(target.At(r.x + 1, r.y + 1), red);
        EXPECT_EQ(target.At(r.x + r.width - 2, r.y + 1), green);
        EXPECT_EQ(target.At(r.x + 1, r.y + r.height - 2), blue);
        EXPECT_EQ(target.At(r.x + r.width - 2, r.y + r.height - 2), yellow);
        if (r.y > 0) {
            EXPECT_EQ(target.At(s.w / 2, 0), black);
            EXPECT_EQ(target.At(s.w / 2, s.h - 1), black);
        }
        if (r.x > 0) {
            EXPECT_EQ(target.At(0, s.h / 2), black);
            EXPECT_EQ(target.At(s.w - 1, s.h / 2), black);
        }
    }
}

TEST_F(BloomTest, WindowCompositeUsesTheRealFramebufferSize) {
    GLFWwindow* window = DYTest::GLContext::Get().Window();
    glfwSetWindowSize(window, 400, 400);
    int fbw = 0, fbh = 0;
    for (int i = 0; i < 100 && (fbw != 400 || fbh != 400); ++i) {
        glfwWaitEventsTimeout(0.01);
        glfwGetFramebufferSize(window, &fbw, &fbh);
    }
    ASSERT_EQ(fbw, 400);
    ASSERT_EQ(fbh, 400);
    Fill(*bloom->sceneTexture, 0, 0, kW, kH, {255, 255, 255});
    bloom->Blur(pipeline);
    bloom->Composite(pipeline);
    const VNViewportRect r = LetterboxRect(kW, kH, 400, 400); // 400 x 225 at y 87
    EXPECT_EQ(DYTest::ReadPixel(0, 200, 200), (RGBA8{255, 255, 255, 255}));
    EXPECT_EQ(DYTest::ReadPixel(0, 1, r.y + 1), (RGBA8{255, 255, 255, 255}));
    EXPECT_EQ(DYTest::ReadPixel(0, 200, r.y - 2), (RGBA8{0, 0, 0, 255}));
    EXPECT_EQ(DYTest::ReadPixel(0, 200, r.y + r.height + 1), (RGBA8{0, 0, 0, 255}));
    glfwSetWindowSize(window, 1920, 1080);
    for (int i = 0; i < 100 && (fbw != 1920 || fbh != 1080); ++i) {
        glfwWaitEventsTimeout(0.01);
        glfwGetFramebufferSize(window, &fbw, &fbh);
    }
}
