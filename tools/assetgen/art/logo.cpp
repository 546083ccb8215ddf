// The wordmark's letterforms.
#include "art/logo.hpp"

#include <cmath>

namespace assetgen::art {
namespace {

// Letters on a grid of cap height 1; each returns its advance.
double LetterD(cairo_t* c, double x, double y, double h) {
    // The bowl is a half circle as tall as the letter, so the straight top and bottom runs are
    // only 0.78h - 0.5h = 0.28h long.
    const double w = 0.78 * h, r = h / 2;
    cairo_move_to(c, x, y);
    cairo_line_to(c, x, y + h);
    cairo_line_to(c, x + w - r, y + h);
    // With y down, π/2 is the bottom of the circle; the negative direction runs from there through
    // the right side to the top.
    cairo_arc_negative(c, x + w - r, y + r, r, M_PI / 2, -M_PI / 2);
    cairo_close_path(c);
    return w;
}

// Both arms are one subpath, so they meet in a proper join at the fork; the stem is a second
// subpath starting at that point.
double LetterY(cairo_t* c, double x, double y, double h) {
    const double w = 0.84 * h;
    cairo_move_to(c, x, y);
    cairo_line_to(c, x + w / 2, y + h * 0.5);
    cairo_line_to(c, x + w, y);
    cairo_move_to(c, x + w / 2, y + h * 0.5);
    cairo_line_to(c, x + w / 2, y + h);
    return w;
}

double LetterA(cairo_t* c, double x, double y, double h) {
    const double w = 0.9 * h;
    cairo_move_to(c, x, y + h);
    cairo_line_to(c, x + w / 2, y);
    cairo_line_to(c, x + w, y + h);
    // A short chevron in place of the bar: sharper than a straight bar.
    cairo_move_to(c, x + w * 0.34, y + h * 0.72);
    cairo_line_to(c, x + w * 0.5, y + h * 0.56);
    cairo_line_to(c, x + w * 0.66, y + h * 0.72);
    return w;
}

// The bowl is 2 x 0.27h = 0.54h high, and the bar closing it is drawn back to the stem. The leg
// starts on that bar and ends at the full width, level with the foot of the stem.
double LetterR(cairo_t* c, double x, double y, double h) {
    const double w = 0.74 * h, r = h * 0.27;
    cairo_move_to(c, x, y + h);
    cairo_line_to(c, x, y);
    cairo_line_to(c, x + w - r, y);
    cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, M_PI / 2);
    cairo_line_to(c, x, y + 2 * r);
    cairo_move_to(c, x + w * 0.42, y + 2 * r);
    cairo_line_to(c, x + w, y + h);
    return w;
}

constexpr double kGap = 0.3;

// The pen moves by each letter's returned width plus a gap, with no gap after the last letter. At
// cap height 1 the widths add up to 4.94 and the five gaps to 1.5, so the word is 6.44 wide. This
// measures the centre lines; stroke thickness adds a little outside it.
double Layout(cairo_t* c, double x, double y, double h) {
    double pen = x;
    pen += LetterD(c, pen, y, h) + kGap * h;
    pen += LetterY(c, pen, y, h) + kGap * h;
    pen += LetterA(c, pen, y, h) + kGap * h;
    pen += LetterD(c, pen, y, h) + kGap * h;
    pen += LetterR(c, pen, y, h) + kGap * h;
    pen += LetterA(c, pen, y, h);
    return pen - x;
}

} // namespace

double LogoWidth(double capHeight) {
    // The letter functions need a context to write their paths to, so a one-pixel scratch surface
    // serves. Nothing is painted and the width comes from the pen alone, so its size doesn't
    // matter.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* c = cairo_create(s);
    const double w = Layout(c, 0, 0, capHeight);
    cairo_destroy(c);
    cairo_surface_destroy(s);
    return w;
}

void LogoPath(cairo_t* cr, double x, double y, double capHeight) { Layout(cr, x, y, capHeight); }

// Paints from widest to narrowest, so each pass leaves the edge of the one before it showing. At
// cap 100 the halos are 33.8 and 18.2 wide, the tube 13 and the core 4.94. A glow of zero or less
// leaves out both halos.
void DrawLogo(Picture& p, double cx, double cy, double cap, double glow) {
    const double w = LogoWidth(cap);
    const double x = cx - w / 2, y = cy - cap / 2;
    const double stroke = cap * 0.13;
    auto path = [&](cairo_t* c) { LogoPath(c, x, y, cap); };
    // The colours span the whole word, so each letter takes its own slice of the sweep.
    auto gradient = [&](double alpha) {
        return Linear(x, 0, x + w, 0,
                      {{0, palette::kCircle.WithAlpha(alpha)},
                       {0.5, Rgba{0.75, 0.7, 1.0, alpha}},
                       {1, palette::kSquare.WithAlpha(alpha)}});
    };
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (glow > 0) {
        p.Glow(cap * 0.3, 0.8 * glow, [&](cairo_t* g) {
            path(g);
            UsePattern(g, gradient(1));
            cairo_set_line_width(g, stroke * 2.6);
            cairo_stroke(g);
        });
        p.Glow(cap * 0.12, 0.9 * glow, [&](cairo_t* g) {
            path(g);
            UsePattern(g, gradient(1));
            cairo_set_line_width(g, stroke * 1.4);
            cairo_stroke(g);
        });
    }
    path(cr);
    UsePattern(cr, gradient(1));
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    // Stroking cleared the path, so the core needs it laid out again.
    path(cr);
    SetColour(cr, Rgba{1, 1, 1, 0.9});
    cairo_set_line_width(cr, stroke * 0.38);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace assetgen::art
