// Packing sparse background layers: every piece lands inside its page, no two
// overlap with their borders, and a piece and its border hold exactly the
// picture's texels there, wrapped at the picture's edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/batches/background_pack.hpp"

using namespace DY;

namespace {

constexpr int kW = 64, kH = 32;

// A picture whose every texel is its own (x, y, layer) and alpha 255 where
// `shows` says, 0 elsewhere: a copy from the wrong place cannot go unseen.
std::vector<std::uint8_t> Picture(int layer, bool (*shows)(int x, int y)) {
    std::vector<std::uint8_t> pixels(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(layer), p[3] = shows(x, y) ? 255 : 0;
        }
    return pixels;
}

void ExpectPiecesCopiedWithoutOverlap(const DYPackedLayers& packed,
                                      const std::vector<std::vector<std::uint8_t>>& pictures) {
    std::vector<std::vector<int>> owner(
        packed.pages.size(), std::vector<int>(static_cast<std::size_t>(packed.pageWidth) * packed.pageHeight, -1));
    int id = 0;
    for (std::size_t layer = 0; layer < packed.pieces.size(); ++layer)
        for (const DYPackedPiece& piece : packed.pieces[layer]) {
            ++id;
            if (piece.width == 0 || piece.height == 0) continue;
            ASSERT_LT(piece.page, packed.pages.size());
            ASSERT_GE(piece.pageX, 1);
            ASSERT_GE(piece.pageY, 1);
            ASSERT_LE(piece.pageX + piece.width + 1, packed.pageWidth);
            ASSERT_LE(piece.pageY + piece.height + 1, packed.pageHeight);
            for (int j = -1; j <= piece.height; ++j)
                for (int i = -1; i <= piece.width; ++i) {
                    const std::size_t at =
                        static_cast<std::size_t>(piece.pageY + j) * packed.pageWidth + piece.pageX + i;
                    EXPECT_EQ(owner[piece.page][at], -1) << "layer " << layer << " overlaps another piece";
                    owner[piece.page][at] = id;
                    const int sx = (piece.x + i + kW) % kW, sy = (piece.y + j + kH) % kH;
                    const std::uint8_t* want = &pictures[layer][(static_cast<std::size_t>(sy) * kW + sx) * 4];
                    const std::uint8_t* got = &packed.pages[piece.page][at * 4];
                    ASSERT_EQ(std::vector<std::uint8_t>(got, got + 4), std::vector<std::uint8_t>(want, want + 4))
                        << "layer " << layer << " piece at " << piece.x << "," << piece.y << " texel " << i << "," << j;
                }
        }
}

// The pictures packed with their covers (4-texel blocks, the margin given).
DYPackedLayers PackedWithCovers(const std::vector<std::vector<std::uint8_t>>& pictures, int margin,
                                std::vector<DYLayerCover>& covers) {
    std::vector<DYLayerPicture> layers;
    covers.clear();
    for (const auto& p : pictures) {
        layers.push_back({p.data(), kW, kH, 4});
        covers.push_back(MeasureLayerCover(p.data(), kW, kH, 4, 4, margin));
    }
    return PackLayers(layers, covers);
}

TEST(BackgroundPackTest, PiecesAndTheirBordersAreThePicturesTexelsInFewerPages) {
    std::vector<std::vector<std::uint8_t>> pictures{
        Picture(0, [](int, int) { return true; }),                // opaque: a page of its own
        Picture(1, [](int x, int y) { return x < 3 && y > 20; }), // at the left edge: wraps to the right
        Picture(2, [](int, int y) { return y == 0; }),            // a full-width row at the bottom edge
        Picture(3, [](int x, int y) { return (x == 40 && y == 10) || (x == 63 && y == 31); }), // a dot and a corner
    };
    std::vector<DYLayerCover> covers;
    const DYPackedLayers packed = PackedWithCovers(pictures, 4, covers);
    EXPECT_EQ(packed.pageWidth, kW + 2);
    EXPECT_EQ(packed.pageHeight, kH + 2) << "the opaque picture's piece is as tall as the picture";
    ASSERT_EQ(packed.pieces.size(), 4u);
    for (std::size_t layer = 0; layer < 4; ++layer) EXPECT_EQ(packed.pieces[layer].size(), covers[layer].rects.size());
    EXPECT_LT(packed.pages.size(), pictures.size()) << "fewer pages than layers";
    EXPECT_EQ(packed.pieces[0].front().page, 0u) << "the opaque picture, tallest, fills the first page";
    ExpectPiecesCopiedWithoutOverlap(packed, pictures);
}

TEST(BackgroundPackTest, PagesAreNoTallerThanTheirPiecesNeed) {
    // Two low strips and a dot: one page, as tall as the pieces' shelves.
    std::vector<std::vector<std::uint8_t>> pictures{
        Picture(0, [](int, int y) { return y == 5; }),
        Picture(1, [](int x, int y) { return y == 20 && x < 30; }),
        Picture(2, [](int x, int y) { return x == 50 && y == 27; }),
    };
    std::vector<DYLayerCover> covers;
    const DYPackedLayers packed = PackedWithCovers(pictures, 1, covers);
    ASSERT_EQ(packed.pages.size(), 1u);
    // With their borders the short strip's two pieces and the dot's are 10
    // rows tall (two blocks of 4, the margin reaching the next one) and share
    // a shelf; the full strip (one block, 6 rows) takes another. One page of
    // 16 rows is fewer texels than two of 10.
    EXPECT_EQ(packed.pageHeight, 16);
    EXPECT_EQ(packed.pages.front().size(), static_cast<std::size_t>(packed.pageWidth) * packed.pageHeight * 4);
    ExpectPiecesCopiedWithoutOverlap(packed, pictures);
}

TEST(BackgroundPackTest, NoPagesForPicturesThatDoNotMatch) {
    const auto empty = [](int, int) { return false; };
    const std::vector<std::uint8_t> a = Picture(0, empty), b = Picture(1, empty);
    const DYLayerCover cover{{DYCoverRect{}}, false};
    EXPECT_TRUE(PackLayers({{a.data(), kW, kH, 4}, {b.data(), kW, kH / 2, 4}}, {cover, cover}).pages.empty())
        << "sizes differ";
    EXPECT_TRUE(PackLayers({{a.data(), kW, kH, 4}, {b.data(), kW, kH, 3}}, {cover, cover}).pages.empty())
        << "channels differ";
    EXPECT_TRUE(PackLayers({{a.data(), kW, kH, 4}}, {}).pages.empty()) << "a cover missing";
    // A layer with nothing to show has no pieces and takes no room.
    const DYPackedLayers nothing = PackLayers({{a.data(), kW, kH, 4}}, {DYLayerCover{}});
    EXPECT_TRUE(nothing.pages.empty());
    ASSERT_EQ(nothing.pieces.size(), 1u);
    EXPECT_TRUE(nothing.pieces[0].empty());
}

} // namespace
