// Stage 3 "The Maw" (also behind both cutscenes): a dead red star swallowed
// by a black disc, far spires, drifting wreckage, black machinery and girders.
// And the crash site of the last cutscene: the ground the wreck lies on
// (back) and the rubble in front of it (front).
#include "art/registry.hpp"
#include "art/scenery.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace assetgen::art {
namespace {

using namespace scenery;
// Paints the seven pictures of one stage background and its crash site with cairo, in a space 1920
// wide and 1010 high with y growing downward. Each painter creates a Picture, draws into it from
// back to front and hands ownership to the caller. RegisterStage3Backgrounds stores the painters
// under their file names, so nothing is drawn until a stored callback is called with a canvas. The
// random sources have fixed seeds and hand out numbers in call order, so an added or removed draw
// changes the shapes after it. The stage layers pass shapes that can cross a side edge through
// Wrapped, with W as the width.
constexpr double W = 1920, H = 1010;

const Rgba kEmber{1.0, 0.35, 0.15};
const Rgba kHazard{1.0, 0.62, 0.12};
const Rgba kIron{0.035, 0.012, 0.02};

// The stage layers get their Picture here, so they share one design size and the same last
// argument. The two crash pictures build theirs directly and leave that argument at its default.
std::unique_ptr<Picture> Layer(CanvasSize canvas) { return std::make_unique<Picture>(canvas, W, H, true); }

// Depth comes from paint order alone: glows first, then the far half of the streak, the black disc
// over it, and last the near half. Moving the disc would put the whole streak in front of it or
// behind it.
std::unique_ptr<Picture> S3Sky(CanvasSize canvas) {
    auto p = Layer(canvas);
    Sky(*p, {{0, Rgba{0.016, 0.0, 0.01}}, {0.5, Rgba{0.07, 0.008, 0.025}}, {1, Rgba{0.035, 0.0, 0.015}}});
    DrawNebula(*p, {61, 5, 5, 0.45, 1.5, Rgba{0.6, 0.1, 0.08}, Rgba{0.2, 0.02, 0.07}, 0.5});
    DrawNebula(*p, {62, 8, 4, 0.58, 2.0, Rgba{0.9, 0.45, 0.2}, Rgba{0.4, 0.05, 0.05}, 0.3, 0.2, 0.8});
    Stars(*p, 301, 400, 0.5, 1.4, 0.55, 0, 1, Rgba{1.0, 0.85, 0.8});
    // The maw: a black disc eating a red star, its corona flaring round it.
    const double cx = 1240, cy = 400, r = 140;
    cairo_t* cr = p->Cr();
    p->Glow(220, 0.8, [&](cairo_t* g) {
        Circle(g, cx, cy, r * 1.15);
        SetColour(g, Rgba{1.0, 0.25, 0.1});
        cairo_fill(g);
    });
    // With r at 140 the ring has radius 145.6 and a 10 wide line, so it covers 140.6 to 150.6. It
    // starts just outside the disc that is filled later and is not hidden by it.
    p->Glow(40, 1.0, [&](cairo_t* g) {
        Circle(g, cx, cy, r * 1.04);
        SetColour(g, Rgba{1.0, 0.55, 0.3});
        cairo_set_line_width(g, 10);
        cairo_stroke(g);
    });
    // Accretion streak: a thin tilted ellipse behind and in front.
    auto streak = [&](cairo_t* c, double a0, double a1) {
        // The transform turns a unit arc into an ellipse with half axes 336 and 39.2, tilted by a
        // quarter radian. Cairo keeps the path when the state is restored, so the shape stays
        // tilted while the line stroked afterwards keeps an even width instead of being squashed
        // with it.
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_rotate(c, -0.25);
        cairo_scale(c, r * 2.4, r * 0.28);
        // Starts a fresh subpath, otherwise cairo would join an existing current point to the
        // start of the arc with a straight line.
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 1, a0, a1);
        cairo_restore(c);
    };
    // With y pointing down, the angles from pi to 2 pi are the upper half of the ellipse. It is
    // stroked before the disc, which then covers its middle.
    NeonStroke(*p, [&](cairo_t* c) { streak(c, M_PI, 2 * M_PI); }, {Rgba{1.0, 0.5, 0.25, 0.7}, 3, 20, 0.7, 0.5});
    Circle(cr, cx, cy, r);
    // The gradient starts at radius 112, so the disc is plain black up to there and only the outer
    // 28 units warm to a very dark red.
    UsePattern(cr, Radial(cx, cy, r * 0.8, r, {{0, palette::kBlack}, {1, Rgba{0.08, 0.0, 0.01}}}));
    cairo_fill(cr);
    NeonStroke(*p, [&](cairo_t* c) { Circle(c, cx, cy, r); }, {Rgba{1.0, 0.7, 0.45}, 2.5, 12, 0.9, 0.7});
    // The angles from 0 to pi give the lower half, stroked after the disc so that it passes in
    // front.
    NeonStroke(*p, [&](cairo_t* c) { streak(c, 0, M_PI); }, {Rgba{1.0, 0.6, 0.3, 0.9}, 3, 20, 0.8, 0.6});
    Grain(*p, 303);
    return p;
}

// Far spires, rising and hanging, hazed into the red.
std::unique_ptr<Picture> S3Spires(CanvasSize canvas) {
    auto p = Layer(canvas);
    cairo_t* cr = p->Cr();
    Rng rng(71);
    for (int side = 0; side < 2; ++side) {
        // A spire is at most 40 wide and the step is at least 70, so neighbours in one row keep a
        // gap of 30 or more. The last one may start just short of W and reach past it, which is
        // why it is drawn through Wrapped.
        for (double x = rng.Range(0, 60); x < W; x += rng.Range(70, 190)) {
            const double w = rng.Range(14, 40);
            const double len = side == 0 ? rng.Range(160, 380) : rng.Range(80, 200);
            const double y0 = side == 0 ? H - len : 0;
            // The tip is at most 60 and the shortest spire is 80, so the shoulder stays at least
            // 20 units inside the picture, and the five corners keep their order.
            const double tip = rng.Range(20, 60);
            std::vector<std::pair<double, double>> pts;
            if (side == 0) {
                // The base lies 2 units beyond the picture edge, so the bottom side of the polygon
                // is not visible.
                pts = {{x, H + 2}, {x, y0 + tip}, {x + w / 2, y0}, {x + w, y0 + tip}, {x + w, H + 2}};
            } else {
                pts = {{x, -2}, {x, len - tip}, {x + w / 2, len}, {x + w, len - tip}, {x + w, -2}};
            }
            Wrapped(cr, W, [&](cairo_t* c) {
                PolygonV(c, pts);
                UsePattern(c, Linear(0, side == 0 ? y0 : len, 0, side == 0 ? H : 0,
                                     {{0, Rgba{0.16, 0.04, 0.06, 0.85}}, {1, Rgba{0.06, 0.01, 0.02, 0.95}}}));
                cairo_fill(c);
            });
            // A dim light near the tip.
            const double ly = side == 0 ? y0 + tip + 8 : len - tip - 8;
            // The light sits on the centre line, 8 units below the shoulder of a rising spire or
            // above that of a hanging one. For a rising spire with len 200 and tip 40, y0 is 810
            // and the light is at 858. It goes through Wrapped like the body, so the two stay
            // together at the side edges.
            GlowFill(
                *p, [&](cairo_t* c) { Wrapped(c, W, [&](cairo_t* c2) { Circle(c2, x + w / 2, ly, 3); }); }, kEmber, 12,
                0.7);
            (void)y0;
        }
    }
    return p;
}

// Wreckage drifting: broken angular plates with hot edges.
void Shard(Picture& p, Rng& rng, double cx, double cy, double size, double heat) {
    std::vector<std::pair<double, double>> pts;
    const int n = rng.Int(4, 6);
    const double spin = rng.Range(0, 2 * M_PI);
    // The corners go round the centre in even steps, each shifted by up to 0.3 radians. With six
    // corners the step is about 1.05, so neighbours stay at least 0.44 apart and the outline does
    // not cross itself. A larger shift or more corners could break that.
    for (int i = 0; i < n; ++i) {
        const double a = spin + 2 * M_PI * i / n + rng.Range(-0.3, 0.3);
        const double d = size * rng.Range(0.5, 1.0);
        pts.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d * rng.Range(0.5, 1.0)});
    }
    PathFn path = [&](cairo_t* c) { Wrapped(c, W, [&](cairo_t* c2) { PolygonV(c2, pts); }); };
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    UsePattern(cr, Linear(cx, cy - size, cx, cy + size, {{0, Rgba{0.14, 0.05, 0.07}}, {1, Rgba{0.03, 0.01, 0.015}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // Even at heat 0 the edge keeps an alpha of 0.35, while at heat 1 it reaches 0.85. The line
    // follows the size but stays at 1.2 or more, a floor that applies to plates smaller than 30.
    NeonStroke(p, path, {kEmber.WithAlpha(0.35 + 0.5 * heat), std::max(1.2, size * 0.04), size * 0.3, 0.5 * heat, 0.4});
}

std::unique_ptr<Picture> S3Debris(CanvasSize canvas) {
    auto p = Layer(canvas);
    Rng rng(83);
    for (int i = 0; i < 34; ++i) {
        const bool top = i % 2 == 0;
        // Even shards go to the top band and odd ones to the bottom, with centres 30 to 300 from
        // the edge. No centre falls between y 300 and 710, which keeps the middle of the layer
        // open.
        const double y = top ? rng.Range(30, 300) : H - rng.Range(30, 300);
        Shard(*p, rng, rng.Range(0, W), y, rng.Range(10, 42), rng.Unit());
    }
    // Embers.
    p->Glow(6, 0.9, [&](cairo_t* g) {
        // The embers have their own random source, so changing the number of shards or their shape
        // does not move them.
        Rng e(84);
        for (int i = 0; i < 120; ++i) {
            const double x = e.Range(0, W), y = e.Range(0, H);
            Wrapped(g, W, [&](cairo_t* c) { Circle(c, x, y, e.Range(1, 2.4)); });
        }
        // The circles have been gathered into one path, so a single colour and a single fill cover
        // them all.
        SetColour(g, kEmber);
        cairo_fill(g);
    });
    return p;
}

// Black machinery: stepped blocks rising from below and hanging from above,
// seamed with red light.
std::unique_ptr<Picture> S3Machines(CanvasSize canvas) {
    auto p = Layer(canvas);
    cairo_t* cr = p->Cr();
    Rng rng(97);
    struct Block {
        double x, w, h;
        bool top;
    };
    // The blocks are chosen first and stored, because three passes use them: the bodies, the red
    // glow and the bright seam lines. Picking sizes inside a pass would make the passes disagree.
    std::vector<Block> blocks;
    for (int side = 0; side < 2; ++side) {
        for (double x = rng.Range(20, 90); x < W;) {
            const double w = rng.Range(60, 200);
            const double h = side == 0 ? rng.Range(70, 200) : rng.Range(40, 130);
            blocks.push_back({x, w, h, side == 1});
            // Neighbours may overlap by up to 20 or stand up to 60 apart. As w is at least 60, x
            // moves on by at least 40 each time and the loop ends.
            x += w + rng.Range(-20, 60);
        }
    }
    for (const auto& b : blocks) {
        const double y = b.top ? 0 : H - b.h;
        Wrapped(cr, W, [&](cairo_t* c) {
            // A block with a chamfered cap and a narrower step on top.
            const double step = b.w * 0.6, sh = b.h * 0.25;
            // The body runs 20 units past the picture edge, which hides the 14 unit chamfers at
            // its root. The step reaches 10 units into the body so no gap shows. For a rising
            // block with w 100 and h 100, the step is 60 wide and spans from 25 above the top of
            // the body to 10 below it.
            if (b.top) {
                ChamferRect(c, b.x, -20, b.w, b.h + 20, 14);
                ChamferRect(c, b.x + (b.w - step) / 2, b.h - 10, step, sh + 10, 8);
            } else {
                ChamferRect(c, b.x, y, b.w, b.h + 20, 14);
                ChamferRect(c, b.x + (b.w - step) / 2, y - sh, step, sh + 10, 8);
            }
            UsePattern(
                c, Linear(0, b.top ? b.h + sh : y - sh, 0, b.top ? 0 : H, {{0, Rgba{0.09, 0.02, 0.035}}, {1, kIron}}));
            cairo_fill(c);
        });
    }
    // Red seams and windows.
    p->Glow(10, 0.9, [&](cairo_t* g) {
        for (const auto& b : blocks) {
            const double y = b.top ? b.h - 12 : H - b.h + 12;
            Wrapped(g, W, [&](cairo_t* c) {
                // The seam lies 12 units in from the free end of the block and is inset by 14 on
                // each side. The narrowest block is 60 wide, so at least 32 units of seam remain.
                cairo_rectangle(c, b.x + 14, y - 1.5, b.w - 28, 3);
                // The window source is created inside the callback and seeded from the block
                // itself. Each run of the callback for a block therefore lights the same windows,
                // and other blocks do not affect them.
                Rng win(static_cast<uint64_t>(b.x * 7 + (b.top ? 1 : 0)));
                // Window places are 18 apart and 8 wide, and they stop short of the far side. A 60
                // wide block has two places, at offsets 16 and 34, each lit with a chance of 0.35.
                for (double wx = b.x + 16; wx < b.x + b.w - 20; wx += 18)
                    if (win.Chance(0.35)) cairo_rectangle(c, wx, b.top ? y - 30 : y + 18, 8, 4);
            });
        }
        SetColour(g, Rgba{1.0, 0.2, 0.15});
        cairo_fill(g);
    });
    // The seam is drawn again without glow, 2 high instead of 3 and in a lighter colour, as a
    // sharp core over the glow. Its position must match the formula in the glow pass above.
    for (const auto& b : blocks) {
        const double y = b.top ? b.h - 12 : H - b.h + 12;
        Wrapped(cr, W, [&](cairo_t* c) { cairo_rectangle(c, b.x + 14, y - 1, b.w - 28, 2); });
    }
    SetColour(cr, Rgba{1.0, 0.5, 0.4, 0.9});
    cairo_fill(cr);
    return p;
}

// Heavy girders along the top and bottom edges, with hazard lamps.
void Girder(Picture& p, double y, double h, bool top) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, W, h);
    UsePattern(cr, Linear(0, y, 0, y + h, {{0, Rgba{0.06, 0.03, 0.035}}, {0.5, Rgba{0.1, 0.05, 0.05}}, {1, kIron}}));
    cairo_fill(cr);
    // Lattice of the web.
    for (double x = 0; x < W; x += 96) {
        // Each V of the lattice is 96 wide and 1920 / 96 is 20, so the pattern ends on a whole V
        // and continues evenly from the right edge to the left.
        cairo_move_to(cr, x, y + 8);
        cairo_line_to(cr, x + 48, y + h - 8);
        cairo_line_to(cr, x + 96, y + 8);
    }
    SetColour(cr, Rgba{0.0, 0.0, 0.0, 0.6});
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Flanges.
    const double fy = top ? y + h : y;
    // Only the edge that faces the middle of the picture is lit: y 48 for the upper girder and 966
    // for the lower. The line runs 10 units past both sides, so its ends are out of view.
    NeonStroke(
        p,
        [&](cairo_t* c) {
        cairo_move_to(c, -10, fy);
        cairo_line_to(c, W + 10, fy);
        },
        {Rgba{0.6, 0.2, 0.15, 0.8}, 2, 8, 0.4, 0.2});
    // The lamps stand at 48, 240 and so on up to 1776. The next would be at 1968, which is 48 past
    // W, so the spacing stays even across the side edges.
    for (double x = 48; x < W; x += 192) {
        const double ly = top ? y + h + 10 : y - 10;
        GlowFill(
            p, [&](cairo_t* c) { Circle(c, x, ly, 6); }, kHazard, 26, 1.0);
        cairo_save(cr);
        Circle(cr, x, ly, 4);
        SetColour(cr, Rgba{1.0, 0.9, 0.7});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

std::unique_ptr<Picture> S3Girders(CanvasSize canvas) {
    auto p = Layer(canvas);
    // Both girders reach 4 units beyond the picture, so their outer edges do not show.
    Girder(*p, -4, 52, true);
    Girder(*p, H - 44, 48, false);
    // Braces that dip toward the lane every so often.
    cairo_t* cr = p->Cr();
    // The braces start from 300, 940 and 1580, and 640 is a third of W, so they repeat evenly. The
    // last lower brace spans 1840 to 1940 and crosses the side edge, hence Wrapped. Their wide
    // ends begin inside the girders, so no gap opens between them.
    for (double x = 300; x < W; x += 640) {
        Wrapped(cr, W, [&](cairo_t* c) {
            Polygon(c, {{x - 60, 46}, {x + 60, 46}, {x + 20, 110}, {x - 20, 110}});
            Polygon(c, {{x + 260, H - 40}, {x + 360, H - 40}, {x + 330, H - 96}, {x + 290, H - 96}});
        });
        SetColour(cr, Rgba{0.05, 0.02, 0.025});
        cairo_fill(cr);
    }
    return p;
}

// ---- the crash site (cutscene 2) --------------------------------------------
// The quad spans world y -0.755..1.245 and the wreck lies at y -0.7, so the
// ground line runs through the bottom few percent of the picture.

std::unique_ptr<Picture> CrashBack(CanvasSize canvas) {
    auto p = std::make_unique<Picture>(canvas, W, H);
    p->SetEdgeFade(false); // the ground runs down to the letterbox bar
    cairo_t* cr = p->Cr();
    // Broken girders jutting up behind the ground line.
    Rng rng(131);
    // Seven is an upper limit. A girder within 160 of the centre is skipped to leave room there,
    // and the skip comes before its length and angle are drawn, so it also changes the numbers the
    // later girders get.
    for (int i = 0; i < 7; ++i) {
        const double x = rng.Range(100, W - 100);
        if (std::abs(x - W / 2) < 160) continue;
        const double len = rng.Range(120, 300), a = rng.Range(-0.5, 0.5);
        cairo_save(cr);
        // The origin moves to the foot of the girder, so the rotation of up to half a radian
        // swings the upper end while the foot stays at y 970.
        cairo_translate(cr, x, H - 40);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -9, -len, 18, len);
        SetColour(cr, Rgba{0.05, 0.02, 0.03});
        cairo_fill(cr);
        cairo_move_to(cr, -9, -len);
        cairo_line_to(cr, -2, -len - 14);
        cairo_line_to(cr, 4, -len + 4);
        cairo_line_to(cr, 9, -len - 8);
        SetColour(cr, Rgba{0.05, 0.02, 0.03});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // A slow column of smoke from the wreck.
    p->Soft(60, 0.85, [&](cairo_t* g) {
        Rng s(9);
        for (int i = 0; i < 18; ++i) {
            // t runs from 0 to 1 over the 18 puffs. The first is at y 970 with radius 30 and alpha
            // 0.5, the last at y 270 with radius 120 and alpha 0, so the column widens and fades
            // out as it rises and drifts right.
            const double t = i / 17.0;
            Circle(g, W / 2 + std::sin(t * 4) * 40 + t * 140, H - 40 - t * 700, 30 + t * 90);
            SetColour(g, Rgba{0.08, 0.05, 0.06, 0.5 * (1 - t)});
            cairo_fill(g);
        }
        (void)s;
    });
    // The ground: higher at the sides, a shallow trench in the middle.
    std::vector<double> ys(97);
    TileNoise noise(7, 8);
    // The 97 heights mark the ends of 96 steps, each 20 units wide. The ridge stroke below divides
    // by the same 96, so both places must change together.
    for (size_t i = 0; i < ys.size(); ++i) {
        const double u = static_cast<double>(i) / 96;
        // The bowl is 0 in the middle and 1 at the sides. Before noise, the ground is at y 980 in
        // the centre, 942.5 a quarter of the way in and 830 at the edges.
        const double bowl = std::pow(std::abs(u - 0.5) * 2, 2.0);
        ys[i] = H - 30 - bowl * 150 - (noise.Fbm(u * 8, 0.3, 3) - 0.5) * 40;
    }
    PathFn ground = [&](cairo_t* c) { RidgePath(c, ys, W, H); };
    cairo_save(cr);
    ground(cr);
    UsePattern(cr, Linear(0, H - 200, 0, H, {{0, Rgba{0.08, 0.02, 0.03}}, {1, Rgba{0.02, 0.0, 0.01}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // The line is traced from the same heights as the filled ground, so the two stay aligned, and
    // only the surface is lit.
    NeonStroke(
        *p,
        [&](cairo_t* c) {
        for (size_t i = 0; i < ys.size(); ++i) {
            const double x = W * static_cast<double>(i) / 96;
            if (i == 0) cairo_move_to(c, x, ys[i]);
            else cairo_line_to(c, x, ys[i]);
        }
        },
        {Rgba{1.0, 0.35, 0.2, 0.85}, 2.2, 14, 0.7, 0.4});
    // The scar the ship ploughed: a glowing furrow.
    p->Glow(30, 0.8, [&](cairo_t* g) {
        // Scaling a unit circle gives a flat ellipse 440 wide and 20 high, centred at x 840 and y
        // 980, the height of the trench floor before noise. The scale is undone before the fill.
        cairo_save(g);
        cairo_translate(g, W / 2 - 120, H - 30);
        cairo_scale(g, 220, 10);
        Circle(g, 0, 0, 1);
        cairo_restore(g);
        SetColour(g, kEmber);
        cairo_fill(g);
    });
    return p;
}

std::unique_ptr<Picture> CrashFront(CanvasSize canvas) {
    auto p = std::make_unique<Picture>(canvas, W, H);
    p->SetEdgeFade(false);
    Rng rng(151);
    // Rubble along the very bottom, larger toward the edges, and sparks.
    for (int i = 0; i < 40; ++i) {
        const double x = rng.Range(0, W);
        // Distance from the centre, 0 in the middle and 1 at the sides. It scales the random part
        // of the size, so a piece in the middle is 8 units and one at the side is 28 to 78.
        const double edge = std::abs(x - W / 2) / (W / 2);
        const double size = 8 + edge * rng.Range(20, 70);
        // Each piece is lowered by 0.3 of its size, so large ones sink deeper below the bottom
        // edge. A piece of size 28 moves down by 8.4. Heat is capped at 0.8, which keeps the rims
        // dimmer than the hottest debris.
        Shard(*p, rng, x, H - rng.Range(0, 12) + size * 0.3, size, rng.Unit() * 0.8);
    }
    p->Glow(8, 1.0, [&](cairo_t* g) {
        Rng s(152);
        for (int i = 0; i < 60; ++i) {
            const double x = W / 2 + s.Range(-300, 300), y = H - s.Range(10, 260);
            Circle(g, x, y, s.Range(1, 2.6));
        }
        SetColour(g, Rgba{1.0, 0.6, 0.3});
        cairo_fill(g);
    });
    return p;
}

// Wraps a painter in a callback for the registry. The painter is captured by value, so the
// callback stays valid after this function returns.
template <typename F>
void Add(Registry& r, std::string_view name, F f) {
    r.push_back({name, [f](CanvasSize c) { return f(c); }});
}

} // namespace

// The names must match the catalog letter for letter. The five stage layers go in from back to
// front, with the MG numbers counting down toward the viewer, in the same order as the stage 3
// array in the catalog.
void RegisterStage3Backgrounds(Registry& r) {
    Add(r, "BG_S3_Sky.png", S3Sky);
    Add(r, "BG_S3_MG03.png", S3Spires);
    Add(r, "BG_S3_MG02.png", S3Debris);
    Add(r, "BG_S3_MG01.png", S3Machines);
    Add(r, "BG_S3_FG.png", S3Girders);
    Add(r, "BG_S3_FG_Back.png", CrashBack);
    Add(r, "BG_S3_FG_Front.png", CrashFront);
}

} // namespace assetgen::art
