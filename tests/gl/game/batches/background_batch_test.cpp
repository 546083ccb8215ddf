// The background batch on a real context: layers scroll with the game clock,
// stand still while it is paused, and never move when built without scroll.
#include <memory>

#include "engine/app/clock.hpp"
#include "game/batches/background_batch.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

class BackgroundBatchTest : public BatchTest {
protected:
    // Two layers, each a black picture with one bright upright bar; the test
    // shows the near layer (1), full screen.
    void AddBackground(bool scroll) {
        const auto bar = [](float u, float) { return u > 0.48f && u < 0.52f ? vec4(1, 1, 1, 1) : vec4(0, 0, 0, 1); };
        auto batch = std::make_shared<DYBackgroundBatch>(
            std::vector<std::string>{Picture("far", 256, 16, bar), Picture("near", 256, 16, bar)}, scroll);
        renderer->AddRenderBatch(batch);
        const EntityID e = NewEntity();
        Place(e, {0.0f, 0.0f}, {3.8f, 2.0f}, -2.0f);
        Show(e, 0, 1.0f);
    }
    // Middle column of the bar on the middle row, -1 when it is not there.
    int BarColumn() {
        const auto scene = SceneImage();
        int first = -1, last = -1;
        for (int x = 0; x < kW; ++x)
            if (Sum(At(scene, x, kH / 2)) > 300) {
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? -1 : (first + last) / 2;
    }
};

TEST_F(BackgroundBatchTest, ScrollsWithGameTimeAndStopsWhilePaused) {
    AddBackground(true);
    gameTime = 0.0f;
    Frame();
    const int start = BarColumn();
    ASSERT_NEAR(start, kW / 2, 2) << "at time 0 the picture is centred";

    gameTime = 1.0f;
    Frame();
    const int later = BarColumn();
    EXPECT_LT(later, start - 10) << "the picture moves left as the ship flies on";

    // Paused: the clock stands, frames go on with a zero step.
    gamePaused = true;
    for (int i = 0; i < 2; ++i) {
        Frame(0.0f);
        EXPECT_EQ(BarColumn(), later);
    }
}

TEST_F(BackgroundBatchTest, WithoutScrollThePictureNeverMoves) {
    AddBackground(false);
    Frame();
    const auto first = SceneImage();
    gameTime = 37.5f;
    Frame();
    EXPECT_EQ(SceneImage(), first);
}

} // namespace
