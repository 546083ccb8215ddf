// The ship-and-bullet batch on a real context: polarity tints at the
// entities' places, the hit flash, glow, one draw whatever the number of
// instances, none when empty, and no slot past its buffers.
#include <memory>

#include "engine/ecs/registry.hpp"
#include "game/batches/character_batch.hpp"
#include "game/gameplay/character_components.hpp"
#include "gl/game/batches/batch_fixture.hpp"
#include "support/render_test_batches.hpp"

using namespace VOREN;
using namespace DY;

namespace {

// Every test must call AddBatch before a frame that should show ships, because Ship only tags its
// entity with batch index 0, the slot the first batch added to a fresh renderer is expected to
// take.
class CharacterBatchTest : public BatchTest {
protected:
    std::shared_ptr<DYCharacterBatch> AddBatch() {
        // The picture is solid white so that the colours read back come from the polarity tint
        // alone.
        auto batch = std::make_shared<DYCharacterBatch>(std::vector<std::string>{Solid("white", vec4(1, 1, 1, 1))});
        renderer->AddRenderBatch(batch);
        return batch;
    }
    EntityID Ship(vec2 position, Polarity polarity, float pulse = 0.0f) {
        const EntityID e = NewEntity();
        Place(e, position, vec2(0.3f, 0.3f));
        Show(e, 0);
        AddComponent<DYPolarityComponent>(e)->polarity = polarity;
        AddComponent<DYHitPulseComponent>(e)->pulse = pulse;
        return e;
    }
};

TEST_F(CharacterBatchTest, ShipsAreTintedByPolarityAtTheirPlacesAndGlow) {
    AddBatch();
    Ship({-0.8f, 0.3f}, Square);
    Ship({0.8f, 0.3f}, Circle);
    Ship({0.0f, 0.3f}, Neutral);
    Frame();
    // AtWorld samples one pixel per point: (-0.8, 0.3) gives x = -0.8 * 108 + 192 = 105.6 and y =
    // 0.3 * 108 + 108 = 140.4, so pixel (105, 140).
    const auto scene = SceneImage();
    EXPECT_TRUE(Near(AtWorld(scene, {-0.8f, 0.3f}), 255, 0, 153)) << "Square is magenta";
    EXPECT_TRUE(Near(AtWorld(scene, {0.8f, 0.3f}), 0, 255, 255)) << "Circle is cyan";
    EXPECT_TRUE(Near(AtWorld(scene, {0.0f, 0.3f}), 255, 255, 255)) << "Neutral is white";
    EXPECT_TRUE(Near(AtWorld(scene, {-0.4f, 0.3f}), 0, 0, 0)) << "nothing between the ships";
    EXPECT_TRUE(Near(AtWorld(scene, {-0.8f, -0.5f}), 0, 0, 0)) << "nothing below them";

    // The glow target holds each ship in its own hue.
    const auto glow = GlowImage();
    const DYTest::RGBA8 squareGlow = AtWorld(glow, {-0.8f, 0.3f});
    const DYTest::RGBA8 circleGlow = AtWorld(glow, {0.8f, 0.3f});
    EXPECT_GT(squareGlow.r, 60);
    EXPECT_LT(squareGlow.g, 10);
    EXPECT_GT(circleGlow.b, 60);
    EXPECT_LT(circleGlow.r, 10);
}

TEST_F(CharacterBatchTest, HitPulseFlashesTowardWhite) {
    AddBatch();
    Ship({-0.5f, 0.0f}, Square, 0.0f);
    Ship({0.5f, 0.0f}, Square, 1.0f);
    Frame();
    const auto scene = SceneImage();
    const DYTest::RGBA8 calm = AtWorld(scene, {-0.5f, 0.0f});
    const DYTest::RGBA8 hit = AtWorld(scene, {0.5f, 0.0f});
    EXPECT_TRUE(Near(calm, 255, 0, 153));
    EXPECT_GT(hit.g, 180) << hit;
    // The calm ship sums to about 255 + 0 + 153 = 408, so the hit one must pass about 708 of the
    // possible 765, close to pure white.
    EXPECT_GT(Sum(hit), Sum(calm) + 300) << "a full pulse reads as a clear white flash";
    EXPECT_GT(Sum(AtWorld(GlowImage(), {0.5f, 0.0f})), Sum(AtWorld(GlowImage(), {-0.5f, 0.0f})) + 200);
}

TEST_F(CharacterBatchTest, OneDrawForAnyNumberOfShipsAndNoneWhenEmpty) {
    auto batch = AddBatch();
    Frame();
    int emptyFrame = 0;
    {
        // The count is static, so it is copied out before the next counter starts, and the scope
        // ends this counter first.
        DYTest::DrawCallCounter counter;
        Frame();
        emptyFrame = DYTest::DrawCallCounter::draws;
    }
    // Asked directly, an empty batch draws nothing either.
    {
        DYTest::DrawCallCounter counter;
        batch->Render(renderer->pipeline->id, *renderer->cameraBuffer.buffer);
        EXPECT_EQ(DYTest::DrawCallCounter::draws, 0);
    }
    // Centres run from x = -1.5 to 1.49, inside the view's half width of 192 / 108 = 1.78, and
    // alternate polarity so that a draw per colour would show up in the count.
    for (int i = 0; i < 300; ++i) Ship({-1.5f + 0.01f * i, -0.5f}, (i % 2) ? Circle : Square);
    DYTest::DrawCallCounter counter;
    Frame();
    EXPECT_EQ(DYTest::DrawCallCounter::draws, emptyFrame + 1);
    EXPECT_EQ(QuadCommand(batch->indirect).instanceCount, 300u);
}

TEST_F(CharacterBatchTest, NothingIsWrittenPastTheLastSlot) {
    auto batch = AddBatch();
    EXPECT_EQ(batch->instanceCapacity, 5000u);
    const EntityID e = Ship({0.0f, 0.0f}, Circle);
    // No frame runs in this test, so the count is set by hand: at 4999 the next instance takes the
    // last slot, index 4999, and the command's count reaches 5000.
    batch->instanceCount = 4999;
    batch->AddInstance(e);
    EXPECT_EQ(QuadCommand(batch->indirect).instanceCount, 5000u);
    batch->instanceCount = 5000;
    batch->AddInstance(e); // refused: there is no slot 5000
    EXPECT_EQ(QuadCommand(batch->indirect).instanceCount, 5000u);
    batch->instanceCount = 0;
}

} // namespace
