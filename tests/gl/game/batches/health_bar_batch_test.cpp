// The health bar on a real context: the eased displayed health, the colour
// from red to yellow, and a fill that covers its share of the slanted frame
// and nothing outside it.
#include <memory>

#include "engine/ecs/registry.hpp"
#include "game/batches/health_bar_batch.hpp"
#include "game/gameplay/character_components.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

class HealthBarBatchTest : public BatchTest {
protected:
    // A bar at the origin at scale 0.6: the frame spans x +-0.69 at its
    // middle row, the fill rectangle x +-0.78, y +-0.18.
    DYHealthBarComponent* AddBar(float displayed, float health) {
        batch = std::make_shared<DYHealthBarBatch>();
        renderer->AddRenderBatch(batch);
        const EntityID e = barEntity = NewEntity();
        Place(e, {0.0f, 0.0f}, {0.6f, 0.6f});
        AddComponent<VNRenderableComponent>(e, 0u);
        auto* bar = AddComponent<DYHealthBarComponent>(e);
        bar->displayedHealth = displayed;
        bar->health = health;
        bar->maxHealth = 100.0f;
        return bar;
    }
    std::shared_ptr<DYHealthBarBatch> batch;
    EntityID barEntity = 0;
};

TEST_F(HealthBarBatchTest, DisplayedHealthEasesAFifthOfTheGapPerFrameThenSnaps) {
    DYHealthBarComponent* bar = AddBar(40.0f, 100.0f);
    Frame();
    EXPECT_NEAR(batch->fraction, 0.52f, 1e-5f);
    Frame();
    EXPECT_NEAR(batch->fraction, 0.616f, 1e-5f);
    // The rest of the way without drawing: the renderer hands the bar to
    // the batch once a frame, and the easing is all AddInstance does.
    float previous = batch->fraction;
    int frames = 2;
    while (bar->displayedHealth != 100.0f && frames < 100) {
        batch->AddInstance(barEntity);
        ++frames;
        EXPECT_GT(batch->fraction, previous);
        EXPECT_LE(batch->fraction, 1.0f);
        previous = batch->fraction;
    }
    EXPECT_EQ(bar->displayedHealth, 100.0f) << "snaps to exactly the real health";
    EXPECT_EQ(batch->fraction, 1.0f);
    // 60 points close to within 0.01 once 0.8^n < 1/6000, after 39 frames.
    EXPECT_EQ(frames, 39);
}

TEST_F(HealthBarBatchTest, FillCoversItsShareOfTheFrameOnly) {
    AddBar(50.0f, 50.0f);
    Frame();
    const auto scene = SceneImage();
    const int mid = PixelY(0.0f);
    // Middle row: filled from the frame's left edge (-0.69) to x = 0, the
    // dark empty part from there to the right edge (+0.69).
    for (float x : {-0.6f, -0.3f, -0.05f}) EXPECT_GT(AtWorld(scene, {x, 0.0f}).r, 200) << "filled at x " << x;
    for (float x : {0.05f, 0.3f, 0.6f}) {
        const DYTest::RGBA8 p = AtWorld(scene, {x, 0.0f});
        EXPECT_LT(Sum(p), 60) << "empty part at x " << x << ": " << p;
    }
    // The fill rectangle's corners lie outside the slanted frame (left of
    // its lower-left slant, right of its upper-right one): nothing there.
    EXPECT_TRUE(Near(AtWorld(scene, {-0.75f, -0.15f}), 0, 0, 0));
    EXPECT_TRUE(Near(AtWorld(scene, {0.75f, 0.15f}), 0, 0, 0));
    // Beyond the outline the row is untouched.
    EXPECT_TRUE(Near(At(scene, PixelX(-0.8f), mid), 0, 0, 0));
    EXPECT_TRUE(Near(At(scene, PixelX(0.8f), mid), 0, 0, 0));
    // The filled part is exactly as wide as its share (to within a pixel).
    int lastFilled = -1;
    for (int x = PixelX(-0.65f); x <= PixelX(0.65f); ++x)
        if (At(scene, x, mid).r > 200) lastFilled = x;
    EXPECT_NEAR(lastFilled, PixelX(0.0f), 1);
}

TEST_F(HealthBarBatchTest, ColourRunsFromRedToYellowAtFullHealth) {
    AddBar(100.0f, 100.0f);
    Frame();
    EXPECT_TRUE(Near(AtWorld(SceneImage(), {0.0f, 0.0f}), 247, 224, 26, 4)) << "(0.97, 0.88, 0.1) when full";
    EXPECT_GT(Sum(AtWorld(GlowImage(), {0.0f, 0.0f})), 80) << "the bar glows";
    const vec4 low = DYHealthBarBatch::BarColor(0.1f);
    EXPECT_NEAR(low.y, 0.4423f, 1e-3f);
    EXPECT_LT(DYHealthBarBatch::BarColor(0.0f).y, 0.0f) << "red at empty (the GL clamps the green)";
}

} // namespace
