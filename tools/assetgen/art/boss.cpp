// The boss: an armoured carrier facing -x, in its own colours. Its upper gun
// fires circle bullets and wears the round cyan pod, its lower gun fires
// square bullets from the angular magenta pod; the alternating main gun sits
// between them, fed by the two-coloured core.
#include "art/registry.hpp"
#include "art/paint.hpp"

#include <cmath>
#include <memory>

namespace assetgen::art {
namespace {

using palette::kCircle;
using palette::kSquare;

// Paints the boss sprite, facing left, in a 256 by 256 space whose main axis is the line y 128.
// Most parts come in pairs mirrored across that line by taking 256 - y, with cyan accents on the
// upper side and magenta on the lower. DrawBoss describes each shape as a path callback and hands
// it to helpers that fill, outline or light it, or draws it directly with cairo. Later parts cover
// earlier ones, so the order of the calls is the depth order. RegisterBoss stores the whole
// drawing as a callback under the sprite's file name.
const Rgba kArmourTop{0.26, 0.28, 0.4};
const Rgba kArmourBottom{0.08, 0.085, 0.14};
const Rgba kSeam{0.46, 0.5, 0.66};

// Fills the path with a vertical gradient from y0 to y1 and then strokes the same path as a rim.
// The caller should pass the top and bottom of the shape: the main barrel, at y 118 and 20 high,
// passes 118 and 138. The fill has to preserve the path, or there would be nothing left to stroke.
void Armour(Picture& p, const PathFn& path, double y0, double y1, const Rgba& rim, double rimWidth = 2.2) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    UsePattern(cr,
               Linear(0, y0, 0, y1, {{0, kArmourTop}, {0.55, kArmourTop.Mix(kArmourBottom, 0.6)}, {1, kArmourBottom}}));
    cairo_fill_preserve(cr);
    SetColour(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Strokes without filling, so open lines and several separate strokes can go into one path.
void Lines(Picture& p, const PathFn& path, const Rgba& colour, double width) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Uses one shape twice, first for the glow and then for a core mixed 70 percent toward white. The
// flag selects a circle or a square to match the bullets of that gun.
void Muzzle(Picture& p, double x, double y, const Rgba& colour, bool round) {
    PathFn shape = [&](cairo_t* c) {
        if (round) Circle(c, x, y, 6.5);
        else RegularPolygon(c, x, y, 8, 4, M_PI / 4);
    };
    GlowFill(p, shape, colour, 16, 1.0);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    shape(cr);
    SetColour(cr, colour.Mix(palette::kWhite, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Works from back to front: fins, engine glow, struts, hull and its plates, then the guns, and
// last the core and running lights. Moving a call changes what it covers.
void DrawBoss(Picture& p) {
    const Rgba rim = kSeam.Mix(palette::kWhite, 0.3);
    // Back fins, drawn first so the hull covers their roots.
    for (int side = 0; side < 2; ++side) {
        PathFn fin = [side](cairo_t* c) {
            // Side 1 mirrors the height across y 128, so 84 becomes 172 and 14 becomes 242. One
            // list of points thus serves both fins.
            auto Y = [side](double y) { return side == 0 ? y : 256 - y; };
            Polygon(c, {{166, Y(84)}, {204, Y(16)}, {228, Y(14)}, {226, Y(40)}, {214, Y(84)}});
        };
        // The gradient limits are mirrored too, 14 and 86 becoming 170 and 242, but the smaller
        // value still comes first. Both fins are therefore light at the top, as if lit from above,
        // instead of being shaded as mirror images.
        Armour(p, fin, side == 0 ? 14 : 170, side == 0 ? 86 : 242, rim, 1.8);
        const Rgba accent = side == 0 ? kCircle : kSquare;
        NeonStroke(
            p,
            [side](cairo_t* c) {
            auto Y = [side](double y) { return side == 0 ? y : 256 - y; };
            cairo_move_to(c, 200, Y(30));
            cairo_line_to(c, 182, Y(74));
            },
            {accent, 2.0, 8, 0.8, 0.5});
    }
    // Engine glow behind the stern.
    p.Glow(26, 0.9, [](cairo_t* c) {
        for (int i = -1; i <= 1; ++i) RoundedRect(c, 238, 118 + i * 22 - 6, 14, 12, 5);
        SetColour(c, Rgba{0.75, 0.45, 1.0});
        cairo_fill(c);
    });
    // Struts to the gun pods.
    Armour(
        p,
        [](cairo_t* c) {
        Polygon(c, {{96, 70}, {128, 66}, {150, 86}, {112, 98}});
        },
        66, 98, rim, 1.6);
    // This is the upper strut with each height replaced by 256 - y, written out by hand. A change
    // to one strut has to be repeated in the other.
    Armour(
        p,
        [](cairo_t* c) {
        Polygon(c, {{96, 186}, {128, 190}, {150, 170}, {112, 158}});
        },
        158, 190, rim, 1.6);
    // The hull.
    PathFn hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 62, 128);
        cairo_line_to(c, 92, 94);
        cairo_line_to(c, 150, 80);
        cairo_curve_to(c, 186, 72, 222, 76, 240, 98);
        cairo_line_to(c, 248, 128);
        cairo_line_to(c, 240, 158);
        cairo_curve_to(c, 222, 180, 186, 184, 150, 176);
        cairo_line_to(c, 92, 162);
        cairo_close_path(c);
    };
    // The glow goes under the armour, which then covers its inside and leaves only the halo round
    // the outline.
    GlowFill(p, hull, Rgba{0.5, 0.4, 0.9}, 18, 0.35);
    Armour(p, hull, 76, 184, rim, 2.6);
    Lines(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 96, 106);
        cairo_line_to(c, 150, 94);
        cairo_line_to(c, 220, 94);
        cairo_move_to(c, 96, 150);
        cairo_line_to(c, 150, 162);
        cairo_line_to(c, 220, 162);
        cairo_move_to(c, 208, 94);
        cairo_line_to(c, 228, 128);
        cairo_line_to(c, 208, 162);
        },
        kSeam.WithAlpha(0.8), 1.4);
    // Raised armour plates over the hull, lighter toward the light.
    for (int side = 0; side < 2; ++side) {
        auto Y = [side](double y) { return side == 0 ? y : 256 - y; };
        PathFn plate = [Y](cairo_t* c) {
            Polygon(c, {{104, Y(110)}, {136, Y(98)}, {196, Y(96)}, {214, Y(108)}, {200, Y(116)}, {136, Y(118)}});
        };
        cairo_t* cr = p.Cr();
        cairo_save(cr);
        plate(cr);
        // The plates are mirrored in shape but not in colour: the upper one is lighter, in keeping
        // with light from above.
        SetColour(cr, side == 0 ? Rgba{0.36, 0.38, 0.54} : Rgba{0.2, 0.21, 0.32});
        cairo_fill_preserve(cr);
        SetColour(cr, kSeam.WithAlpha(0.9));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Greebles: small hatches along the plate.
        for (int i = 0; i < 6; ++i) {
            // The second height is the mirror of the first for a hatch 5 high: 256 - 103 - 5 =
            // 148. Plain 256 - y would put the lower row 5 units too far down.
            cairo_rectangle(cr, 142 + i * 9, side == 0 ? 103 : 148, 5, 5);
        }
        SetColour(cr, Rgba{0.1, 0.1, 0.17});
        cairo_fill(cr);
    }
    // A chevron on the prow.
    Lines(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 104, 112);
        cairo_line_to(c, 86, 128);
        cairo_line_to(c, 104, 144);
        },
        palette::kWhite.WithAlpha(0.75), 2.2);
    // Stern vents.
    for (int i = -1; i <= 1; ++i) {
        cairo_t* cr = p.Cr();
        // The vents use the same centres as the engine glow, 118 + i * 22, so y 96, 118 and 140.
        // Both loops must be changed together.
        RoundedRect(cr, 236, 118 + i * 22 - 4, 12, 8, 3);
        SetColour(cr, Rgba{0.92, 0.8, 1.0});
        cairo_fill(cr);
    }
    // Main gun: a heavy barrel at the prow.
    Armour(
        p, [](cairo_t* c) { ChamferRect(c, 30, 118, 74, 20, 4); }, 118, 138, rim, 1.8);
    Lines(
        p,
        [](cairo_t* c) {
        for (double x : {48.0, 60.0, 72.0}) {
            cairo_move_to(c, x, 119);
            cairo_line_to(c, x, 137);
        }
        },
        kSeam, 1.6);
    Muzzle(p, 31, 128, palette::kWhite.Mix(kCircle, 0.3), true);
    // Upper pod: round, cyan, the circle gun.
    Armour(
        p, [](cairo_t* c) { RoundedRect(c, 40, 50, 86, 28, 14); }, 50, 78, rim, 2.0);
    // The rings sit at y 64, the middle of a pod that starts at 50 and is 28 high. The lower pod
    // repeats the same three x positions with squares.
    for (double x : {66.0, 84.0, 102.0})
        NeonStroke(p, [x](cairo_t* c) { Circle(c, x, 64, 6); }, {kCircle, 1.8, 7, 0.8, 0.5});
    Muzzle(p, 40, 64, kCircle, true);
    // Lower pod: angular, magenta, the square gun.
    Armour(
        p, [](cairo_t* c) { ChamferRect(c, 40, 178, 86, 28, 8); }, 178, 206, rim, 2.0);
    for (double x : {66.0, 84.0, 102.0})
        NeonStroke(p, [x](cairo_t* c) { RegularPolygon(c, x, 192, 7.5, 4, M_PI / 4); }, {kSquare, 1.8, 7, 0.8, 0.5});
    Muzzle(p, 40, 192, kSquare, false);
    // The dyad core: a ring half cyan, half magenta around a white heart with
    // a circle and a square locked together.
    const double cx = 160, cy = 128;
    GlowFill(
        p, [&](cairo_t* c) { Circle(c, cx, cy, 30); }, Rgba{0.8, 0.6, 1.0}, 30, 0.8);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    // A dark disc covers the middle of the glow as a backdrop. The ring drawn next spans radius 25
    // to 29, inside the disc's 30, and the heart ends at 17, so a dark band remains between them.
    Circle(cr, cx, cy, 30);
    SetColour(cr, Rgba{0.05, 0.04, 0.1});
    cairo_fill(cr);
    cairo_restore(cr);
    NeonStroke(
        p,
        [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // With y pointing down, pi to 2 pi is the upper half, on the side of the cyan gun. The
        // second arc, from 0 to pi, closes the ring below in magenta.
        cairo_arc(c, cx, cy, 27, M_PI, 2 * M_PI);
        },
        {kCircle, 4, 10, 1.0, 0.5});
    NeonStroke(
        p,
        [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, 27, 0, M_PI);
        },
        {kSquare, 4, 10, 1.0, 0.5});
    cairo_save(cr);
    Circle(cr, cx, cy, 17);
    UsePattern(cr,
               Radial(cx, cy, 0, 17, {{0, palette::kWhite}, {0.6, Rgba{1.0, 0.95, 1.0}}, {1, Rgba{0.8, 0.6, 1.0}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    Lines(
        p,
        [&](cairo_t* c) {
        RegularPolygon(c, cx, cy, 10.5, 4, M_PI / 4);
        Circle(c, cx, cy, 6);
        },
        Rgba{0.4, 0.22, 0.62}, 1.8);
    // Running lights along the hull.
    for (int i = 0; i < 5; ++i) {
        const double x = 110 + i * 22;
        // The two rows drift apart toward the stern and stay mirrored: the first pair is at 100
        // and 156, the last at 90 and 166, and each pair adds up to 256. The colour follows from
        // which side of 128 the light is on.
        for (double y : {100.0 - i * 2.5, 156.0 + i * 2.5}) {
            const Rgba c = y < 128 ? kCircle : kSquare;
            GlowFill(
                p, [&](cairo_t* g) { Circle(g, x, y, 2.2); }, c, 6, 0.9);
            cairo_save(cr);
            Circle(cr, x, y, 1.6);
            SetColour(cr, c.Mix(palette::kWhite, 0.6));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

} // namespace

// The drawing uses 256 units a side while the catalog gives this file a canvas of 448 pixels, a
// ratio of 1.75. Both are square, so the proportions hold.
void RegisterBoss(Registry& r) {
    r.push_back({"Boss_Sprite.png", [](CanvasSize canvas) {
                     auto p = std::make_unique<Picture>(canvas, 256, 256);
                     DrawBoss(*p);
                     return p;
                 }});
}

} // namespace assetgen::art
