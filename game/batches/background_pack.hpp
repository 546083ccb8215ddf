// Sparse background layers packed together. Most of a parallax layer is
// empty, yet a texture array holds every layer at the picture's full size.
// Packed, a layer keeps only its cover rectangles (MeasureLayerCover), each
// with a border of one texel copied from around it in the picture (wrapping,
// as the pictures repeat both ways): a filtered read at a rectangle's edge
// then sees the texels it would see in the whole picture. The pages are two
// texels wider than the picture, so a rectangle as wide as it fits one with
// its border, and of the height (from the tallest piece's with its border to
// the picture's two more) at which all pages together take fewest texels.
#pragma once

#include <cstdint>
#include <vector>

#include "game/batches/background_cover.hpp"

namespace DY {

// One layer's picture: rows from the first (the bottom, as GL reads them).
struct DYLayerPicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, channels = 0;
};

// One cover rectangle in texels of the picture (x, y from its first texel;
// zero width or height: nothing to draw), and where that first texel stands
// in its page.
struct DYPackedPiece {
    int x = 0, y = 0, width = 0, height = 0;
    std::uint32_t page = 0;
    int pageX = 0, pageY = 0;
};

struct DYPackedLayers {
    int pageWidth = 0, pageHeight = 0, channels = 0;
    std::vector<std::vector<DYPackedPiece>> pieces; // per layer, one per cover rectangle
    std::vector<std::vector<std::uint8_t>> pages;   // pageWidth × pageHeight × channels each
};

// Packs each layer's cover rectangles (texture coordinates, per layer: its
// cover from the picture at any size, as the rectangles are fractions of it)
// into pages, tallest first along shelves. No pages when the pictures do not
// share one size and channel count, a cover is missing, or nothing shows.
DYPackedLayers PackLayers(const std::vector<DYLayerPicture>& pictures, const std::vector<DYLayerCover>& covers);

} // namespace DY
