// Shared interface pieces.
#include "art/ui_kit.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

// Draws menu furniture straight onto a Picture, with nothing kept between calls. Shapes are passed
// as path callbacks, so one outline can feed the halo, the fill and the rim. Painting runs from
// back to front: the halo goes down first, then the body, then edges, accents and text over it.
// Direct cairo work sits between save and restore, so clips, sources and line widths do not leak
// to the next piece. The panel, ornament and emblem take their place from the caller, while the
// button plate has fixed coordinates.
void GlassPanel(Picture& p, double x, double y, double w, double h, const PanelStyle& s) {
    PathFn shape = [&](cairo_t* c) { ChamferRect(c, x, y, w, h, s.chamfer); };
    // The gradient runs from the top left to the bottom right corner, and the halo and the crisp
    // rim share it so that their colours line up.
    auto rimGradient = [&](double alpha) {
        return Linear(x, y, x + w, y + h,
                      {{0, palette::kCircle.WithAlpha(alpha)},
                       {0.5, Rgba{0.55, 0.5, 1.0, alpha}},
                       {1, palette::kSquare.WithAlpha(alpha)}});
    };
    if (s.glowStrength > 0) {
        p.Glow(s.glow, s.glowStrength, [&](cairo_t* g) {
            shape(g);
            UsePattern(g, rimGradient(1));
            cairo_set_line_width(g, s.rim * 2.5);
            cairo_stroke(g);
        });
    }
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    shape(cr);
    UsePattern(cr, Linear(0, y, 0, y + h,
                          {{0, Rgba{0.06, 0.07, 0.17, s.fillAlpha}}, {1, Rgba{0.02, 0.025, 0.07, s.fillAlpha}}}));
    // The path is kept because the clip on the next line is made from it; that clip holds the
    // scanlines and the sheen inside the cut corners.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    if (s.scanlines) {
        // Tall panels get coarser lines, about 90 at most: a height of 180 gives a step of 3, and
        // 900 gives 10 with bars 4 high.
        const double step = std::max(3.0, h / 90);
        for (double yy = y; yy < y + h; yy += step) cairo_rectangle(cr, x, yy, w, step * 0.4);
        SetColour(cr, Rgba{0.5, 0.6, 1.0, 0.025});
        cairo_fill(cr);
    }
    // A faint sheen across the top.
    cairo_rectangle(cr, x, y, w, h * 0.45);
    UsePattern(cr, Linear(0, y, 0, y + h * 0.45, {{0, Rgba{0.6, 0.7, 1.0, 0.07}}, {1, Rgba{0.6, 0.7, 1.0, 0}}}));
    cairo_fill(cr);
    // The rim stroke straddles the outline, so its outer half would be cut off if the clip stayed.
    cairo_reset_clip(cr);
    shape(cr);
    UsePattern(cr, rimGradient(0.95));
    cairo_set_line_width(cr, s.rim);
    cairo_stroke(cr);
    if (s.brackets) {
        // Measured from the panel's uncut corner: 400 by 200 with a chamfer of 18 gives 24 + 18 =
        // 42.
        const double b = std::min(w, h) * 0.12 + s.chamfer;
        const double in = s.rim * 2.2;
        auto corner = [&](double px, double py, double dx, double dy) {
            cairo_move_to(cr, px + dx * b, py + dy * in);
            // 0.4 is close to sqrt(2) - 1, which keeps the diagonal about as far inside a
            // 45-degree cut as the arms are inside the sides.
            cairo_line_to(cr, px + dx * (s.chamfer + in * 0.4), py + dy * in);
            cairo_line_to(cr, px + dx * in, py + dy * (s.chamfer + in * 0.4));
            cairo_line_to(cr, px + dx * in, py + dy * b);
        };
        // The signs point into the panel, so one lambda serves all four corners.
        corner(x, y, 1, 1);
        corner(x + w, y, -1, 1);
        corner(x, y + h, 1, -1);
        corner(x + w, y + h, -1, -1);
        SetColour(cr, Rgba{0.9, 0.95, 1.0, 0.85});
        cairo_set_line_width(cr, s.rim * 0.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Ornament(Picture& p, double cx, double y, double halfWidth, double alpha) {
    cairo_t* cr = p.Cr();
    const double r = std::clamp(halfWidth * 0.035, 2.0, 7.0);
    cairo_save(cr);
    // Starts 3r in from each end; the circle covers the first 2r, which leaves a gap of r.
    cairo_rectangle(cr, cx - halfWidth + r * 3, y - 0.75, 2 * halfWidth - r * 6, 1.5);
    UsePattern(cr, Linear(cx - halfWidth, 0, cx + halfWidth, 0,
                          {{0, palette::kCircle.WithAlpha(0)},
                           {0.15, palette::kCircle.WithAlpha(0.8 * alpha)},
                           {0.5, Rgba{0.9, 0.9, 1.0, alpha}},
                           {0.85, palette::kSquare.WithAlpha(0.8 * alpha)},
                           {1, palette::kSquare.WithAlpha(0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    NeonStroke(p, [&](cairo_t* c) { Circle(c, cx - halfWidth + r, y, r); },
               {palette::kCircle.WithAlpha(alpha), r * 0.6, r * 3, 0.7 * alpha, 0.5});
    NeonStroke(p, [&](cairo_t* c) { RegularPolygon(c, cx + halfWidth - r, y, r * 1.3, 4, M_PI / 4); },
               {palette::kSquare.WithAlpha(alpha), r * 0.6, r * 3, 0.7 * alpha, 0.5});
}

void Emblem(Picture& p, double cx, double cy, double size, double glow) {
    // At size 100, r is 30: the circle ends at cx + 13.5 and the square starts at cx - 10.5, so
    // they overlap by 24.
    const double r = size * 0.3;
    NeonStroke(p, [&](cairo_t* c) { Circle(c, cx - r * 0.55, cy, r); },
               {palette::kCircle, size * 0.05, size * 0.16, 0.9 * glow, 0.55});
    NeonStroke(p, [&](cairo_t* c) { cairo_rectangle(c, cx + r * 0.55 - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8); },
               {palette::kSquare, size * 0.05, size * 0.16, 0.9 * glow, 0.55});
}

void ButtonPlate(Picture& p, std::string_view label) {
    // Square quad, plate in the middle band: 34% of the height, full width.
    const double x = 10, w = 236, h = 86, y = 128 - h / 2;
    PathFn shape = [&](cairo_t* c) { ChamferRect(c, x, y, w, h, 20); };
    GlowFill(p, shape, Rgba{0.55, 0.7, 1.0}, 14, 0.28);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    shape(cr);
    UsePattern(cr, Linear(0, y, 0, y + h, {{0, Rgba{0.12, 0.14, 0.3, 0.92}}, {1, Rgba{0.03, 0.035, 0.1, 0.92}}}));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba{0.88, 0.93, 1.0, 0.95});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dyad accent under the text.
    cairo_rectangle(cr, x + 44, y + h - 13, w - 88, 2.5);
    UsePattern(cr, Linear(x + 44, 0, x + w - 44, 0,
                          {{0, palette::kCircle.WithAlpha(0)},
                           {0.25, palette::kCircle},
                           {0.75, palette::kSquare},
                           {1, palette::kSquare.WithAlpha(0)}}));
    cairo_fill(cr);
    // A top highlight line.
    cairo_move_to(cr, x + 24, y + 6);
    cairo_line_to(cr, x + w - 24, y + 6);
    SetColour(cr, Rgba{1, 1, 1, 0.18});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle ts = Fit(cr, {Font::Bold, 38, 2}, label, w - 56);
    // A long label moves to the condensed face and 8 more units of width; that result is used even
    // if it is still below 30.
    if (ts.size < 30) ts = Fit(cr, {Font::CondensedBold, 38, 1.5}, label, w - 48);
    // Puts the middle of the capitals at y = 125, slightly above the plate's centre, away from the
    // accent at 158.
    GlowText(p, ts, label, 128, 128 - 3 + CapHeight(ts) / 2, Align::Centre, palette::kText, Rgba{0.6, 0.8, 1.0}, 8,
             0.55);
}

void Title(Picture& p, std::string_view text, double cx, double baseline, double size, const Rgba& glow,
           double tracking, Font font) {
    // The size is used as given, with no fitting to a width.
    GlowText(p, {font, size, tracking}, text, cx, baseline, Align::Centre, palette::kText, glow, size * 0.35, 0.8);
}

} // namespace assetgen::art
