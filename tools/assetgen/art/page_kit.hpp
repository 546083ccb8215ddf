// Pieces of the full-screen pages: page backdrops, section headings, text
// columns and sprites borrowed from the game (tinted as the game tints them).
#pragma once

#include "art/paint.hpp"

#include <string_view>
#include <vector>

namespace assetgen::art::page {

// A dark page: deep gradient, faint stars and grid, vignette to black.
void Backdrop(Picture& p, const Rgba& glow, uint64_t seed);

// A section heading: small tracked caps with an ornament line under them.
void Heading(Picture& p, std::string_view text, double cx, double baseline, double size, const Rgba& glow);

// Draws a catalog sprite centred on (cx, cy), `size` units square, multiplied
// by `tint`, turned by `rotation` radians.
void Sprite(Picture& p, std::string_view file, double cx, double cy, double size, const Rgba& tint,
            double rotation = 0);

// One line of a two-part credit: a dim label and a bright value.
struct Credit {
    std::string_view label;
    std::string_view value;
};
// Lines down a column centred on cx: label above value.
void CreditColumn(Picture& p, const std::vector<Credit>& lines, double cx, double top, double labelSize,
                  double valueSize, double gap);

} // namespace assetgen::art::page
