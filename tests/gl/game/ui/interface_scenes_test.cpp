// The interface scenes with their real batches, shaders and pictures, drawn
// by the real renderer in a GL context under Xvfb: each loads without a
// missing file, a failed shader or a GL error, registers the batches its
// entities name, and draws its widgets where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/render/renderer.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/splash_scene.hpp"
#include "game/ui/pausable_test_scene.hpp"
#include "game/ui/ui_fixture.hpp"
#include "support/gl_context.hpp"

namespace DY {
namespace {

using DYTest::RGBA8;
using VOREN::rendererSystem;
using VOREN::vec2;

class InterfaceScenesTest : public DYTest::DYUITest {
protected:
    // 16:9; one world unit is kH / 2 = 135 pixels.
    static constexpr int kW = 480, kH = 270;

    void SetUp() override {
        DYTest::GLContext::Get().ClearErrors();
        DYUITest::SetUp();
        ASSERT_NE(DYTest::GLContext::Get().Window(), nullptr);
        rendererSystem.Init(kW, kH);
        target = std::make_unique<DYTest::TestTarget>(kW, kH);
        rendererSystem.SetOutputTarget(target->framebuffer, kW, kH);
        VOREN::engineSystems.renderer = &rendererSystem;
        dumpDir = DYTest::ScratchDir(std::string("ui/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        VOREN::VNSceneManager::DestroyCurrentScene();
        // The process-wide renderer gives its GL objects back while the
        // context is still current.
        rendererSystem.WaitForPreviousFrame();
        if (rendererSystem.frameFence) glDeleteSync(rendererSystem.frameFence);
        rendererSystem.frameFence = nullptr;
        rendererSystem.ClearLists();
        rendererSystem.bloom.reset();
        rendererSystem.cameraBuffer = {};
        rendererSystem.camera.reset();
        rendererSystem.quadElements.reset();
        rendererSystem.quadVertices.reset();
        rendererSystem.quadVertexArray.reset();
        rendererSystem.pipeline.reset();
        rendererSystem.SetOutputTarget(0, 0, 0);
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
        for (const char* bad : {"Texture array not built", "File was not successfully read", "ERROR::SHADER",
                                "Audio system error"}) {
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
        VOREN::engineSystems.renderer = &rendererSystem;
    }
    // One frame, drawn.
    void Draw() { frames->Frame(); }

    std::vector<RGBA8> Scene() const { return DYTest::ReadTexture(rendererSystem.bloom->sceneTexture->id, kW, kH); }
    void Dump(const std::string& name) const {
        DYTest::DumpFramebufferPNG(target->framebuffer, kW, kH, dumpDir + "/" + name + ".png");
    }

    // Mean absolute difference of two images over a box of world units.
    static double Change(const std::vector<RGBA8>& a, const std::vector<RGBA8>& b, vec2 centre, vec2 half) {
        double sum = 0.0;
        int n = 0;
        for (int y = PixelY(centre.y - half.y); y <= PixelY(centre.y + half.y); ++y)
            for (int x = PixelX(centre.x - half.x); x <= PixelX(centre.x + half.x); ++x) {
                const RGBA8 p = a[static_cast<std::size_t>(y) * kW + x], q = b[static_cast<std::size_t>(y) * kW + x];
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    }
    static double Brightness(const std::vector<RGBA8>& image, vec2 centre, vec2 half) {
        return Change(image, std::vector<RGBA8>(image.size()), centre, half);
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

TEST_F(InterfaceScenesTest, TheMainMenuDrawsItsButtonsOnceTheyHaveSlidIn) {
    DYMainMenuScene& menu = EnterQuietly<DYMainMenuScene>();
    EXPECT_EQ(rendererSystem.renderBatches.size(), 4u);
    EXPECT_EQ(rendererSystem.computeBatches.size(), 1u);
    // The backdrop stands still so only the widgets change.
    VOREN::gamePaused = true;
    Draw();
    const auto before = Scene();
    Glide(150);
    Draw();
    const auto after = Scene();
    Dump("main_menu");
    ASSERT_NEAR(menu.mainMenu->Button(DYMainMenuScene::Play).Position().x, 0.0f, 1e-3f);
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(Change(before, after, vec2(0.0f, 0.3f - 0.25f * i), vec2(0.1f, 0.03f)), 30.0) << "button " << i;
    EXPECT_GT(Change(before, after, vec2(0.28f, 0.3f), vec2(0.03f, 0.03f)), 30.0) << "the cursor";
    EXPECT_LT(Change(before, after, vec2(1.3f, -0.7f), vec2(0.2f, 0.1f)), 4.0) << "away from the widgets";
}

TEST_F(InterfaceScenesTest, TheOptionsMenuDrawsLabelsSlidersAndButtons) {
    EnterQuietly<DYOptionsMenuScene>();
    EXPECT_EQ(rendererSystem.renderBatches.size(), 5u);
    VOREN::gamePaused = true;
    Glide(90);
    // The slider batch eases the shown fill toward the value over the
    // frames it draws (its own tests cover that); start it there.
    DYOptionsMenuScene& scene = *Current<DYOptionsMenuScene>();
    for (std::uint16_t i = 0; i < 4; ++i) {
        DYSliderComponent& slider = scene.optionsMenu->Slider(i).Slider();
        slider.displayedValue = slider.value;
    }
    Draw();
    const auto image = Scene();
    Dump("options_menu");
    // A slider at 0.5 shows its left half filled, its right half not.
    const float left = scene.optionsMenu->Slider(1).Transform().position.x - 0.55f * 0.25f;
    const float right = scene.optionsMenu->Slider(1).Transform().position.x + 0.55f * 0.25f;
    EXPECT_GT(Brightness(image, vec2(left, 0.25f), vec2(0.03f, 0.01f)),
              Brightness(image, vec2(right, 0.25f), vec2(0.03f, 0.01f)) + 20.0);
    EXPECT_GT(Brightness(image, vec2(-0.3f, 0.4f), vec2(0.1f, 0.02f)), 40.0) << "the master label";
    EXPECT_GT(Brightness(image, vec2(-0.5f, -0.7f), vec2(0.1f, 0.03f)), 40.0) << "Apply";
}

TEST_F(InterfaceScenesTest, ThePictureScenesShowTheirPictures) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::size_t batches;
        int frames;
    };
    WriteConfig("Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n"); // not a first run
    const std::vector<Case> cases = {
        {"splash", [this] { EnterQuietly<DYSplashScene>(); }, 1, 40},
        {"credits", [this] { EnterQuietly<DYCreditsScene>(); }, 1, 40},
        {"how_to_play", [this] { EnterQuietly<DYHowToPlayScene>(); }, 1, 2},
        {"lose", [this] { EnterQuietly<DYLoseScene>(); }, 2, 2},
    };
    for (const Case& c : cases) {
        c.enter();
        EXPECT_EQ(rendererSystem.renderBatches.size(), c.batches) << c.name;
        Glide(c.frames);
        Draw();
        const auto image = Scene();
        Dump(c.name);
        EXPECT_GT(Brightness(image, vec2(0.0f, 0.0f), vec2(1.5f, 0.9f)), 10.0) << c.name;
        VOREN::VNSceneManager::DestroyCurrentScene();
        rendererSystem.ClearLists();
    }
}

TEST_F(InterfaceScenesTest, TheLoseScreenDrawsBothButtonsAndTheCursor) {
    EnterQuietly<DYLoseScene>();
    Draw();
    const auto withButtons = Scene();
    Current<DYLoseScene>()->loseMenu->SetActive(false);
    Draw();
    const auto without = Scene();
    Dump("lose");
    EXPECT_GT(Change(withButtons, without, vec2(-0.5f, -0.6f), vec2(0.1f, 0.03f)), 30.0) << "Retry";
    EXPECT_GT(Change(withButtons, without, vec2(0.3f, -0.6f), vec2(0.1f, 0.03f)), 30.0) << "Main menu";
    EXPECT_GT(Change(withButtons, without, vec2(-0.22f, -0.6f), vec2(0.03f, 0.03f)), 30.0) << "the cursor";
}

TEST_F(InterfaceScenesTest, TheOptionsOverlayRegistersAfterTheSceneAndDrawsWhenOpen) {
    EnterQuietly<DYTest::DYPausableTestScene>();
    // The scene's one batch, then the overlay's four, lifted to the front of
    // the draw order.
    ASSERT_EQ(rendererSystem.renderBatches.size(), 5u);
    EXPECT_EQ(rendererSystem.drawOrder, (std::vector<std::uint8_t>{1, 3, 4, 0, 2}));
    Draw();
    const auto closed = Scene();
    Current<DYTest::DYPausableTestScene>()->optionsOverlay->SetOpen(true);
    Glide(60);
    Draw();
    const auto open = Scene();
    Dump("overlay");
    EXPECT_GT(Change(closed, open, vec2(-0.3f, 0.4f), vec2(0.08f, 0.02f)), 30.0) << "the master label";
    EXPECT_GT(Change(closed, open, vec2(-0.05f, 0.4f), vec2(0.05f, 0.01f)), 30.0) << "the master slider";
    EXPECT_GT(Change(closed, open, vec2(-0.275f, -0.4f), vec2(0.08f, 0.03f)), 30.0) << "Apply";
}

} // namespace
} // namespace DY
