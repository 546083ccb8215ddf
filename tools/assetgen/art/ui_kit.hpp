// Interface pieces shared by the menu pictures and the full pages: the glass
// panel with its cyan-to-magenta rim, the button plate, ornament lines and the
// circle-and-square emblem of the two polarities.
#pragma once

#include "art/paint.hpp"

#include <string_view>

namespace assetgen::art {

struct PanelStyle {
    double chamfer = 18; // cut corners
    double rim = 2.5;    // rim width
    double glow = 14;    // rim halo radius
    double glowStrength = 0.7;
    double fillAlpha = 0.9;
    bool brackets = true; // brighter corner brackets
    bool scanlines = true;
};

// A dark glass panel with a neon rim, filling (x, y, w, h).
void GlassPanel(Picture& p, double x, double y, double w, double h, const PanelStyle& style = {});

// A horizontal ornament: a line fading out from the centre, with a small
// circle at its left end and a small square at its right end.
void Ornament(Picture& p, double cx, double y, double halfWidth, double alpha = 1.0);

// The emblem: a circle and a square interlocked, cyan and magenta.
void Emblem(Picture& p, double cx, double cy, double size, double glow = 1.0);

// A menu button plate centred in the square button space with its text.
void ButtonPlate(Picture& p, std::string_view label);

// Centred text block helpers: a title with a soft halo.
void Title(Picture& p, std::string_view text, double cx, double baseline, double size, const Rgba& glow,
           double tracking = 0, Font font = Font::Bold);

} // namespace assetgen::art
