// The play scenes on a real context with the game's renderer: each loads all
// its batches and pictures without a read, compile or link failure and
// without a GL error; the stages draw the ship, the health bar, the two slot
// displays and the backdrop where they stand; the fades cover what they
// should (stage 3's white over the ship, the second cutscene's closing
// picture over its black). Load times are printed.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_systems.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/batches/text_batch.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/ui/pause_menu.hpp"
#include "support/gl_context.hpp"
#include "support/scene_renderer.hpp"
#include "support/stage_driver.hpp"

using namespace VOREN;
using namespace DY;
using namespace DYTest;

namespace {

// Half the game's size: the same 16:9 view, a quarter of the pixels.
constexpr int kW = 960, kH = 540;

// Lines the loaders print when a file, a picture or a program fails.
const char* const kFailureLines[] = {
    "File was not successfully read", "Texture array not built",     "ERROR::SHADER",
    "Could not read JSON file",       "Error loading waypoint file", "Audio system error"};

struct Box {
    int x0, y0, x1, y1; // pixels, bottom-left origin, inclusive
};

// The pixel box around a point of the world, `half` world units each way.
Box WorldBox(vec2 centre, vec2 half) {
    const float halfWidth = 16.0f / 9.0f;
    auto px = [&](float x) { return static_cast<int>((x / halfWidth + 1.0f) * 0.5f * kW); };
    auto py = [&](float y) { return static_cast<int>((y + 1.0f) * 0.5f * kH); };
    return {px(centre.x - half.x), py(centre.y - half.y), px(centre.x + half.x), py(centre.y + half.y)};
}

// Mean absolute difference per channel (0..255) of two frames inside a box.
double Difference(const std::vector<RGBA8>& a, const std::vector<RGBA8>& b, Box box) {
    double sum = 0.0;
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const RGBA8 p = a[static_cast<std::size_t>(y) * kW + x], q = b[static_cast<std::size_t>(y) * kW + x];
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            n += 3;
        }
    return n ? sum / n : 0.0;
}

// Mean brightness (0..255) of a box.
double Brightness(const std::vector<RGBA8>& a, Box box) {
    double sum = 0.0;
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const RGBA8 p = a[static_cast<std::size_t>(y) * kW + x];
            sum += p.r + p.g + p.b;
            n += 3;
        }
    return n ? sum / n : 0.0;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

class StageGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        driver = std::make_unique<DYStageDriver>();
        if (!rendererSystem.Initialised()) rendererSystem.Init(kW, kH);
        // The camera outlives each test: no shake or zoom is carried over.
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
        driver.reset(); // the scene unloads: the renderer's lists are emptied
        rendererSystem.ClearLists();
        rendererSystem.SetOutputTarget(0, 0, 0);
        target.reset();
        GLTest::TearDown();
    }

    // The renderer goes back to its never-initialised state, so the other
    // tests of this program see the process as they expect it.
    static void TearDownTestSuite() { ReleaseSceneRenderer(); }

    struct SwitchTime {
        double load = 0.0;       // the old scene left, the new one's Load and Init
        double firstFrame = 0.0; // the rest of the switch frame: its update and drawing
    };

    // Switches to T, capturing what the loaders print; fails on any
    // failure line.
    template <class T>
    SwitchTime Load(T*& scene) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ChangeScene<T>();
        const auto t0 = std::chrono::steady_clock::now();
        VNSceneManager::PerformSceneChange(); // what the frame would do first
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        driver->Frame();
        glFinish();
        const auto t2 = std::chrono::steady_clock::now();
        const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        for (const char* line : kFailureLines) EXPECT_EQ(out.find(line), std::string::npos) << out;
        scene = driver->Current<T>();
        EXPECT_NE(scene, nullptr);
        return {Milliseconds(t1 - t0), Milliseconds(t2 - t1)};
    }

    std::vector<RGBA8> DrawFrame() {
        driver->Frame();
        return target->Read();
    }

    // Every batch of the scene's layout is registered, with programs built
    // (the layout, the options overlay's four, the screen overlays, and in
    // the stages the HUD's text).
    void ExpectAllBatches(std::size_t count) {
        EXPECT_EQ(rendererSystem.renderBatches.size(), count);
        for (std::size_t i = 0; i < rendererSystem.renderBatches.size(); ++i)
            EXPECT_NE(rendererSystem.renderBatches[i], nullptr) << "batch " << i;
        EXPECT_EQ(rendererSystem.computeBatches.size(), 2u);
    }

    // The HUD and the ship over the backdrop, the backdrop over the clear
    // colour: hiding each changes its own place of the picture.
    void ExpectPlayFieldVisible(DYStageScene& stage) {
        const std::vector<RGBA8> all = DrawFrame();

        Part<VNRenderableComponent>(stage.player.id).active = false;
        Part<VNRenderableComponent>(stage.healthBar.id).active = false;
        for (DYPowerupUI& slot : stage.powerupSlots) Part<VNRenderableComponent>(slot.id).active = false;
        const std::vector<RGBA8> noHud = DrawFrame();
        Part<VNRenderableComponent>(stage.player.id).active = true;
        Part<VNRenderableComponent>(stage.healthBar.id).active = true;
        for (DYPowerupUI& slot : stage.powerupSlots) Part<VNRenderableComponent>(slot.id).active = true;

        for (int i = 0; i < stage.backgroundCount; ++i)
            stage.backgrounds[static_cast<std::size_t>(i)].Renderable().active = false;
        const std::vector<RGBA8> noBackdrop = DrawFrame();
        for (int i = 0; i < stage.backgroundCount; ++i)
            stage.backgrounds[static_cast<std::size_t>(i)].Renderable().active = true;

        const vec2 ship = TransformOf(stage.player.id).position;
        EXPECT_GT(Difference(all, noHud, WorldBox(ship, {0.06f, 0.06f})), 12.0) << "the ship";
        EXPECT_GT(Difference(all, noHud, WorldBox({-1.4f, 0.85f}, {0.2f, 0.04f})), 12.0) << "the health bar";
        EXPECT_GT(Difference(all, noHud, WorldBox({-1.55f, 0.7f}, {0.035f, 0.035f})), 6.0) << "the Q slot";
        EXPECT_GT(Difference(all, noHud, WorldBox({-1.43f, 0.7f}, {0.035f, 0.035f})), 6.0) << "the W slot";
        // Nothing but the HUD and the ship changed between those frames.
        EXPECT_LT(Difference(all, noHud, WorldBox({0.8f, -0.5f}, {0.3f, 0.3f})), 2.0) << "the open field";
        EXPECT_GT(Difference(all, noBackdrop, WorldBox({0.8f, -0.5f}, {0.3f, 0.3f})), 12.0) << "the backdrop";
        EXPECT_GT(Brightness(all, WorldBox({0.8f, -0.5f}, {0.3f, 0.3f})), 10.0) << "the backdrop";
    }

    std::unique_ptr<DYStageDriver> driver;
    std::unique_ptr<TestTarget> target;
};

TEST_F(StageGLTest, Stage1LoadsAndDrawsItsPlayField) {
    // Nothing decoded yet: the slowest switch there can be.
    ClearImageCache();
    DYGameScene* stage = nullptr;
    const SwitchTime cold = Load(stage);
    ASSERT_NE(stage, nullptr);
    ExpectAllBatches(12 + DYOptionsOverlay::kBatchCount + 3); // the screen overlay, the HUD's text, the score display

    const auto t0 = std::chrono::steady_clock::now();
    driver->Frames(3);
    glFinish();
    const double steady = Milliseconds(std::chrono::steady_clock::now() - t0) / 3.0;
    ExpectPlayFieldVisible(*stage);

    // The way a player gets there: from the main menu, whose backdrop is
    // stage 1's, with the stage's own pictures still to decode.
    ClearImageCache();
    DYMainMenuScene* menu = nullptr;
    Load(menu);
    ASSERT_NE(menu, nullptr);
    const SwitchTime fromMenu = Load(stage);
    ASSERT_NE(stage, nullptr);
    ExpectAllBatches(12 + DYOptionsOverlay::kBatchCount + 3); // the screen overlay, the HUD's text, the score display

    // And again with every picture decoded (a retry, a second play).
    Load(menu);
    const SwitchTime cached = Load(stage);
    std::printf(
        "[ timing ] stage 1 Load and Init: %.0f ms with nothing decoded, %.0f ms from the main menu, %.0f ms "
        "with every picture decoded; its first frame %.0f / %.0f / %.0f ms, a steady frame %.0f ms (%dx%d)\n",
        cold.load, fromMenu.load, cached.load, cold.firstFrame, fromMenu.firstFrame, cached.firstFrame, steady, kW, kH);
}

TEST_F(StageGLTest, Stage2LoadsAndDrawsItsPlayField) {
    DYGameScene2* stage = nullptr;
    const SwitchTime t = Load(stage);
    ASSERT_NE(stage, nullptr);
    ExpectAllBatches(12 + DYOptionsOverlay::kBatchCount + 3); // the screen overlay, the HUD's text, the score display
    ExpectPlayFieldVisible(*stage);
    std::printf("[ timing ] stage 2 Load and Init: %.0f ms; first frame %.0f ms\n", t.load, t.firstFrame);
}

// A slow frame runs several steps before it draws once: the HUD's numbers
// are those of the last step, never one set a step laid over each other.
TEST_F(StageGLTest, ASlowFrameDrawsTheHudTextOfItsLastStepOnly) {
    DYGameScene2* stage = nullptr;
    Load(stage);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->hudText, nullptr);
    driver->Frames(1);
    stage->Update(1.0f / 60.0f);
    const std::size_t oneStep = stage->hudText->QueuedGlyphs();
    EXPECT_GT(oneStep, 0u);
    for (int i = 0; i < 3; ++i) stage->Update(1.0f / 60.0f);
    EXPECT_EQ(stage->hudText->QueuedGlyphs(), oneStep);
}

// Stage 3 with its boss: the boss batch draws it once it is released, and
// the fade to white covers the ship.
TEST_F(StageGLTest, Stage3LoadsDrawsTheBossAndFadesToWhite) {
    DYGameScene3* stage = nullptr;
    const SwitchTime t = Load(stage);
    ASSERT_NE(stage, nullptr);
    ExpectAllBatches(14 + DYOptionsOverlay::kBatchCount + 3); // the screen overlay, the HUD's text, the score display
    ExpectPlayFieldVisible(*stage);

    stage->player.invincible = true;
    const std::vector<RGBA8> before = DrawFrame();
    stage->waveManager.ClearWave();
    stage->waveManager.levelComplete = true;
    const auto t0 = std::chrono::steady_clock::now();
    driver->Frame(); // the boss is released
    glFinish();
    const double releaseMs = Milliseconds(std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(stage->bossSpawned);
    TransformOf(stage->boss.id).SetPosition(1.3f, 0.0f, 0.0f);
    const std::vector<RGBA8> withBoss = DrawFrame();
    EXPECT_GT(Difference(before, withBoss, WorldBox({1.3f, 0.0f}, {0.2f, 0.15f})), 12.0) << "the boss";

    // Full white: the ship is gone under it.
    stage->whiteFlash.SetAlpha(1.0f);
    const std::vector<RGBA8> white = DrawFrame();
    const vec2 ship = TransformOf(stage->player.id).position;
    EXPECT_GT(Brightness(white, WorldBox(ship, {0.06f, 0.06f})), 235.0);
    EXPECT_GT(Brightness(white, WorldBox({1.3f, 0.0f}, {0.2f, 0.15f})), 235.0);
    std::printf(
        "[ timing ] stage 3 Load and Init: %.0f ms; first frame %.0f ms; the frame that releases the boss "
        "and switches the music %.0f ms\n",
        t.load, t.firstFrame, releaseMs);
}

// The first cutscene starts from white with its letterbox bars.
TEST_F(StageGLTest, Cutscene1LoadsUnderItsWhiteFlash) {
    DYCutscene1* scene = nullptr;
    Load(scene);
    ASSERT_NE(scene, nullptr);
    ExpectAllBatches(14 + DYOptionsOverlay::kBatchCount + 1);
    const std::vector<RGBA8> frame = DrawFrame();
    EXPECT_GT(Brightness(frame, WorldBox({-1.5f, 0.0f}, {0.1f, 0.1f})), 220.0) << "white over the ship";
    EXPECT_LT(Brightness(frame, WorldBox({0.0f, 0.9f}, {0.5f, 0.05f})), 30.0) << "the top bar";
}

// The second cutscene: its own pictures load, and at the end the closing
// picture shows over the black.
TEST_F(StageGLTest, Cutscene2ShowsItsPictureOverTheBlack) {
    DYCutscene2* scene = nullptr;
    Load(scene);
    ASSERT_NE(scene, nullptr);
    ExpectAllBatches(17 + DYOptionsOverlay::kBatchCount + 1);

    scene->whiteFlash.SetShown(false);
    scene->started = true;
    scene->time = 7.0f;
    scene->blackOverlay.SetShown(true);
    scene->blackOverlay.SetAlpha(1.0f);
    scene->toBeContinued.SetShown(true);
    scene->toBeContinued.SetAlpha(1.0f);
    const std::vector<RGBA8> frame = DrawFrame();
    EXPECT_GT(Brightness(frame, WorldBox({0.0f, 0.0f}, {0.6f, 0.1f})), 8.0) << "the picture";
    EXPECT_LT(Brightness(frame, WorldBox({-1.4f, -0.3f}, {0.2f, 0.2f})), 3.0) << "black around it";
}

// The end of the first cutscene with the real renderer: the explosion shakes
// the camera, the white hands over to the second cutscene, whose end hands
// over to the credits with the camera back at rest.
TEST_F(StageGLTest, CutscenesHandOverToTheCredits) {
    DYCutscene1* first = nullptr;
    Load(first);
    ASSERT_NE(first, nullptr);
    first->whiteFlash.SetShown(false);
    first->boss.SetBaseY(0.0f);
    first->boss.Spawn();
    first->bossReleased = true;
    first->time = DYCutscene1::kExplosion - 0.02f;
    driver->RunUntil([&] { return first->shakeStarted; }, 10);
    ASSERT_TRUE(first->shakeStarted);
    driver->Frame();
    EXPECT_GT(rendererSystem.camera->shakeMagnitude, 0.25f);
    EXPECT_NE(rendererSystem.camera->eyePosition, rendererSystem.camera->basePosition);

    first->time = DYCutscene1::kFadeToWhite + 0.01f;
    first->whiteFlash.SetAlpha(0.99f);
    driver->RunUntil([&] { return driver->Current<DYCutscene2>() != nullptr; }, 10);
    DYCutscene2* second = driver->Current<DYCutscene2>();
    ASSERT_NE(second, nullptr);
    ExpectAllBatches(17 + DYOptionsOverlay::kBatchCount + 1);

    rendererSystem.camera->fovDegrees = 60.0f; // whatever the cutscenes leave, the credits start at rest
    second->whiteFlash.SetAlpha(0.0f);
    second->started = true;
    second->time = DYCutscene2::kPictureFades;
    second->toBeContinued.SetShown(true);
    second->toBeContinued.SetAlpha(0.02f);
    driver->RunUntil([&] { return driver->Current<DYCreditsScene>() != nullptr; }, 10);
    ASSERT_NE(driver->Current<DYCreditsScene>(), nullptr);
    EXPECT_EQ(rendererSystem.camera->fovDegrees, 90.0f);
    EXPECT_EQ(rendererSystem.camera->basePosition, vec3(0.0f, 0.0f, 5.0f));
}

// The pause menu and the options overlay are drawn over the play field and
// the panels they sit on: in a stage, and in the second cutscene under its
// closing black. The pause menu's own pictures are held only while paused.
TEST_F(StageGLTest, PauseMenuAndOptionsShowOverTheScene) {
    auto held = [](const DYPlayScene& scene) {
        int count = 0;
        for (const DYBatchPictures* made : scene.pause.pictures) count += made->Textures() != nullptr;
        return count;
    };
    auto check = [&](DYPlayScene& scene, vec2 overlayCentre, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(scene.pause.pictures.size(), 3u) << "the buttons, the panels and the quit question";
        EXPECT_EQ(held(scene), 0) << "none held in play";
        driver->Tap(GLFW_KEY_ESCAPE);
        driver->Frames(2);
        const std::vector<RGBA8> paused = DrawFrame();
        ASSERT_TRUE(scene.pause.menu->active);
        // Resume at (0, 0.3), light on the dark panel.
        EXPECT_GT(Brightness(paused, WorldBox({0.0f, 0.3f}, {0.08f, 0.02f})), 60.0) << "the Resume button";

        driver->Tap(GLFW_KEY_DOWN);
        driver->Tap(GLFW_KEY_SPACE);
        driver->Frames(2);
        const std::vector<RGBA8> options = DrawFrame();
        // The selected Master slider, filled in cyan from its left end (the
        // master volume is at 0.5 or so), over the options panel.
        const vec2 master = overlayCentre + vec2(-0.08f, 0.4f);
        EXPECT_GT(Brightness(options, WorldBox(master, {0.04f, 0.01f})), 120.0) << "the Master slider's fill";
        EXPECT_EQ(held(scene), 3);

        driver->Tap(GLFW_KEY_ESCAPE); // the overlay closes
        driver->Frames(2);
        driver->Tap(GLFW_KEY_ESCAPE); // and play resumes
        driver->Frames(2);
        ASSERT_FALSE(scene.pause.paused);
        EXPECT_EQ(held(scene), 0) << "given back when play resumes";
    };

    DYGameScene* stage = nullptr;
    Load(stage);
    ASSERT_NE(stage, nullptr);
    check(*stage, {0.0f, 0.0f}, "stage 1");

    driver.reset();
    rendererSystem.ClearLists();
    driver = std::make_unique<DYStageDriver>();
    engineSystems.renderer = &rendererSystem;
    serviceHooks.emptyRendererLists = [] { rendererSystem.ClearLists(); };
    DYCutscene2* wreck = nullptr;
    Load(wreck);
    ASSERT_NE(wreck, nullptr);
    wreck->whiteFlash.SetShown(false);
    wreck->blackOverlay.SetShown(true);
    wreck->blackOverlay.SetAlpha(1.0f);
    check(*wreck, {0.0f, 0.1f}, "the second cutscene under its black");
}

// The pause title stands over the frozen field: a shot lying under its
// letters is hidden by them (it may show between them).
TEST_F(StageGLTest, ThePauseTitleHidesTheFieldUnderItsLetters) {
    DYGameScene* stage = nullptr;
    Load(stage);
    ASSERT_NE(stage, nullptr);
    driver->Tap(GLFW_KEY_ESCAPE);
    driver->Frames(2);
    ASSERT_TRUE(stage->pause.menu->active);
    stage->pause.title.SetAlpha(1.0f); // as after its fade-in

    // A shot blown up to cover the whole word, pinned there.
    DYGun& gun = stage->player.gun;
    gun.SetScale(1.2f, 1.2f);
    gun.Fire(0.0f);
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
        if (!gun.Bullet(i).inUse) continue;
        TransformOf(gun.Bullet(i).id).SetPosition(kPauseTitlePosition.x, kPauseTitlePosition.y);
        PhysicsOf(gun.Bullet(i).id).velocity = vec2(0.0f, 0.0f);
    }
    const std::vector<RGBA8> shot = DrawFrame();
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) Part<VNRenderableComponent>(gun.Bullet(i).id).active = false;
    const std::vector<RGBA8> noShot = DrawFrame();

    // Of the word's bright letter pixels, how many the shot changed; and
    // whether the shot was drawn there at all.
    const Box box = WorldBox(kPauseTitlePosition, {0.3f, 0.06f});
    int letters = 0, letterChanged = 0, changed = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const RGBA8 p = shot[static_cast<std::size_t>(y) * kW + x],
                        q = noShot[static_cast<std::size_t>(y) * kW + x];
            const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            const bool letter = q.r > 200 && q.g > 200 && q.b > 200;
            letters += letter;
            letterChanged += letter && d > 60;
            changed += d > 60;
        }
    ASSERT_GT(letters, 200) << "the title is not drawn";
    ASSERT_GT(changed, 50) << "the shot is not drawn";
    EXPECT_LT(letterChanged, letters / 50) << letterChanged << " of " << letters << " letter pixels show the shot";
}

} // namespace
