// The DYADRA wordmark: hand-built neon letterforms. The D and R bowls are
// round, the A's and Y are all corners: the two polarities in one word. Used
// by the menu logo and by the splash, credits and lose pages.
#pragma once

#include "art/paint.hpp"

namespace assetgen::art {

// Width of the wordmark at a given cap height.
double LogoWidth(double capHeight);
// Appends the letter strokes (open paths, to be stroked) with the top-left
// corner of the word at (x, y).
void LogoPath(cairo_t* cr, double x, double y, double capHeight);
// The lit wordmark centred on (cx, cy): halo, cyan-to-magenta tube, white core.
void DrawLogo(Picture& p, double cx, double cy, double capHeight, double glow = 1.0);

} // namespace assetgen::art
