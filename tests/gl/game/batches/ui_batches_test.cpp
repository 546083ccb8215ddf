// The interface batches on a real context: slider fill and easing, dialog
// opacity and its no-glow variant, the dialog batch's four slots, menu
// button states, the power-up slot display's stencilled outline, key prompt
// and pulse, and the logo's two passes.
#include <memory>

#include "engine/ecs/registry.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/menu_logo_batch.hpp"
#include "game/batches/powerup_ui_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/batches/ui_slider_batch.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/batches/ui_components.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

using UIBatchTest = BatchTest;

TEST_F(UIBatchTest, SliderFillsToItsEasedValue) {
    renderer->AddRenderBatch(std::make_shared<DYUISliderBatch>(4));
    const EntityID e = NewEntity();
    Place(e, {0.0f, 0.0f}, {1.5f, 0.3f});
    AddComponent<VNRenderableComponent>(e, 0u);
    AddComponent<DYInteractiveUIComponent>(e)->state = Selected;
    auto* slider = AddComponent<DYSliderComponent>(e);
    slider->maxValue = 1.0f;
    slider->value = slider->displayedValue = 0.5f;
    Frame();
    const auto scene = SceneImage();
    // Body x -0.75..0.75: bright up to x = 0, dark track after.
    for (float x : {-0.7f, -0.4f, -0.05f}) EXPECT_GT(Sum(AtWorld(scene, {x, 0.0f})), 400) << "filled at " << x;
    for (float x : {0.05f, 0.4f, 0.7f}) EXPECT_LT(Sum(AtWorld(scene, {x, 0.0f})), 100) << "track at " << x;
    EXPECT_GT(Sum(AtWorld(GlowImage(), {-0.4f, 0.0f})), 100) << "the selected slider glows";
    // The frame: a line just outside the body's top edge (y 0.15 * 1.06).
    bool frameSeen = false;
    for (int y = PixelY(0.15f); y <= PixelY(0.17f) + 1; ++y) frameSeen |= Sum(At(scene, PixelX(0.4f), y)) > 400;
    EXPECT_TRUE(frameSeen);

    // A jump from 1 to 0 eases 0.8, 0.64, 0.512, ... and snaps to 0.
    slider->value = 0.0f;
    slider->displayedValue = 1.0f;
    const float expected[] = {0.8f, 0.64f, 0.512f};
    for (float v : expected) {
        Frame();
        EXPECT_NEAR(slider->displayedValue, v, 1e-5f);
    }
    auto batch = std::static_pointer_cast<DYUISliderBatch>(renderer->renderBatches[0]);
    for (int i = 0; i < 30 && slider->displayedValue != 0.0f; ++i) batch->AddInstance(e);
    EXPECT_EQ(slider->displayedValue, 0.0f);
}

TEST_F(UIBatchTest, DialogsShowTheirOpacityAndOnlyTheGlowingKindGlows) {
    const std::string white = Solid("white", vec4(1, 1, 1, 1));
    renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(std::vector<std::string>{white}, true));
    renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(std::vector<std::string>{white}, false));
    auto dialog = [&](vec2 at, std::uint32_t batch, float alpha) {
        const EntityID e = NewEntity();
        Place(e, at, {0.3f, 0.3f});
        Show(e, batch);
        AddComponent<DYUIDialogComponent>(e)->alpha = alpha;
    };
    dialog({-0.6f, 0.0f}, 0, 1.0f);
    dialog({0.0f, 0.0f}, 0, 0.5f);
    dialog({0.6f, 0.0f}, 1, 1.0f);
    Frame();
    const auto scene = SceneImage();
    const auto glow = GlowImage();
    EXPECT_TRUE(Near(AtWorld(scene, {-0.6f, 0.0f}), 255, 255, 255));
    EXPECT_TRUE(Near(AtWorld(scene, {0.0f, 0.0f}), 128, 128, 128, 2)) << "half opacity over black";
    EXPECT_TRUE(Near(AtWorld(scene, {0.6f, 0.0f}), 255, 255, 255)) << "the no-glow dialog still draws";
    EXPECT_GT(Sum(AtWorld(glow, {-0.6f, 0.0f})), 150);
    // Nothing of the no-glow dialog reaches the glow target, not even the
    // faint edge of its neighbour's glow is disturbed.
    for (int y = PixelY(-0.2f); y <= PixelY(0.2f); ++y)
        for (int x = PixelX(0.42f); x <= PixelX(0.78f); ++x) ASSERT_EQ(Sum(At(glow, x, y)), 0) << x << "," << y;
}

TEST_F(UIBatchTest, DialogBatchDrawsAtMostItsSlotsAndNeverWritesPastThem) {
    constexpr int kSlots = static_cast<int>(DYUIDialogBatch::kSlots);
    auto batch = std::make_shared<DYUIDialogBatch>(std::vector<std::string>{Solid("white", vec4(1, 1, 1, 1))}, true);
    renderer->AddRenderBatch(batch);
    const auto at = [](int i) { return vec2(-1.6f + 0.35f * static_cast<float>(i), 0.0f); };
    for (int i = 0; i <= kSlots; ++i) {
        const EntityID e = NewEntity();
        Place(e, at(i), {0.2f, 0.2f});
        Show(e, 0);
        AddComponent<DYUIDialogComponent>(e)->alpha = 1.0f;
    }
    Frame();
    const auto scene = SceneImage();
    for (int i = 0; i < kSlots; ++i) EXPECT_TRUE(Near(AtWorld(scene, at(i)), 255, 255, 255)) << i;
    EXPECT_TRUE(Near(AtWorld(scene, at(kSlots)), 0, 0, 0)) << "the dialog past the slots has none";
    batch->instanceCount = DYUIDialogBatch::kSlots;
    batch->AddInstance(0);
    EXPECT_EQ(QuadCommand(batch->indirect).instanceCount, DYUIDialogBatch::kSlots);
    batch->instanceCount = 0;
}

TEST_F(UIBatchTest, MenuButtonStatesAreVisible) {
    // A grey plate with a clear margin, like the button pictures.
    const std::string plate = Picture("plate", 32, 32, [](float u, float v) {
        const bool inside = u > 0.15f && u < 0.85f && v > 0.15f && v < 0.85f;
        return vec4(0.8f, 0.8f, 0.8f, inside ? 1.0f : 0.0f);
    });
    renderer->AddRenderBatch(std::make_shared<DYMenuButtonBatch>(std::vector<std::string>{plate}));
    const float xs[] = {-0.8f, 0.0f, 0.8f};
    for (int state = Idle; state <= Activated; ++state) {
        const EntityID e = NewEntity();
        Place(e, {xs[state], 0.0f}, {0.35f, 0.35f});
        Show(e, 0);
        AddComponent<DYInteractiveUIComponent>(e)->state = state;
    }
    Frame();
    const auto scene = SceneImage();
    const auto glow = GlowImage();
    auto glowAround = [&](float x) {
        long sum = 0;
        for (int py = PixelY(-0.2f); py <= PixelY(0.2f); ++py)
            for (int px = PixelX(x - 0.2f); px <= PixelX(x + 0.2f); ++px) sum += Sum(At(glow, px, py));
        return sum;
    };
    const int idle = Sum(AtWorld(scene, {xs[0], 0.0f}));
    const int selected = Sum(AtWorld(scene, {xs[1], 0.0f}));
    const int activated = Sum(AtWorld(scene, {xs[2], 0.0f}));
    EXPECT_GT(selected, idle + 100) << "idle buttons are dimmed";
    EXPECT_GT(activated, selected + 30) << "an activated button flashes";
    EXPECT_GT(glowAround(xs[1]), 3 * glowAround(xs[0])) << "the selection glows";
    // The glow hugs the edge: the plate's middle glows less than its rim.
    const int rim = Sum(AtWorld(glow, {xs[1] - 0.35f * 1.06f * 0.35f + 0.005f, 0.0f}));
    EXPECT_GT(rim, Sum(AtWorld(glow, {xs[1], 0.0f})) + 60) << "rim " << rim;
}

TEST_F(UIBatchTest, PowerupOutlineRingsTheIconWithoutCoveringIt) {
    const std::string icon = Solid("icon", vec4(0, 0, 1, 1), 16);
    const std::string key = Solid("key", vec4(0, 1, 0, 1), 16);
    renderer->AddRenderBatch(
        std::make_shared<DYPowerupUIBatch>(std::vector<std::string>{icon, icon, key, key}, std::uint8_t{2}));
    const EntityID e = NewEntity();
    Place(e, {0.0f, 0.2f}, {0.6f, 0.6f});
    Show(e, 0, 0.0f);
    auto* slot = AddComponent<DYPowerupUIComponent>(e);
    slot->powerupAlpha = 1.0f;
    slot->overlayAlpha = 0.0f;
    slot->iconScale = 0.6f;
    slot->flash = 0.0f;
    Frame();
    const auto scene = SceneImage();
    // The icon, untouched by the outline pass over it.
    for (float dx : {0.0f, 0.2f, 0.28f}) EXPECT_TRUE(Near(AtWorld(scene, {dx, 0.2f}), 0, 0, 255)) << dx;
    // The ring: between the icon's edge (0.3) and the outline quad's (0.375).
    const DYTest::RGBA8 ring = AtWorld(scene, {0.33f, 0.2f});
    EXPECT_GT(ring.r + ring.g, 200) << ring;
    EXPECT_GT(Sum(AtWorld(GlowImage(), {0.33f, 0.2f})), 100) << "a ready slot's ring glows";
    // The key prompt sits below the icon.
    EXPECT_TRUE(Near(AtWorld(scene, {0.0f, 0.2f - 0.6f * 0.98f}), 0, 255, 0));

    // Firing the weapon: the icon greys out and a white pulse appears over it.
    slot->powerupAlpha = 0.0f;
    slot->flash = 1.0f;
    Frame();
    const auto fired = SceneImage();
    const DYTest::RGBA8 rim = AtWorld(fired, {0.6f * 0.42f, 0.2f});
    EXPECT_GT(rim.r, 150) << "pulse ring " << rim;
    EXPECT_LT(AtWorld(fired, {0.15f, 0.2f}).b, 200) << "the empty slot's icon is dimmed";
}

TEST_F(UIBatchTest, LogoShowsTheLitLogoAndTheSweepOverItsOutline) {
    const std::string outline = Solid("outline", vec4(0, 0, 1, 1), 16);
    const std::string lit = Solid("lit", vec4(1, 0, 0, 1), 16);
    renderer->AddRenderBatch(std::make_shared<DYMenuLogoBatch>(std::vector<std::string>{outline, lit}));
    const EntityID e = NewEntity();
    Place(e, {0.0f, 0.0f}, {1.5f, 0.3f}, 0.3f);
    AddComponent<VNRenderableComponent>(e, 0u);
    auto* logo = AddComponent<DYLogoComponent>(e);

    // Mid-sweep, not yet lit: the outline is revealed left of the sweep only.
    logo->sweep = 0.5f;
    logo->glow = 1.0f;
    logo->lit = 0.0f;
    Frame();
    auto scene = SceneImage();
    EXPECT_GT(AtWorld(scene, {-0.6f, 0.0f}).b, 200) << "revealed";
    EXPECT_EQ(Sum(AtWorld(scene, {0.6f, 0.0f})), 0) << "not yet reached";

    // Lit, the sweep done and its glow gone: the real logo alone.
    logo->sweep = 1.4f;
    logo->glow = 0.0f;
    logo->lit = 1.0f;
    Frame();
    scene = SceneImage();
    EXPECT_TRUE(Near(AtWorld(scene, {-0.6f, 0.0f}), 255, 0, 0));
    EXPECT_TRUE(Near(AtWorld(scene, {0.6f, 0.0f}), 255, 0, 0));
    EXPECT_EQ(GetComponent<VNTransformComponent>(e)->modelMatrix[2][2], 0.3f) << "the entity's depth is left alone";
}

} // namespace
