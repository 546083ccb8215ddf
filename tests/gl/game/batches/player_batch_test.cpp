// The player batch on a real context: the polarity cross-fade between the
// old and new sprite and colour, the white hit flash, and the shield ring
// whose size follows the shield's energy.
#include <memory>

#include "engine/ecs/registry.hpp"
#include "game/batches/player_batch.hpp"
#include "game/gameplay/character_components.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

class PlayerBatchTest : public BatchTest {
protected:
    // Player at the origin, one world unit across.
    EntityID AddPlayer(const std::vector<std::string>& layers) {
        batch = std::make_shared<DYPlayerBatch>(layers);
        renderer->AddRenderBatch(batch);
        const EntityID e = NewEntity();
        Place(e, {0.0f, 0.0f}, {1.0f, 1.0f});
        Show(e, 0);
        anim = AddComponent<DYPolarityAnimationComponent>(e);
        shield = AddComponent<DYShieldComponent>(e);
        pulse = AddComponent<DYHitPulseComponent>(e);
        return e;
    }
    std::string Clear(int size) { return Solid("clear" + std::to_string(size), vec4(0, 0, 0, 0), size); }

    // Distance in pixels from the centre to the outermost drawn pixel along +x.
    int RingReach() const {
        const auto scene = SceneImage();
        int reach = -1;
        for (int x = kW / 2; x < kW; ++x)
            if (Sum(At(scene, x, kH / 2)) > 60) reach = x - kW / 2;
        return reach;
    }

    std::shared_ptr<DYPlayerBatch> batch;
    DYPolarityAnimationComponent* anim = nullptr;
    DYShieldComponent* shield = nullptr;
    DYHitPulseComponent* pulse = nullptr;
};

TEST_F(PlayerBatchTest, CrossFadeShowsTheOldLookAtOneAndTheNewAtZero) {
    const std::string leftHalf =
        Picture("left", 16, 16, [](float u, float) { return vec4(1, 1, 1, u < 0.5f ? 1 : 0); });
    const std::string rightHalf =
        Picture("right", 16, 16, [](float u, float) { return vec4(1, 1, 1, u < 0.5f ? 0 : 1); });
    AddPlayer({leftHalf, rightHalf, Clear(16)});
    shield->energy = 0.0f;
    anim->oldTexIndex = 0.0f;
    anim->oldColor = vec4(0, 1, 1, 1);
    anim->currentTexIndex = 1.0f;
    anim->currentColor = vec4(1, 0, 0.6f, 1);

    const vec2 left{-0.25f, 0.0f}, right{0.25f, 0.0f};
    anim->blend = 1.0f;
    Frame();
    auto scene = SceneImage();
    EXPECT_TRUE(Near(AtWorld(scene, left), 0, 255, 255)) << "old sprite in the old colour";
    EXPECT_TRUE(Near(AtWorld(scene, right), 0, 0, 0)) << "nothing of the new sprite yet";

    anim->blend = 0.0f;
    Frame();
    scene = SceneImage();
    EXPECT_TRUE(Near(AtWorld(scene, left), 0, 0, 0)) << "the old sprite is gone";
    EXPECT_TRUE(Near(AtWorld(scene, right), 255, 0, 153)) << "new sprite in the new colour";

    // Half way both show, each at about half strength.
    anim->blend = 0.5f;
    Frame();
    scene = SceneImage();
    EXPECT_GT(Sum(AtWorld(scene, left)), 120);
    EXPECT_GT(Sum(AtWorld(scene, right)), 120);
}

TEST_F(PlayerBatchTest, HitPulseWashesTheShipWhite) {
    AddPlayer({Solid("ship", vec4(1, 1, 1, 1)), Solid("ship2", vec4(1, 1, 1, 1)), Clear(8)});
    shield->energy = 0.0f;
    anim->blend = 0.0f;
    anim->currentColor = vec4(1, 0, 0.6f, 1);
    Frame();
    const DYTest::RGBA8 calm = AtWorld(SceneImage(), {0.0f, 0.0f});
    pulse->pulse = 1.0f;
    Frame();
    const DYTest::RGBA8 hit = AtWorld(SceneImage(), {0.0f, 0.0f});
    EXPECT_TRUE(Near(calm, 255, 0, 153));
    EXPECT_GT(hit.g, 180) << hit;
}

TEST_F(PlayerBatchTest, ShieldRingFollowsEnergyAndVanishesWhenEmpty) {
    // The ring sprite: a bright band near the edge of its square.
    const std::string ring = Picture("ring", 64, 64, [](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        return vec4(1, 1, 1, (r > 0.41f && r < 0.45f) ? 1.0f : 0.0f);
    });
    AddPlayer({Clear(64), Clear(64), ring});
    anim->blend = 0.0f;
    anim->currentColor = vec4(0, 1, 1, 1);

    shield->energy = 100.0f;
    Frame();
    const int full = RingReach();
    shield->energy = 50.0f;
    Frame();
    const int half = RingReach();
    shield->energy = 0.0f;
    Frame();
    const int empty = RingReach();

    // A full shield reaches nearly the quad's edge (54 px here).
    EXPECT_GE(full, 44);
    EXPECT_LE(full, 54);
    EXPECT_NEAR(half, full / 2.0, 3.0);
    EXPECT_EQ(empty, -1) << "an empty shield draws nothing";

    // The ring is drawn on top of the ship and glows.
    shield->energy = 100.0f;
    Frame();
    EXPECT_GT(Sum(At(GlowImage(), kW / 2 + full - 1, kH / 2)), 60);
}

} // namespace
