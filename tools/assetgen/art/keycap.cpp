// Key caps.
#include "art/keycap.hpp"

#include <cmath>

namespace assetgen::art {
namespace {

// Draws key caps, each in two layers: a body, then its legend. KeyCap and ArrowKeyCap both call
// CapBody first, since its fills would cover a legend drawn earlier, and then add glowing text or
// a rotated triangle. Radii, insets and rim follow the shorter side, so a wide key keeps the same
// corners as a square one of its height.
void CapBody(Picture& p, double cx, double cy, double w, double h, const KeyCapStyle& style) {
    const double x = cx - w / 2, y = cy - h / 2, r = std::min(w, h) * 0.18;
    PathFn outer = [=](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
    if (style.glow > 0) GlowFill(p, outer, style.accent, std::min(w, h) * 0.25, style.glow);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    outer(cr);
    UsePattern(cr, Linear(0, y, 0, y + h, {{0, Rgba{0.2, 0.23, 0.34}}, {1, Rgba{0.06, 0.07, 0.12}}}));
    cairo_fill(cr);
    // The cap's top face, a little inset and lighter: reads as a raised key.
    const double inset = std::min(w, h) * 0.09;
    // The face leaves more room below than above: on a 100 x 100 cap the inset is 9, giving
    // margins of 5.4 at the top and 14.4 at the bottom.
    RoundedRect(cr, x + inset, y + inset * 0.6, w - 2 * inset, h - inset * 2.2, r * 0.7);
    UsePattern(cr, Linear(0, y, 0, y + h, {{0, Rgba{0.17, 0.19, 0.29}}, {1, Rgba{0.1, 0.11, 0.18}}}));
    cairo_fill(cr);
    // The fill consumed the path, so the outline is built again for the rim.
    outer(cr);
    SetColour(cr, style.accent.Mix(palette::kWhite, 0.4));
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) * 0.035));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void KeyCap(Picture& p, double cx, double cy, double w, double h, std::string_view label, const KeyCapStyle& style) {
    CapBody(p, cx, cy, w, h, style);
    TextStyle ts{Font::Bold, h * style.fontScale};
    ts = Fit(p.Cr(), ts, label, w * 0.78);
    // Half the cap height centres the letters; the 4% lift follows the raised face.
    const double baseline = cy - h * 0.04 + CapHeight(ts) / 2;
    GlowText(p, ts, label, cx, baseline, Align::Centre, palette::kText, style.accent, h * 0.12, 0.5);
}

void ArrowKeyCap(Picture& p, double cx, double cy, double size, double angle, const KeyCapStyle& style) {
    CapBody(p, cx, cy, size, size, style);
    cairo_t* cr = p.Cr();
    const double s = size * 0.2;
    PathFn arrow = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, cy - size * 0.04);
        cairo_rotate(c, angle);
        // The corners average out close to the origin, so turning the arrow barely shifts it off
        // centre.
        Polygon(c, {{s * 1.1, 0}, {-s * 0.5, -s * 0.95}, {-s * 0.5, s * 0.95}});
        cairo_restore(c);
    };
    GlowFill(p, arrow, style.accent, size * 0.12, 0.5);
    cairo_save(cr);
    arrow(cr);
    SetColour(cr, palette::kText);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::art
