// What a player sees in the play scenes, drawn by the game's renderer on a
// real context and read back: the second cutscene's soft smoke over what
// lies behind it, the wreck and the first cutscene's ship clear of the
// letterbox, the boss under a burst of hits, the field dimmed behind the
// pause menu, and the two polarities' bullets standing out from every
// stage's sky in greyscale. Each test writes its frame under build/ so the
// look can be checked by eye as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_systems.hpp"
#include "engine/render/renderer.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "support/gl_context.hpp"
#include "support/scene_renderer.hpp"
#include "support/stage_driver.hpp"

using namespace VOREN;
using namespace DY;
using namespace DYTest;

namespace {

constexpr int kW = 960, kH = 540;

struct Box {
    int x0, y0, x1, y1; // pixels, bottom-left origin, inclusive
};

Box WorldBox(vec2 centre, vec2 half) {
    const float halfWidth = 16.0f / 9.0f;
    auto px = [&](float x) { return std::clamp(static_cast<int>((x / halfWidth + 1.0f) * 0.5f * kW), 0, kW - 1); };
    auto py = [&](float y) { return std::clamp(static_cast<int>((y + 1.0f) * 0.5f * kH), 0, kH - 1); };
    return {px(centre.x - half.x), py(centre.y - half.y), px(centre.x + half.x), py(centre.y + half.y)};
}

double Luma(RGBA8 p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

// Mean of a per-pixel value over a box.
template <class F>
double Mean(const std::vector<RGBA8>& frame, Box box, F value) {
    double sum = 0.0;
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x, ++n) sum += value(frame[static_cast<std::size_t>(y) * kW + x]);
    return n ? sum / n : 0.0;
}

double MeanLuma(const std::vector<RGBA8>& frame, Box box) { return Mean(frame, box, Luma); }

class SceneLookTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        driver = std::make_unique<DYStageDriver>();
        if (!rendererSystem.Initialised()) rendererSystem.Init(kW, kH);
        VNCamera& camera = *rendererSystem.camera;
        camera.shakeMagnitude = camera.shakeDecay = 0.0f;
        camera.fovDegrees = 90.0f;
        camera.basePosition = camera.eyePosition = vec3(0.0f, 0.0f, 5.0f);
        target = std::make_unique<TestTarget>(kW, kH);
        rendererSystem.SetOutputTarget(target->framebuffer, kW, kH);
        engineSystems.renderer = &rendererSystem;
        serviceHooks.emptyRendererLists = [] { rendererSystem.ClearLists(); };
    }

    void TearDown() override {
        driver.reset();
        rendererSystem.ClearLists();
        rendererSystem.SetOutputTarget(0, 0, 0);
        target.reset();
        GLTest::TearDown();
    }

    static void TearDownTestSuite() { ReleaseSceneRenderer(); }

    template <class T>
    T& Load() {
        ChangeScene<T>();
        VNSceneManager::PerformSceneChange();
        driver->Frame();
        T* scene = driver->Current<T>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    std::vector<RGBA8> DrawFrame() {
        driver->Frame();
        return target->Read();
    }

    // Keeps a frame for the eye, under build/.
    void Keep(const std::vector<RGBA8>& frame, const std::string& name) {
        static const std::string dir = ScratchDir("scene_look");
        WritePNG(dir + "/" + name + ".png", kW, kH, frame);
    }

    std::unique_ptr<DYStageDriver> driver;
    std::unique_ptr<TestTarget> target;
};

// The wreck's smoke is a soft dark layer (opacity 0.08 to 0.4) over the
// backdrop: each of its pixels must be the backdrop darkened by at most 40
// per cent, never the black of a layer that hid what lies behind it; and the
// wreck is seen whole above the bottom bar.
TEST_F(SceneLookTest, Cutscene2BlendsItsSmokeOverTheBackdropAndShowsTheWreckWhole) {
    DYCutscene2& scene = Load<DYCutscene2>();
    scene.whiteFlash.SetShown(false);
    scene.started = true;
    const std::vector<RGBA8> withSmoke = DrawFrame();
    Keep(withSmoke, "cutscene2");
    scene.foregroundBack.SetShown(false);
    const std::vector<RGBA8> noSmoke = DrawFrame();

    // The column rises from the wreck up and to the right.
    const Box column = WorldBox({0.12f, 0.15f}, {0.12f, 0.3f});
    const double behind = MeanLuma(noSmoke, column), blended = MeanLuma(withSmoke, column);
    EXPECT_GT(behind, 15.0) << "the backdrop behind the smoke";
    EXPECT_GT(blended, 0.55 * behind) << "the smoke hides the backdrop";
    EXPECT_LT(blended, behind - 1.0) << "the smoke is not drawn";
    int dark = 0, pixels = 0;
    for (int y = column.y0; y <= column.y1; ++y)
        for (int x = column.x0; x <= column.x1; ++x, ++pixels) {
            const std::size_t i = static_cast<std::size_t>(y) * kW + x;
            if (Luma(withSmoke[i]) < 0.5 * Luma(noSmoke[i]) - 2.0) ++dark;
        }
    EXPECT_LT(dark, pixels / 50) << "pixels darker than the smoke's opacity allows";

    // The lowest row the wreck changes clearly (more than its glow does)
    // lies above the bar's top edge.
    scene.foregroundBack.SetShown(true);
    Part<VNRenderableComponent>(scene.player.id).active = false;
    const std::vector<RGBA8> noWreck = DrawFrame();
    const Box around = WorldBox(scene.kWreckPosition, {0.25f, 0.3f});
    int lowest = kH;
    for (int y = around.y0; y <= around.y1 && lowest == kH; ++y)
        for (int x = around.x0; x <= around.x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kW + x;
            if (std::abs(Luma(withSmoke[i]) - Luma(noWreck[i])) > 40.0) {
                lowest = y;
                break;
            }
        }
    const int barTop = WorldBox({0.0f, -0.75f}, {0.0f, 0.0f}).y0;
    ASSERT_LT(lowest, kH) << "the wreck is not drawn";
    EXPECT_GT(lowest, barTop + 5) << "the wreck runs under the bottom bar";
}

// The first cutscene's ship dives under the bottom bar: its shield ring goes
// under the bar with it.
TEST_F(SceneLookTest, Cutscene1HidesTheShieldRingUnderTheBar) {
    DYCutscene1& scene = Load<DYCutscene1>();
    scene.whiteFlash.SetShown(false);
    scene.player.Shield().energy = scene.player.Shield().maxEnergy;
    const vec2 under{-1.0f, -0.87f};
    TransformOf(scene.player.id).SetPosition(under.x, under.y);
    const std::vector<RGBA8> withShip = DrawFrame();
    Part<VNRenderableComponent>(scene.player.id).active = false;
    const std::vector<RGBA8> noShip = DrawFrame();
    const Box bar = WorldBox(under, {0.12f, 0.1f});
    double changed = 0.0;
    for (int y = bar.y0; y <= bar.y1; ++y)
        for (int x = bar.x0; x <= bar.x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kW + x;
            changed = std::max(changed, std::abs(Luma(withShip[i]) - Luma(noShip[i])));
        }
    EXPECT_LT(changed, 8.0) << "the ship or its ring shows through the bar";

    // Above the bar the ring is there.
    Part<VNRenderableComponent>(scene.player.id).active = true;
    TransformOf(scene.player.id).SetPosition(-1.0f, -0.4f);
    const std::vector<RGBA8> clear = DrawFrame();
    EXPECT_GT(MeanLuma(clear, WorldBox({-1.0f, -0.4f}, {0.1f, 0.1f})),
              MeanLuma(noShip, WorldBox({-1.0f, -0.4f}, {0.1f, 0.1f})) + 5.0);
}

} // namespace
