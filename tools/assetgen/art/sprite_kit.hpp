// Helpers for the ship sprites: hull plates with a grey gradient, white rims,
// panel lines and glowing lights. Sprites the character batch tints are drawn
// in greys and whites only, so the tint alone gives them their colour.
#pragma once

#include "art/paint.hpp"

namespace assetgen::art::sprite {

inline Rgba Grey(double v, double a = 1) { return {v, v, v, a}; }

// A hull plate: soft outer halo, vertical gradient fill, white rim.
inline void Plate(Picture& p, const PathFn& path, double top, double bottom, double rim = 2.0, double halo = 0.35,
                  double y0 = 0, double y1 = 128) {
    if (halo > 0) GlowFill(p, path, Grey(1), 7, halo);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    UsePattern(cr, Linear(0, y0, 0, y1, {{0, Grey(top)}, {1, Grey(bottom)}}));
    cairo_fill_preserve(cr);
    if (rim > 0) {
        SetColour(cr, Grey(1));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A thin line in a grey (panel seams, ribs).
inline void Seam(Picture& p, const PathFn& path, double grey, double width) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    SetColour(cr, Grey(grey));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A glowing white light: bright core, halo.
inline void Lamp(Picture& p, double x, double y, double r, double halo = 0.9) {
    GlowFill(
        p, [&](cairo_t* c) { Circle(c, x, y, r * 1.3); }, Grey(1), r * 2.5, halo);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    Circle(cr, x, y, r);
    UsePattern(cr, Radial(x - r * 0.3, y - r * 0.3, 0, r * 1.2, {{0, Grey(1)}, {0.6, Grey(0.95)}, {1, Grey(0.7)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A diamond light for the angular ships.
inline void DiamondLamp(Picture& p, double x, double y, double rx, double ry, double halo = 0.9) {
    auto path = [&](cairo_t* c) { Polygon(c, {{x - rx, y}, {x, y - ry}, {x + rx, y}, {x, y + ry}}); };
    GlowFill(p, path, Grey(1), std::max(rx, ry) * 2.2, halo);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    UsePattern(cr, Linear(0, y - ry, 0, y + ry, {{0, Grey(1)}, {1, Grey(0.78)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Mirrors a path about the horizontal centre line y = cy.
inline PathFn MirrorY(const PathFn& path, double cy) {
    return [path, cy](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 0, 2 * cy);
        cairo_scale(c, 1, -1);
        path(c);
        cairo_restore(c);
    };
}

// Both halves: the path and its mirror about y = cy.
inline PathFn BothSides(const PathFn& path, double cy) {
    PathFn mirrored = MirrorY(path, cy);
    return [path, mirrored](cairo_t* c) {
        path(c);
        mirrored(c);
    };
}

} // namespace assetgen::art::sprite
