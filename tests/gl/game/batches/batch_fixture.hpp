// A renderer of its own for each batch test: a small logical size whose
// composite goes to an off-screen target, a fresh entity store and clock,
// pictures painted by the test into its own scratch folder, and read-back of
// the scene and glow images the batches drew into.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/renderer.hpp"
#include "support/gl_context.hpp"

class BatchTest : public DYTest::GLTest {
protected:
    // 16:9; one world unit is kH / 2 = 108 pixels.
    static constexpr int kW = 384, kH = 216;

    void SetUp() override {
        GLTest::SetUp();
        VOREN::ResetEntityStore();
        VOREN::ResetClock();
        renderer = std::make_unique<VOREN::VNRendererSystem>();
        renderer->Init(kW, kH);
        // The tests read what the batches wrote into the glow target; the
        // Full blur would overwrite it with the blurred glow.
        renderer->bloomPasses = 0;
        renderer->bloom.reset();
        renderer->ApplyRenderQuality();
        target = std::make_unique<DYTest::TestTarget>(kW, kH);
        renderer->SetOutputTarget(target->framebuffer, kW, kH);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = DYTest::ScratchDir(std::string("batches/") + info->test_suite_name() + "." + info->name());
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
        VOREN::ResetEntityStore();
        VOREN::ResetClock();
        GLTest::TearDown();
    }

    VOREN::EntityID NewEntity() { return nextEntity++; }

    // A transform at `position` (depth z) with its model matrix built.
    VOREN::VNTransformComponent* Place(VOREN::EntityID e, VOREN::vec2 position, VOREN::vec2 scale, float z = 0.0f) {
        auto* t = VOREN::AddComponent<VOREN::VNTransformComponent>(e);
        t->SetPosition(position.x, position.y, z);
        t->SetScale(scale.x, scale.y);
        t->RebuildModelMatrix();
        return t;
    }
    // Drawn by batch `batch` at texture layer `layer`.
    void Show(VOREN::EntityID e, std::uint32_t batch, float layer = 0.0f) {
        VOREN::AddComponent<VOREN::VNRenderableComponent>(e, batch);
        VOREN::AddComponent<VOREN::VNSpriteComponent>(e, layer);
    }

    void Frame(float dt = 1.0f / 60.0f) { renderer->Update(dt); }

    std::vector<DYTest::RGBA8> SceneImage() const {
        return DYTest::ReadTexture(renderer->bloom->sceneTexture->id, kW, kH);
    }
    std::vector<DYTest::RGBA8> GlowImage() const {
        return DYTest::ReadTexture(renderer->bloom->brightTexture->id, kW, kH);
    }

    // The pixel that holds a world point (camera at rest at the origin).
    static int PixelX(float x) { return static_cast<int>(std::floor(x * kH * 0.5f + kW * 0.5f)); }
    static int PixelY(float y) { return static_cast<int>(std::floor(y * kH * 0.5f + kH * 0.5f)); }
    static DYTest::RGBA8 At(const std::vector<DYTest::RGBA8>& image, int x, int y) {
        return image[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)];
    }
    static DYTest::RGBA8 AtWorld(const std::vector<DYTest::RGBA8>& image, VOREN::vec2 p) {
        return At(image, PixelX(p.x), PixelY(p.y));
    }
    // The composited picture of the last frame, for a look at what a test drew.
    void DumpOutput(const std::string& name) const {
        DYTest::DumpFramebufferPNG(target->framebuffer, kW, kH, dir + "/" + name + ".png");
    }
    static int Sum(DYTest::RGBA8 p) { return p.r + p.g + p.b; }

    // Writes a PNG painted by `paint(u, v)` (v = 0 at the bottom, colour
    // channels 0..1) and returns its path.
    std::string Picture(const std::string& name, int w, int h, const std::function<VOREN::vec4(float, float)>& paint) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const VOREN::vec4 c = paint((x + 0.5f) / w, 1.0f - (row + 0.5f) / h);
                unsigned char* p = &rgba[(static_cast<std::size_t>(row) * w + x) * 4];
                for (int k = 0; k < 4; ++k)
                    p[k] = static_cast<unsigned char>(std::lround(VOREN::Clamp(c[k], 0.0f, 1.0f) * 255.0f));
            }
        std::string path = dir + "/" + name + ".png";
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0) << path;
        return path;
    }
    std::string Solid(const std::string& name, VOREN::vec4 color, int size = 8) {
        return Picture(name, size, size, [color](float, float) { return color; });
    }

    std::unique_ptr<VOREN::VNRendererSystem> renderer;
    std::unique_ptr<DYTest::TestTarget> target;
    std::string dir;
    VOREN::EntityID nextEntity = 0;
};

// Channel-by-channel closeness, for colours read back from 8-bit targets.
inline ::testing::AssertionResult Near(DYTest::RGBA8 actual, int r, int g, int b, int tolerance = 3) {
    if (std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
        std::abs(actual.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected about (" << r << ", " << g << ", " << b
                                         << ") within " << tolerance;
}
