// The background batch on a real context: layers scroll with the game clock,
// stand still while it is paused, never move when built without scroll, and
// drawn only where their pictures hold anything they show the same pixels as
// whole layers.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/render/render_quality.hpp"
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
    // One full-screen entity per layer for each of the first two batches,
    // nearer layers a hair in front; ShowBatch shows one batch's alone.
    using LayerEntities = std::array<std::vector<EntityID>, 2>;
    LayerEntities EntitiesForBothBatches(int layerCount) {
        LayerEntities entities;
        for (std::uint32_t batch = 0; batch < 2; ++batch)
            for (int i = 0; i < layerCount; ++i) {
                const float layer = static_cast<float>(i);
                const EntityID e = NewEntity();
                Place(e, {0.0f, 0.0f}, {3.6f, 2.0f}, -2.0f + 0.01f * layer);
                Show(e, batch, layer);
                entities[batch].push_back(e);
            }
        return entities;
    }
    static void ShowBatch(const LayerEntities& entities, std::uint32_t shown) {
        for (std::uint32_t b = 0; b < 2; ++b)
            for (EntityID e : entities[b]) GetComponent<VNRenderableComponent>(e)->active = b == shown;
    }
    // How many pixels of two frames differ in any channel, and by how much at most.
    static std::pair<int, int> DifferingAndLargestStep(const std::vector<DYTest::RGBA8>& a,
                                                       const std::vector<DYTest::RGBA8>& b) {
        std::pair<int, int> result{0, 0};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                                    std::abs(a[i].a - b[i].a)});
            result.first += d > 0;
            result.second = std::max(result.second, d);
        }
        return result;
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

// A sparse layer is drawn as the rectangles its picture covers; drawn as one
// whole quad instead, the same picture must give the same pixels wherever
// the scroll has taken it, the wrap from the right edge included, with the
// picture shrunk enough to read its smaller mip levels.
TEST_F(BackgroundBatchTest, SparseLayerDrawsAsTheWholeLayerWouldAtAnyScroll) {
    const auto sky = [](float, float v) { return vec4(0.1f, 0.1f, 0.3f + 0.4f * v, 1.0f); };
    const auto sparse = [](float u, float v) {
        // Dots and bars, some at the picture's edges, some half transparent.
        const bool dot = (std::fmod(u * 37.0f, 5.0f) < 0.4f && std::fmod(v * 7.0f, 3.0f) < 0.5f) || u < 0.01f ||
                         u > 0.995f || (v > 0.97f && u > 0.3f && u < 0.4f);
        return dot ? vec4(1.0f, 0.9f * v, 0.4f, u < 0.5f ? 1.0f : 0.6f) : vec4(0.0f);
    };
    const std::vector<std::string> pictures{Picture("sky", 1024, 128, sky), Picture("sparse", 1024, 128, sparse)};
    auto cutBatch = std::make_shared<DYBackgroundBatch>(pictures, true);
    auto wholeBatch = std::make_shared<DYBackgroundBatch>(pictures, true);
    ASSERT_EQ(cutBatch->covers.size(), 2u);
    ASSERT_TRUE(cutBatch->covers[0].opaque);
    ASSERT_GT(cutBatch->covers[1].rects.size(), 1u) << "the sparse picture is cut into rectangles";
    wholeBatch->covers[1] = DYLayerCover{{DYCoverRect{}}, false};
    renderer->AddRenderBatch(cutBatch);
    renderer->AddRenderBatch(wholeBatch);
    const LayerEntities entities = EntitiesForBothBatches(2);
    // At full quality the layer keeps its whole quad: the very same pixels.
    // Cut into pieces, a pixel on a piece's edge may read its texels a hair
    // apart: at most 1 in 255, on a few pixels.
    struct Case {
        VNRenderQuality quality;
        int mostDifferent, largestStep;
    };
    for (const Case& c : {Case{{VNBloomKind::Full, 1.0f}, 0, 0}, Case{{VNBloomKind::Chain, 1.0f}, kW * kH / 100, 1}}) {
        SetRenderQuality(c.quality);
        for (float time : {0.0f, 2.5f, 6.1f, 9.7f, 12.2f}) {
            gameTime = time;
            ShowBatch(entities, 1);
            Frame(0.0f);
            const auto expected = SceneImage();
            ShowBatch(entities, 0);
            Frame(0.0f);
            const auto [differing, step] = DifferingAndLargestStep(SceneImage(), expected);
            EXPECT_LE(differing, c.mostDifferent) << "pixels that differ at game time " << time;
            EXPECT_LE(step, c.largestStep) << "at game time " << time;
        }
    }
    SetRenderQuality({});
}

// Sparse layers no wider than the screen are held packed: their rectangles
// in fewer texels than the whole pictures. Drawn from the pages they show
// what the whole pictures show, wherever the scroll has taken them, but for a
// rare pixel a step of 1 in 255 apart, at Full as below it; at half scale the
// halved pages show what the halved whole pictures would.
TEST_F(BackgroundBatchTest, SparseLayersAreHeldPackedAndShowTheSamePicture) {
    const int w = kW - 32, h = (kW - 32) / 2;
    const auto sky = [](float u, float v) { return vec4(0.2f + 0.5f * u, 0.1f, 0.3f + 0.4f * v, 1.0f); };
    const auto hills = [](float u, float v) {
        const bool in = v < 0.15f + 0.05f * std::sin(u * 25.0f) || (u > 0.995f && v < 0.4f);
        return in ? vec4(0.3f, 0.8f * v + 0.2f, std::fmod(u * 53.0f, 1.0f), v < 0.2f ? 1.0f : 0.7f) : vec4(0.0f);
    };
    const auto stars = [](float u, float v) {
        const bool star = std::fmod(u * 41.0f, 7.0f) < 0.3f && std::fmod(v * 9.0f, 4.0f) < 0.4f && v > 0.5f;
        return star ? vec4(1.0f, 0.95f, 0.6f * u, 1.0f) : vec4(0.0f);
    };
    const std::vector<std::string> pictures{Picture("p-sky", w, h, sky), Picture("p-hills", w, h, hills),
                                            Picture("p-stars", w, h, stars)};
    auto batch = std::make_shared<DYBackgroundBatch>(pictures, true);
    auto still = std::make_shared<DYBackgroundBatch>(pictures, false);
    // As the game's screen at least as wide as the pictures would have it
    // (the batch asks the game's renderer, not this fixture's).
    batch->mipmapped = false;
    renderer->AddRenderBatch(batch);
    renderer->AddRenderBatch(still);
    const LayerEntities entities = EntitiesForBothBatches(3);
    const auto drawnBy = [&](std::uint32_t shown) {
        ShowBatch(entities, shown);
        Frame(0.0f);
        return SceneImage();
    };

    for (float time : {0.0f, 2.5f, 9.7f}) {
        SCOPED_TRACE(testing::Message() << "game time " << time);
        gameTime = time;
        SetRenderQuality({VNBloomKind::Full, 1.0f});
        batch->packs = false;
        const auto whole = drawnBy(0);
        EXPECT_TRUE(batch->pieces.empty());
        EXPECT_EQ(batch->textures->layerCount, 3u);
        batch->packs = true;
        for (VNBloomKind kind : {VNBloomKind::Full, VNBloomKind::Chain}) {
            SetRenderQuality({kind, 1.0f});
            const auto packed = drawnBy(0);
            ASSERT_FALSE(batch->pieces.empty());
            EXPECT_LT(static_cast<std::size_t>(batch->textures->layerCount) * batch->pageWidth * batch->pageHeight,
                      3u * w * h)
                << "fewer texels than the three pictures";
            const auto [differing, step] = DifferingAndLargestStep(packed, whole);
            EXPECT_LE(differing, kW * kH / 100);
            EXPECT_LE(step, 1);
        }
    }

    // Three quarters, the clock at 0 (the still batch does not scroll): the
    // pages hold the pictures at 3/4 of their size, read texel for texel,
    // against the whole pictures read at every 1 1/3 texels: the two part on
    // the sharp edges only.
    gameTime = 0.0f;
    SetRenderQuality({VNBloomKind::Chain, 0.75f});
    const auto reduced = drawnBy(0), read = drawnBy(1);
    EXPECT_EQ(batch->storedScale, 0.75f);
    ASSERT_FALSE(batch->pieces.empty());
    EXPECT_EQ(batch->storedWidth, 264) << "3/4 of " << w;
    double sum = 0.0;
    for (std::size_t i = 0; i < reduced.size(); ++i)
        sum += std::abs(reduced[i].r - read[i].r) + std::abs(reduced[i].g - read[i].g) +
               std::abs(reduced[i].b - read[i].b);
    EXPECT_LT(sum / (3.0 * reduced.size()), 2.0);

    // Half scale: the halved pages against the whole pictures read at half
    // size.
    SetRenderQuality({VNBloomKind::Chain, 0.5f});
    const auto halved = drawnBy(0), reference = drawnBy(1);
    EXPECT_TRUE(batch->halved);
    EXPECT_FALSE(batch->pieces.empty());
    EXPECT_LE(DifferingAndLargestStep(halved, reference).second, 2)
        << "the halved pages are the first mip level of the pictures";
    SetRenderQuality({});
}

} // namespace

// Below full quality a layer is read from its nearer mip level alone; the
// picture stays close to the blended one, and back at Full the blend and its
// exact picture return.
TEST_F(BackgroundBatchTest, BelowFullTheLayersReadOneMipLevelAndFullGetsItsPictureBack) {
    const auto stripes = [](float u, float v) {
        const float s = std::fmod(u * 61.0f + v * 5.0f, 1.0f) < 0.5f ? 0.9f : 0.2f;
        return vec4(s, 0.5f * s + 0.3f * v, 0.4f, 1.0f);
    };
    auto batch =
        std::make_shared<DYBackgroundBatch>(std::vector<std::string>{Picture("stripes", 1024, 128, stripes)}, false);
    renderer->AddRenderBatch(batch);
    const EntityID e = NewEntity();
    Place(e, {0.0f, 0.0f}, {3.6f, 2.0f}, -2.0f); // shrunk several times: between mip levels
    Show(e, 0, 0.0f);

    SetRenderQuality({VNBloomKind::Full, 1.0f});
    Frame(0.0f);
    const auto full = SceneImage();
    EXPECT_TRUE(batch->mipsBlended);

    SetRenderQuality({VNBloomKind::Chain, 1.0f});
    Frame(0.0f);
    const auto chain = SceneImage();
    EXPECT_FALSE(batch->mipsBlended);
    int step = 0;
    for (std::size_t i = 0; i < chain.size(); ++i)
        step = std::max({step, std::abs(chain[i].r - full[i].r), std::abs(chain[i].g - full[i].g)});
    EXPECT_GT(step, 0) << "one level read, not the blend";
    EXPECT_LE(step, 64) << "the nearer level is the same picture, a little sharper or softer";

    SetRenderQuality({VNBloomKind::Full, 1.0f});
    Frame(0.0f);
    EXPECT_EQ(SceneImage(), full);
    SetRenderQuality({});
}

// At a render scale of one half a scrolling layer is held at half its
// picture's size; it shows what the full-size picture shows there (a still
// picture, never halved, draws the same layer), and is remade at full size
// when the scale goes back up.
TEST_F(BackgroundBatchTest, AtHalfScaleScrollingLayersAreHeldHalvedAndShowTheSamePicture) {
    const auto detail = [](float u, float v) {
        const float s = std::fmod(u * 97.0f, 1.0f) < 0.5f ? 0.85f : 0.15f;
        return vec4(s, 0.6f * v + 0.2f * s, std::fmod(v * 13.0f, 1.0f), 1.0f);
    };
    const std::vector<std::string> pictures{Picture("detail", 512, 64, detail)};
    auto scrolling = std::make_shared<DYBackgroundBatch>(pictures, true);
    auto still = std::make_shared<DYBackgroundBatch>(pictures, false);
    renderer->AddRenderBatch(scrolling);
    renderer->AddRenderBatch(still);
    EntityID entities[2];
    for (std::uint32_t batch = 0; batch < 2; ++batch) {
        entities[batch] = NewEntity();
        Place(entities[batch], {0.0f, 0.0f}, {3.6f, 2.0f}, -2.0f);
        Show(entities[batch], batch, 0.0f);
    }
    const auto drawnBy = [&](std::uint32_t batch) {
        for (std::uint32_t b = 0; b < 2; ++b) GetComponent<VNRenderableComponent>(entities[b])->active = b == batch;
        Frame(0.0f);
        return SceneImage();
    };
    const auto width = [](const DYBackgroundBatch& b) {
        GLint w = 0;
        glGetTextureLevelParameteriv(b.textures->id, 0, GL_TEXTURE_WIDTH, &w);
        return w;
    };
    gameTime = 0.0f; // no scroll: both show the picture where it stands

    SetRenderQuality({VNBloomKind::Chain, 0.5f});
    const auto halved = drawnBy(0), whole = drawnBy(1);
    EXPECT_EQ(width(*scrolling), 256);
    EXPECT_EQ(width(*still), 512);
    // (The scene target is half size here: its pixels fill the images' first quarter.)
    int step = 0, lit = 0;
    for (std::size_t i = 0; i < halved.size(); ++i) {
        step = std::max({step, std::abs(halved[i].r - whole[i].r), std::abs(halved[i].g - whole[i].g),
                         std::abs(halved[i].b - whole[i].b)});
        lit += halved[i].r > 100;
    }
    EXPECT_GT(lit, kW * kH / 16) << "the layer is on screen";
    EXPECT_LE(step, 2) << "the halved picture is the first mip level the full one would be read from";

    SetRenderQuality({VNBloomKind::Chain, 1.0f});
    const auto fullSize = drawnBy(0);
    EXPECT_EQ(width(*scrolling), 512);
    EXPECT_EQ(fullSize, drawnBy(1));
    SetRenderQuality({});
}

// A scrolling layer whose picture is no wider than the screen is held
// without mipmaps: spanning the screen it is never read below its first
// level, so it shows exactly what the mipmapped array shows, at Full and at
// 75 % (the scales where it is not held halved), scrolled or not.
TEST_F(BackgroundBatchTest, ALayerNoWiderThanTheScreenDrawsTheSameWithoutMipmaps) {
    const auto detail = [](float u, float v) {
        const float s = std::fmod(u * 37.0f + v * 3.0f, 1.0f) < 0.5f ? 0.9f : 0.1f;
        return vec4(s, 0.7f * v, 1.0f - s, v < 0.3f ? 0.0f : 1.0f);
    };
    const std::vector<std::string> pictures{Picture("narrow", kW - 32, (kW - 32) * 2 / 4, detail)};
    auto batch = std::make_shared<DYBackgroundBatch>(pictures, true);
    renderer->AddRenderBatch(batch);
    const EntityID e = NewEntity();
    Place(e, {0.0f, 0.0f}, {3.8f, 2.0f}, -2.0f);
    Show(e, 0, 0.0f);
    auto mipmapped = std::move(batch->textures);
    ASSERT_NE(mipmapped, nullptr);
    ASSERT_GT(mipmapped->levels, 1);
    auto single = LoadTextureArray(pictures, false, false);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->levels, 1);

    for (const VNRenderQuality quality : {VNRenderQuality{VNBloomKind::Full, 1.0f}, {VNBloomKind::Chain, 0.75f}})
        for (const float time : {0.0f, 3.3f}) {
            SCOPED_TRACE(testing::Message() << "scale " << quality.scale << ", time " << time);
            SetRenderQuality(quality);
            gameTime = time;
            batch->textures = std::move(mipmapped);
            Frame(0.0f);
            const auto withMips = SceneImage();
            mipmapped = std::exchange(batch->textures, std::move(single));
            Frame(0.0f);
            EXPECT_EQ(SceneImage(), withMips);
            single = std::move(batch->textures);
        }
    SetRenderQuality({});
    gameTime = 0.0f;
}
