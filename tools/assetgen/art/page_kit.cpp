// Page pieces.
#include "art/page_kit.hpp"

#include "art/noise.hpp"
#include "art/registry.hpp"
#include "art/ui_kit.hpp"

#include <cmath>

namespace assetgen::art::page {

// Builds pages from separate pieces painted onto one Picture in call order. Backdrop paints the
// whole canvas, so it has to come before the heading, sprites and credits. Those place themselves
// by the coordinates they are given and don't track each other's extent. Sprite reuses a
// registered drawer, rendering it to its own small picture before tinting and pasting it.
void Backdrop(Picture& p, const Rgba& glow, uint64_t seed) {
    cairo_t* cr = p.Cr();
    const double W = p.W(), H = p.H();
    cairo_save(cr);
    UsePattern(cr, Linear(0, 0, 0, H, {{0, Rgba{0.012, 0.014, 0.04}}, {1, Rgba{0.02, 0.02, 0.06}}}));
    cairo_paint(cr);
    // A wide, low glow of the page's colour behind the content.
    cairo_translate(cr, W / 2, H * 0.46);
    // The scale turns the unit circle into an ellipse that follows the page's shape.
    cairo_scale(cr, W * 0.55, H * 0.5);
    Circle(cr, 0, 0, 1);
    UsePattern(cr, Radial(0, 0, 0, 1, {{0, glow.WithAlpha(0.16)}, {1, glow.WithAlpha(0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // A faint perspective-free grid.
    cairo_save(cr);
    // Starting at the remainder puts one line exactly on the centre: for W = 1000 the first is at
    // 20 and the ninth at 500.
    for (double x = std::fmod(W / 2, 60.0); x < W; x += 60) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, H);
    }
    for (double y = std::fmod(H / 2, 60.0); y < H; y += 60) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    SetColour(cr, Rgba{0.5, 0.6, 1.0, 0.03});
    cairo_set_line_width(cr, 1);
    // One stroke for the whole grid keeps the crossings from coming out brighter than the lines.
    cairo_stroke(cr);
    cairo_restore(cr);
    Rng rng(seed);
    for (int i = 0; i < 260; ++i) {
        Circle(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(0.5, 1.5));
        SetColour(cr, Rgba{0.8, 0.85, 1.0, rng.Range(0.1, 0.5)});
        cairo_fill(cr);
    }
    // Vignette to black: the page meets the black screen around it.
    cairo_save(cr);
    cairo_translate(cr, W / 2, H / 2);
    cairo_scale(cr, W * 0.75, H * 0.75);
    cairo_rectangle(cr, -2, -2, 4, 4);
    // The page is clear out to 0.55 of the scaled radius. The middle of an edge lies at 0.67, for
    // a darkness of about 0.22, and a corner at 0.94, for about 0.74.
    UsePattern(cr, Radial(0, 0, 0.55, 1.0, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.85}}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Heading(Picture& p, std::string_view text, double cx, double baseline, double size, const Rgba& glow) {
    GlowText(p, {Font::Bold, size, size * 0.3}, text, cx, baseline, Align::Centre, palette::kText, glow, size * 0.4,
             0.7);
    const double w = TextWidth(p.Cr(), {Font::Bold, size, size * 0.3}, text);
    // The floor of three times the letter size keeps the ornament from shrinking to a stub under a
    // short word.
    Ornament(p, cx, baseline + size * 0.55, std::max(w * 0.7, size * 3), 0.9);
}

void Sprite(Picture& p, std::string_view file, double cx, double cy, double size, const Rgba& tint, double rotation) {
    const Drawer* draw = FindDrawer(file);
    // A name with no registered drawer leaves the page unchanged.
    if (!draw) return;
    std::unique_ptr<Picture> sprite = (*draw)(CanvasSize{256, 256, 4});
    cairo_surface_t* s = sprite->Surface();
    // Cairo must finish pending drawing before the bytes are touched, and be told afterwards that
    // they changed.
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 256; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < 256; ++x) {
            // Pixels are handled as blue, green, red, alpha. Alpha stays as it is, so tint
            // channels must lie in 0 to 1 to keep the premultiplied colours valid.
            row[x * 4 + 0] = static_cast<uint8_t>(row[x * 4 + 0] * tint.b);
            row[x * 4 + 1] = static_cast<uint8_t>(row[x * 4 + 1] * tint.g);
            row[x * 4 + 2] = static_cast<uint8_t>(row[x * 4 + 2] * tint.r);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, size / 256, size / 256);
    // The offset puts the sprite's middle on the origin, so it scales and turns about (cx, cy).
    cairo_set_source_surface(cr, s, -128, -128);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CreditColumn(Picture& p, const std::vector<Credit>& lines, double cx, double top, double labelSize,
                  double valueSize, double gap) {
    cairo_t* cr = p.Cr();
    // Text sits on its baseline, so y advances by the letter size before each draw. With top 100,
    // sizes 20 and 30 and gap 10, the label lands at 120, the value at 161, and the next entry
    // starts from 171.
    double y = top;
    for (const auto& line : lines) {
        // An entry without a label takes no label space, so several values can follow under one
        // label.
        if (!line.label.empty()) {
            y += labelSize;
            Text(cr, {Font::Bold, labelSize, labelSize * 0.25}, line.label, cx, y, Align::Centre, palette::kTextDim);
            y += labelSize * 0.55;
        }
        y += valueSize;
        Text(cr, {Font::Regular, valueSize}, line.value, cx, y, Align::Centre, palette::kText);
        y += gap;
    }
}

} // namespace assetgen::art::page
