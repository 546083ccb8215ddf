// A GL test of interface scenes: the real renderer (the process-wide one
// the scenes register their batches with) at a small size drawing into an
// off-screen target, in the GL context under Xvfb, with the interface test
// fixture's working folder, silent audio and headless frame driver. Frames
// that only move things can skip drawing (llvmpipe is slow); screenshots of
// what was drawn are kept under the build's test-scratch folder.
#pragma once

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/render/renderer.hpp"
#include "game/ui/ui_fixture.hpp"
#include "support/gl_context.hpp"

namespace DYTest {

class DYInterfaceGLTest : public DYUITest {
protected:
    // 16:9; one world unit is kH / 2 = 135 pixels.
    static constexpr int kW = 480, kH = 270;

    void SetUp() override {
        DYTest::GLContext::Get().ClearErrors();
        DYUITest::SetUp();
        ASSERT_NE(DYTest::GLContext::Get().Window(), nullptr);
        VOREN::rendererSystem.Init(kW, kH);
        target = std::make_unique<DYTest::TestTarget>(kW, kH);
        VOREN::rendererSystem.SetOutputTarget(target->framebuffer, kW, kH);
        VOREN::engineSystems.renderer = &VOREN::rendererSystem;
        dumpDir =
            DYTest::ScratchDir(std::string("ui/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        VOREN::VNSceneManager::DestroyCurrentScene();
        // The process-wide renderer gives its GL objects back while the
        // context is still current.
        VOREN::rendererSystem.WaitForPreviousFrame();
        if (VOREN::rendererSystem.frameFence) glDeleteSync(VOREN::rendererSystem.frameFence);
        VOREN::rendererSystem.frameFence = nullptr;
        VOREN::rendererSystem.ClearLists();
        VOREN::rendererSystem.bloom.reset();
        VOREN::rendererSystem.cameraBuffer = {};
        VOREN::rendererSystem.camera.reset();
        VOREN::rendererSystem.quadElements.reset();
        VOREN::rendererSystem.quadVertices.reset();
        VOREN::rendererSystem.quadVertexArray.reset();
        VOREN::rendererSystem.pipeline.reset();
        VOREN::rendererSystem.SetOutputTarget(0, 0, 0);
        target.reset();
        DYUITest::TearDown();
        const auto errors = DYTest::GLContext::Get().TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // Enters the scene, capturing what its Load printed.
    template <class T>
    T& EnterQuietly() {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        T& scene = Enter<T>();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        for (const char* bad :
             {"Texture array not built", "File was not successfully read", "ERROR::SHADER", "Audio system error"}) {
            EXPECT_EQ(err.find(bad), std::string::npos) << err;
            EXPECT_EQ(out.find(bad), std::string::npos) << out;
        }
        return scene;
    }

    // Frames that only move the widgets: llvmpipe takes a good fraction of a
    // second to draw one, so only the frames looked at are drawn.
    void Glide(int n) {
        VOREN::engineSystems.renderer = nullptr;
        frames->Frames(n);
        VOREN::engineSystems.renderer = &VOREN::rendererSystem;
    }
    // One frame, drawn.
    void Draw() { frames->Frame(); }

    std::vector<DYTest::RGBA8> Scene() const {
        return DYTest::ReadTexture(VOREN::rendererSystem.bloom->sceneTexture->id, kW, kH);
    }
    void Dump(const std::string& name) const {
        DYTest::DumpFramebufferPNG(target->framebuffer, kW, kH, dumpDir + "/" + name + ".png");
    }

    // Mean absolute difference of two images over a box of world units.
    static double Change(const std::vector<DYTest::RGBA8>& a, const std::vector<DYTest::RGBA8>& b, VOREN::vec2 centre,
                         VOREN::vec2 half) {
        double sum = 0.0;
        int n = 0;
        for (int y = PixelY(centre.y - half.y); y <= PixelY(centre.y + half.y); ++y)
            for (int x = PixelX(centre.x - half.x); x <= PixelX(centre.x + half.x); ++x) {
                const DYTest::RGBA8 p = a[static_cast<std::size_t>(y) * kW + x],
                                    q = b[static_cast<std::size_t>(y) * kW + x];
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    }
    static double Brightness(const std::vector<DYTest::RGBA8>& image, VOREN::vec2 centre, VOREN::vec2 half) {
        return Change(image, std::vector<DYTest::RGBA8>(image.size()), centre, half);
    }
    static int PixelX(float x) {
        return std::clamp(static_cast<int>(std::floor(x * kH * 0.5f + kW * 0.5f)), 0, kW - 1);
    }
    static int PixelY(float y) {
        return std::clamp(static_cast<int>(std::floor(y * kH * 0.5f + kH * 0.5f)), 0, kH - 1);
    }

    std::unique_ptr<DYTest::TestTarget> target;
    std::string dumpDir;
};

} // namespace DYTest
