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
#include "game/batches/text_batch.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/polarity.hpp"
#include "engine/render/trail.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene2.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/ui/pause_menu.hpp"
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
        // Four blur passes, not twenty: the glow still spreads as it does in
        // the game, at a fraction of a software renderer's time.
        if (!rendererSystem.Initialised()) {
            setenv("DYADRA_BLOOM_PASSES", "4", 1);
            rendererSystem.Init(kW, kH);
            unsetenv("DYADRA_BLOOM_PASSES");
        }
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

    // A fresh driver for the next scene.
    void Reload() {
        driver.reset();
        rendererSystem.ClearLists();
        driver = std::make_unique<DYStageDriver>();
        engineSystems.renderer = &rendererSystem;
        serviceHooks.emptyRendererLists = [] { rendererSystem.ClearLists(); };
    }

    // Frames that are not looked at run without drawing (a software
    // renderer takes a good part of a second for each).
    void Glide(int n) {
        engineSystems.renderer = nullptr;
        driver->Frames(n);
        engineSystems.renderer = &rendererSystem;
    }

    std::vector<RGBA8> DrawFrame() {
        driver->Frame();
        return target->Read();
    }

    // Keeps a frame for the eye, under build/.
    void Keep(const std::vector<RGBA8>& frame, const std::string& name) {
        if (keepDir.empty())
            keepDir = ScratchDir(std::string("scene_look/") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        WritePNG(keepDir + "/" + name + ".png", kW, kH, frame);
    }

    std::unique_ptr<DYStageDriver> driver;
    std::unique_ptr<TestTarget> target;
    std::string keepDir; // this test's own folder under build/test-scratch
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


// A fade half way blends over the picture between the bars: the picture's
// light and dark parts stay apart by about half of what they were, for the
// white flash of both cutscenes and the second's black. (A fade drawn before
// the picture hid it behind the fade's quad: an even grey over black.)
TEST_F(SceneLookTest, TheCutscenesFadesBlendOverThePicture) {
    const Box picture = WorldBox({0.0f, 0.0f}, {1.7f, 0.65f});
    auto spread = [&](const std::vector<RGBA8>& frame) {
        const double mean = MeanLuma(frame, picture);
        return std::sqrt(Mean(frame, picture, [mean](RGBA8 p) { return (Luma(p) - mean) * (Luma(p) - mean); }));
    };
    struct Case {
        const char* name;
        bool second;
        bool black;
    };
    for (const Case c : {Case{"cutscene 1, white", false, false}, Case{"cutscene 2, white", true, false},
                         Case{"cutscene 2, black", true, true}}) {
        SCOPED_TRACE(c.name);
        Reload();
        DYUIDialog* fade = nullptr;
        if (c.second) {
            DYCutscene2& scene = Load<DYCutscene2>();
            scene.whiteFlash.SetShown(false);
            fade = c.black ? &scene.blackOverlay : &scene.whiteFlash;
        } else {
            DYCutscene1& scene = Load<DYCutscene1>();
            scene.whiteFlash.SetShown(false);
            fade = &scene.whiteFlash;
        }
        const double clear = spread(DrawFrame());
        fade->SetShown(true);
        fade->SetAlpha(0.5f);
        const std::vector<RGBA8> half = DrawFrame();
        Keep(half, c.second ? (c.black ? "cutscene2_black" : "cutscene2_white") : "cutscene1_white");
        ASSERT_GT(clear, 10.0) << "the picture is drawn";
        EXPECT_GT(spread(half), 0.1 * clear) << "the fade hides the picture";
        EXPECT_LT(spread(half), 0.85 * clear) << "the fade is not drawn";
    }
}


// Pixels of a box that a hit's flash has pushed to white: all three channels
// high, out of the sprite's own colours.
double WhiteShare(const std::vector<RGBA8>& frame, Box box) {
    return Mean(frame, box, [](RGBA8 p) { return std::min({p.r, p.g, p.b}) > 215 ? 1.0 : 0.0; });
}

// The boss under steady fire: its pulse sits at the top. The flash must
// show (the boss brighter than at rest) and leave the sprite its colours.
TEST_F(SceneLookTest, TheBossUnderABurstOfHitsFlashesWithoutTurningWhite) {
    DYGameScene3& stage = Load<DYGameScene3>();
    stage.player.invincible = true;
    stage.waveManager.ClearWave();
    stage.waveManager.levelComplete = true;
    driver->Frame();
    ASSERT_TRUE(stage.bossSpawned);
    TransformOf(stage.boss.id).SetPosition(1.0f, 0.0f, 0.0f);
    SetPartActive<VNPhysicsComponent>(stage.boss.id, false); // it stays where it is put
    Part<VNRenderableComponent>(stage.player.id).active = false;
    const Box body = WorldBox({1.0f, 0.0f}, {0.25f, 0.25f});
    const std::vector<RGBA8> rest = DrawFrame();

    auto hit = [&] {
        for (int i = 0; i < 6; ++i) AddHitPulse(stage.boss.id); // a spread volley lands at once
        return DrawFrame();
    };
    const std::vector<RGBA8> flashed = hit();
    Keep(flashed, "boss-under-fire");
    const auto change = [&](const std::vector<RGBA8>& a, const std::vector<RGBA8>& b) {
        double sum = 0.0;
        int n = 0;
        for (int y = body.y0; y <= body.y1; ++y)
            for (int x = body.x0; x <= body.x1; ++x, ++n) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
            }
        return sum / (3.0 * n);
    };
    EXPECT_GT(change(flashed, rest), 8.0) << "the hit shows";
    EXPECT_LT(WhiteShare(flashed, body), WhiteShare(rest, body) + 0.1) << "the flash washes the boss to white";

    // Between volleys the flash fades, so the next one shows again.
    Glide(12);
    const std::vector<RGBA8> after = DrawFrame();
    EXPECT_LT(change(after, rest), 2.0);
    EXPECT_GT(change(hit(), after), 8.0);
}

// The pause menu stands over a dimmed field: the backdrop and the ship are
// darker, the menu is as bright as ever, and the wave banner is gone.
TEST_F(SceneLookTest, ThePauseMenuStandsOverADimmedField) {
    DYGameScene& stage = Load<DYGameScene>();
    const vec2 ship = TransformOf(stage.player.id).position;
    const Box field = WorldBox({1.1f, -0.5f}, {0.3f, 0.3f}), shipBox = WorldBox(ship, {0.06f, 0.06f});
    const std::vector<RGBA8> running = DrawFrame();
    driver->Tap(GLFW_KEY_ESCAPE);
    Glide(12);
    ASSERT_TRUE(stage.pause.menu->active);
    const std::vector<RGBA8> paused = DrawFrame();
    Keep(paused, "pause-menu");
    EXPECT_LT(MeanLuma(paused, field), 0.6 * MeanLuma(running, field)) << "the backdrop";
    EXPECT_LT(MeanLuma(paused, shipBox), 0.7 * MeanLuma(running, shipBox)) << "the ship";
    EXPECT_GT(MeanLuma(paused, WorldBox({0.0f, 0.3f}, {0.08f, 0.02f})), 60.0) << "the Resume button";
    EXPECT_FALSE(stage.banners[1].Shown()) << "the wave banner";

    // Resumed, the field is lit again.
    driver->Tap(GLFW_KEY_ESCAPE);
    Glide(12);
    EXPECT_GT(MeanLuma(DrawFrame(), field), 0.9 * MeanLuma(running, field));
}

// Both polarities' bullets stand out from every stage's sky in grey alone,
// and their shapes tell them apart: a square bullet fills the corners of its
// box, a round one leaves them empty.
TEST_F(SceneLookTest, BulletsOfBothPolaritiesStandOutInGreyAndDifferInShape) {
    struct Shot {
        Polarity polarity;
        vec2 at;
    };
    const Shot shots[] = {{Circle, {0.4f, 0.5f}},  {Square, {0.8f, 0.5f}}, {Circle, {0.4f, -0.3f}},
                          {Square, {0.8f, -0.3f}}, {Circle, {1.2f, 0.1f}}, {Square, {1.5f, 0.1f}}};
    auto check = [&](DYStageScene& stage, const char* name) {
        SCOPED_TRACE(name);
        stage.player.invincible = true;
        Part<VNRenderableComponent>(stage.player.id).active = false;
        for (DYUIDialog& banner : stage.banners) banner.SetShown(false);
        stage.waveManager.ClearWave(); // no ship in the way of a bullet
        driver->step = 0.0; // the backdrop stands still: frames with and without bullets differ by them alone
        DYGun& gun = stage.player.radialGun;
        ASSERT_GE(gun.bulletCount, 8);
        auto place = [&](float scale) {
            for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
                DYBullet& b = gun.Bullet(i);
                const bool used = i < 6;
                b.SetActive(used);
                if (!used) continue;
                Part<VNSpriteComponent>(b.id).textureIndex = 8.0f; // the enemies' bolt
                Part<DYPolarityComponent>(b.id).polarity = shots[i].polarity;
                if (auto* trail = GetComponent<VNTrailComponent>(b.id)) trail->emitting = false;
                TransformOf(b.id).SetPosition(shots[i].at.x, shots[i].at.y);
                TransformOf(b.id).SetScale(scale, scale);
                PhysicsOf(b.id).velocity = vec2(0.0f, 0.0f);
            }
        };
        auto hide = [&] {
            for (std::int32_t i = 0; i < gun.bulletCount; ++i) gun.Bullet(i).SetActive(false);
        };
        place(0.05f);
        const std::vector<RGBA8> withShots = DrawFrame();
        Keep(withShots, std::string(name) + "-bullets");
        hide();
        const std::vector<RGBA8> sky = DrawFrame();
        for (const Shot& shot : shots) {
            const Box box = WorldBox(shot.at, {0.03f, 0.03f});
            double strongest = 0.0;
            for (int y = box.y0; y <= box.y1; ++y)
                for (int x = box.x0; x <= box.x1; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                    strongest = std::max(strongest, std::abs(Luma(withShots[i]) - Luma(sky[i])));
                }
            EXPECT_GT(strongest, 45.0) << "polarity " << shot.polarity << " at " << shot.at.x << ", " << shot.at.y;
        }

        // Blown up over an empty field, the outline of each bullet's bright
        // part: the share of its bounding box the outline holds is about 1
        // for a square, pi/4 for a disc.
        for (int i = 0; i < stage.backgroundCount; ++i)
            stage.backgrounds[static_cast<std::size_t>(i)].Renderable().active = false;
        place(0.3f);
        const std::vector<RGBA8> big = DrawFrame();
        Keep(big, std::string(name) + "-big-bullets");
        hide();
        for (const Shot& shot : shots) {
            const Box window = WorldBox(shot.at, {0.15f, 0.15f});
            long inside = 0;
            int rows = 0, x0 = kW, x1 = -1;
            // Bright, with its four neighbours.
            auto changed = [&](int x, int y) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                return Luma(big[i]) >= 100.0;
            };
            for (int y = window.y0 + 1; y < window.y1; ++y) {
                int left = kW, right = -1;
                for (int x = window.x0 + 1; x < window.x1; ++x) {
                    if (!changed(x, y) || !changed(x - 1, y) || !changed(x + 1, y) || !changed(x, y - 1) ||
                        !changed(x, y + 1))
                        continue;
                    left = std::min(left, x), right = std::max(right, x);
                }
                if (right < 0) continue;
                ++rows;
                inside += right - left + 1;
                x0 = std::min(x0, left), x1 = std::max(x1, right);
            }
            ASSERT_GT(rows, 10) << "polarity " << shot.polarity;
            const double fill = static_cast<double>(inside) / (static_cast<double>(x1 - x0 + 1) * rows);
            if (shot.polarity == Square) EXPECT_GT(fill, 0.88) << "a square bullet's fill";
            else EXPECT_LT(fill, 0.83) << "a round bullet's fill";
        }
    };
    check(Load<DYGameScene>(), "stage1");
    Reload();
    check(Load<DYGameScene2>(), "stage2");
    Reload();
    check(Load<DYGameScene3>(), "stage3");
}

// The HUD says what the ship carries: its health as a number beside the bar,
// its spread level and missiles beside the slots, which stand on a dark
// backing that takes the backdrop's brightness down behind them.
TEST_F(SceneLookTest, TheHudShowsHealthSpreadAndMissilesOverABacking) {
    DYGameScene2& stage = Load<DYGameScene2>();
    stage.waveManager.ClearWave();
    stage.player.SetHealth(70.0f);
    stage.player.Inventory().spreadLevel = 2;
    stage.player.Inventory().homingCount = 3;
    Glide(30); // the hit's flash gone
    const std::vector<RGBA8> hud = DrawFrame();
    Keep(hud, "hud");
    const std::shared_ptr<DYTextBatch> text = stage.hudText;
    stage.hudText = nullptr;
    const std::vector<RGBA8> noText = DrawFrame();
    stage.hudText = text;
    auto changed = [&](const std::vector<RGBA8>& a, const std::vector<RGBA8>& b, Box box) {
        int n = 0;
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                n += std::abs(Luma(a[i]) - Luma(b[i])) > 60.0 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(changed(hud, noText, WorldBox({-1.1f, 0.85f}, {0.06f, 0.04f})), 30) << "the health number";
    EXPECT_GT(changed(hud, noText, WorldBox({-1.3f, 0.73f}, {0.08f, 0.02f})), 20) << "the spread level";
    EXPECT_GT(changed(hud, noText, WorldBox({-1.3f, 0.67f}, {0.08f, 0.02f})), 20) << "the missiles";

    // Between the slots and the labels the backing darkens the backdrop.
    stage.slotBacking.SetShown(false);
    stage.hudText = nullptr;
    for (DYPowerupUI& slot : stage.powerupSlots) Part<VNRenderableComponent>(slot.id).active = false;
    const std::vector<RGBA8> bare = DrawFrame();
    stage.slotBacking.SetShown(true);
    const std::vector<RGBA8> backed = DrawFrame();
    // (Below the health bar's glow, which is drawn after the backing.)
    const Box behind = WorldBox(DYStageScene::kSlotBackingCentre - vec2(0.0f, 0.035f), {0.25f, 0.035f});
    EXPECT_LT(MeanLuma(backed, behind), 0.6 * MeanLuma(bare, behind) + 1.0);

    // Stage 3 runs its own frame: its HUD says the same.
    Reload();
    DYGameScene3& third = Load<DYGameScene3>();
    third.waveManager.ClearWave();
    const std::vector<RGBA8> withText = DrawFrame();
    const std::shared_ptr<DYTextBatch> own = third.hudText;
    third.hudText = nullptr;
    EXPECT_GT(changed(withText, DrawFrame(), WorldBox({-1.1f, 0.85f}, {0.06f, 0.04f})), 30)
        << "stage 3's health number";
    third.hudText = own;
}

} // namespace
