// Which parts of a background picture are drawn: whole when opaque, nothing
// when empty, and around each visible texel a reach that wraps at the edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/batches/background_cover.hpp"

using namespace DY;

namespace {

// A 64 x 32 RGBA picture, empty but for the texels listed (alpha 1, the
// faintest there is).
std::vector<std::uint8_t> Picture(std::initializer_list<std::pair<int, int>> texels, std::uint8_t fill = 0) {
    std::vector<std::uint8_t> pixels(64 * 32 * 4, fill);
    for (auto [x, y] : texels) pixels[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 1;
    return pixels;
}

TEST(BackgroundCoverTest, OpaqueAndEmptyPictures) {
    const std::vector<std::uint8_t> opaque(64 * 32 * 4, 255);
    const DYLayerCover full = MeasureLayerCover(opaque.data(), 64, 32, 4, 8, 8);
    EXPECT_TRUE(full.opaque);
    EXPECT_EQ(full.rects, std::vector<DYCoverRect>{DYCoverRect{}});

    const std::vector<std::uint8_t> rgb(64 * 32 * 3, 0);
    EXPECT_TRUE(MeasureLayerCover(rgb.data(), 64, 32, 3, 8, 8).opaque) << "no alpha: every texel shows";

    const auto empty = Picture({});
    const DYLayerCover none = MeasureLayerCover(empty.data(), 64, 32, 4, 8, 8);
    EXPECT_FALSE(none.opaque);
    EXPECT_TRUE(none.rects.empty());

    // Alpha 254 everywhere is not opaque: it must still be blended.
    const auto nearly = Picture({}, 254);
    const DYLayerCover translucent = MeasureLayerCover(nearly.data(), 64, 32, 4, 8, 8);
    EXPECT_FALSE(translucent.opaque);
    EXPECT_EQ(translucent.rects, std::vector<DYCoverRect>{DYCoverRect{}});
}

TEST(BackgroundCoverTest, EachVisibleTexelIsCoveredWithItsReachWrappingAround) {
    struct Case {
        const char* what;
        std::pair<int, int> texel;
        int margin;
        std::vector<DYCoverRect> rects;
    };
    const std::vector<Case> cases = {
        // Block 8 x 8: the texel's block, and every block within the margin of it.
        {"middle, no margin", {28, 12}, 0, {{24 / 64.0f, 8 / 32.0f, 32 / 64.0f, 16 / 32.0f}}},
        {"middle", {28, 12}, 8, {{16 / 64.0f, 0 / 32.0f, 40 / 64.0f, 24 / 32.0f}}},
        {"a margin that stays in the block", {28, 12}, 3, {{24 / 64.0f, 8 / 32.0f, 32 / 64.0f, 16 / 32.0f}}},
        {"a margin that reaches the next block", {30, 12}, 3, {{24 / 64.0f, 8 / 32.0f, 40 / 64.0f, 16 / 32.0f}}},
        {"a margin of more than a block", {28, 12}, 12, {{16 / 64.0f, 0 / 32.0f, 48 / 64.0f, 32 / 32.0f}}},
        // At the right edge the reach goes on at the left; at the top row it
        // goes on at the bottom.
        {"right edge",
         {63, 12},
         8,
         {{0 / 64.0f, 0 / 32.0f, 8 / 64.0f, 24 / 32.0f}, {48 / 64.0f, 0 / 32.0f, 64 / 64.0f, 24 / 32.0f}}},
        {"bottom row",
         {28, 31},
         8,
         {{16 / 64.0f, 0 / 32.0f, 40 / 64.0f, 8 / 32.0f}, {16 / 64.0f, 16 / 32.0f, 40 / 64.0f, 32 / 32.0f}}},
    };
    for (const Case& c : cases) {
        const auto pixels = Picture({c.texel});
        const DYLayerCover cover = MeasureLayerCover(pixels.data(), 64, 32, 4, 8, c.margin);
        EXPECT_FALSE(cover.opaque) << c.what;
        EXPECT_EQ(cover.rects, c.rects) << c.what;
    }
}

// With a tallest height, opaque pictures and tall runs alike come in bands
// of that many texels (whole blocks), the last one ending at the edge.
TEST(BackgroundCoverTest, TallRectanglesComeInBands) {
    const std::vector<std::uint8_t> opaque(64 * 30 * 4, 255);
    EXPECT_EQ(MeasureLayerCover(opaque.data(), 64, 30, 4, 8, 0, 16).rects,
              (std::vector<DYCoverRect>{{0.0f, 0.0f, 1.0f, 16 / 30.0f}, {0.0f, 16 / 30.0f, 1.0f, 1.0f}}));

    std::vector<std::uint8_t> line(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) line[(static_cast<std::size_t>(y) * 64 + 28) * 4 + 3] = 9; // x = 28, every row
    EXPECT_EQ(MeasureLayerCover(line.data(), 64, 32, 4, 8, 0, 20).rects,
              (std::vector<DYCoverRect>{{24 / 64.0f, 0.0f, 32 / 64.0f, 16 / 32.0f},
                                        {24 / 64.0f, 16 / 32.0f, 32 / 64.0f, 1.0f}}))
        << "20 texels: bands of two 8-texel blocks";
}

TEST(BackgroundCoverTest, PicturesNotAMultipleOfTheBlockEndAtTheirEdge) {
    std::vector<std::uint8_t> pixels(30 * 10 * 4, 0);
    pixels[(9 * 30 + 29) * 4 + 3] = 7; // the last texel
    const DYLayerCover cover = MeasureLayerCover(pixels.data(), 30, 10, 4, 8, 0);
    EXPECT_EQ(cover.rects, (std::vector<DYCoverRect>{{24 / 30.0f, 8 / 10.0f, 1.0f, 1.0f}}));
}

} // namespace
