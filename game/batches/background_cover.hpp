// Where a background picture has anything to draw. Most of a parallax layer
// is empty (sky shows through), and a software renderer pays for every
// fragment of a full-screen quad, discarded or not; so a layer is drawn as
// the few rectangles of the picture that hold visible texels instead.
#pragma once

#include <cstdint>
#include <vector>

namespace DY {

// A rectangle of the picture in texture coordinates (0..1 each way).
struct DYCoverRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    bool operator==(const DYCoverRect&) const = default;
};

struct DYLayerCover {
    std::vector<DYCoverRect> rects; // empty: nothing in the picture shows
    bool opaque = false;            // every texel has full alpha
};

// Blocks of `block` × `block` texels within `margin` texels (each way,
// wrapping around both edges, as the pictures repeat) of a texel with alpha
// above 0, merged into rectangles: runs along a row of blocks, then equal
// runs of consecutive rows. The margin covers what filtering reads around a
// texel: a few texels for a picture read near its own size (bilinear reads,
// and the reduction of a picture held smaller), more where a smaller mip
// level is read. With `tallest` above 0 no rectangle is taller than that
// many texels (rounded down to whole blocks, at least one): such bands pack
// into lower pages. A picture without alpha (channels 1 or 3) is opaque and
// one whole rectangle.
DYLayerCover MeasureLayerCover(const std::uint8_t* pixels, int width, int height, int channels, int block = 16,
                               int margin = 16, int tallest = 0);

} // namespace DY
