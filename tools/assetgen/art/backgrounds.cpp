// Stage 1 and stage 2 backgrounds (stage 1's also stand behind the main and
// options menus). Layers are listed back to front; every layer above the sky
// is transparent where nothing stands, and every layer tiles horizontally.
// Stage 1 "Drift": a calm blue-teal nebula, a ringed planet, slow rocks.
// Stage 2 "Neon Expanse": a striped synth sun over violet ranges and a city.
#include "art/registry.hpp"
#include "art/scenery.hpp"

#include <cmath>
#include <memory>

namespace assetgen::art {

// Declared outside the unnamed namespace, because inside it the name would have internal linkage.
void RegisterStage3Backgrounds(Registry& r);

namespace {

using namespace scenery;
// Layout units for the drawing code here. Coordinates are written against these, not against the
// pixel size of the canvas.
constexpr double W = 1920, H = 1010;

std::unique_ptr<Picture> Layer(CanvasSize canvas) { return std::make_unique<Picture>(canvas, W, H, true); }

// ---- stage 1 ---------------------------------------------------------------

std::unique_ptr<Picture> S1Sky(CanvasSize canvas) {
    // Painted back to front: gradient, nebulae, stars, and grain last over the finished sky.
    auto p = Layer(canvas);
    Sky(*p, {{0, Rgba{0.008, 0.014, 0.045}}, {0.55, Rgba{0.012, 0.03, 0.075}}, {1, Rgba{0.01, 0.05, 0.08}}});
    DrawNebula(*p, {11, 5, 5, 0.42, 1.4, Rgba{0.1, 0.45, 0.6}, Rgba{0.06, 0.1, 0.35}, 0.55, 0.0, 1.0});
    DrawNebula(*p, {23, 7, 5, 0.55, 1.8, Rgba{0.45, 0.2, 0.6}, Rgba{0.1, 0.05, 0.3}, 0.35, 0.1, 0.7});
    Stars(*p, 101, 900, 0.6, 1.6, 0.75);
    Stars(*p, 102, 60, 1.2, 2.6, 0.95);
    Grain(*p, 103);
    return p;
}

// Cairo has no depth, so the order of drawing makes the rings pass behind and in front of the
// globe. The tilt is in radians; as y grows downward, a negative value raises the right end of the
// rings.
void RingedPlanet(Picture& p, double cx, double cy, double r, const Rgba& rim, double tilt) {
    cairo_t* cr = p.Cr();
    // Adds half an ellipse to the path. With r = 230 and scale 1.9 the half axes are 437 and about
    // 96. The restore comes before any stroke, so the flattening shapes the path but not the pen.
    auto ring = [&](cairo_t* c, double scale, bool back) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_rotate(c, tilt);
        cairo_scale(c, r * scale, r * scale * 0.22);
        cairo_new_sub_path(c);
        // With y pointing down, the angles from pi to 2 pi form the upper half, which is the far
        // side of the ring.
        if (back) cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
        else cairo_arc(c, 0, 0, 1, 0, M_PI);
        cairo_restore(c);
    };
    // Back half of the rings, then the globe, then the front half.
    for (double k : {1.55, 1.75, 1.9})
        NeonStroke(p, [&](cairo_t* c) { ring(c, k, true); }, {rim.WithAlpha(0.45), 2, 8, 0.5, 0.3});
    Wrapped(cr, W, [&](cairo_t* c) {
        Circle(c, cx, cy, r);
        UsePattern(c,
                   Radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, r * 1.3,
                          {{0, Rgba{0.08, 0.16, 0.3}}, {0.6, Rgba{0.03, 0.06, 0.14}}, {1, Rgba{0.01, 0.015, 0.04}}}));
        cairo_fill(c);
    });
    // Latitude bands, clipped to the globe.
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    // Seven lower half-ellipses, 0.26 r apart, reach from -0.78 r to 0.78 r. Each is as wide as
    // the equator, so the clip has to trim them to the globe. They are collected in one path and
    // stroked once, after the scaling is undone, which keeps the line width even.
    for (int i = -3; i <= 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + i * r * 0.26);
        cairo_scale(cr, r, r * 0.1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
    }
    SetColour(cr, rim.WithAlpha(0.12));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Lit rim on the upper left.
    NeonStroke(
        p,
        [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, r, M_PI * 0.85, M_PI * 1.75);
        },
        {rim.WithAlpha(0.7), 2.5, 16, 0.6, 0.4});
    for (double k : {1.55, 1.75, 1.9})
        NeonStroke(p, [&](cairo_t* c) { ring(c, k, false); }, {rim.WithAlpha(0.6), 2, 8, 0.5, 0.3});
}

std::unique_ptr<Picture> S1Mid(CanvasSize canvas) {
    auto p = Layer(canvas);
    // A faint dust lane, then a ringed giant low on the right and a moon.
    DrawNebula(*p, {31, 6, 4, 0.5, 1.5, Rgba{0.25, 0.55, 0.75}, Rgba{0.1, 0.2, 0.4}, 0.22, 0.35, 0.75});
    // The widest ring spans about 943 to 1817, inside the layer's 1920 units. The globe reaches
    // down to 1030, so the bottom edge cuts off its last 20 units.
    RingedPlanet(*p, 1380, 800, 230, Rgba{0.4, 0.85, 1.0}, -0.18);
    RingedPlanet(*p, 420, 190, 46, Rgba{0.7, 0.6, 1.0}, 0.3);
    Stars(*p, 131, 40, 1.0, 2.2, 0.6);
    return p;
}

// A rock: an irregular polygon, dark, lit on one side with a neon rim.
void Rock(Picture& p, Rng& rng, double cx, double cy, double r, const Rgba& rim) {
    // The generator is the caller's and moves on with each rock, so an extra draw in here would
    // change all the rocks that follow.
    std::vector<std::pair<double, double>> pts;
    const int n = rng.Int(7, 11);
    const double spin = rng.Range(0, 2 * M_PI);
    for (int i = 0; i < n; ++i) {
        const double a = spin + 2 * M_PI * i / n;
        // The corners go round at even angles and only their distance varies, so the outline
        // cannot cross itself. The factor 0.85 flattens the rock a little.
        const double d = r * rng.Range(0.7, 1.05);
        pts.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d * 0.85});
    }
    // One path serves both the fill and the neon rim, so the two stay aligned. It refers to the
    // local points and must not outlive this call.
    PathFn path = [&](cairo_t* c) { Wrapped(c, W, [&](cairo_t* c2) { PolygonV(c2, pts); }); };
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    UsePattern(cr, Linear(cx - r, cy - r, cx + r, cy + r, {{0, Rgba{0.07, 0.1, 0.17}}, {1, Rgba{0.015, 0.02, 0.04}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // Facet lines from the centre to a few corners.
    cairo_save(cr);
    Wrapped(cr, W, [&](cairo_t* c) {
        // Every third corner gets a line: with 7 corners these are 0, 3 and 6. Each line starts a
        // fifth of the way out, leaving the centre free.
        for (size_t i = 0; i < pts.size(); i += 3) {
            cairo_move_to(c, cx + (pts[i].first - cx) * 0.2, cy + (pts[i].second - cy) * 0.2);
            cairo_line_to(c, pts[i].first, pts[i].second);
        }
    });
    SetColour(cr, rim.WithAlpha(0.15));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The rim width has a floor of 1.5, which applies below r = 50: a radius of 90 gives 2.7,
    // while 40 gives 1.5 and not 1.2.
    NeonStroke(p, path, {rim.WithAlpha(0.55), std::max(1.5, r * 0.03), r * 0.2, 0.35, 0.3});
}

std::unique_ptr<Picture> S1Front(CanvasSize canvas) {
    auto p = Layer(canvas);
    // Both loops draw from this one generator, so a change to the large rocks also rearranges the
    // small ones.
    Rng rng(7);
    const Rgba rim{0.35, 0.85, 1.0};
    // Rocks keep to the top and bottom bands, clear of the play lane.
    for (int i = 0; i < 9; ++i) {
        const bool top = i % 2 == 0;
        // Each rock has its own column of W / 9, about 213 units, and starts 0.1 to 0.6 into it.
        // Rocks i and i + 2 share a band and so lie at least 320 units apart.
        const double x = (i + rng.Range(0.1, 0.6)) * W / 9;
        const double r = rng.Range(40, 90);
        // Centres may lie up to 20 units outside the layer, so some rocks are cut by the edge.
        const double y = top ? rng.Range(-20, 60) : H - rng.Range(-20, 60);
        Rock(*p, rng, x, y, r, rim);
    }
    for (int i = 0; i < 26; ++i) {
        const bool top = rng.Chance(0.5);
        const double y = top ? rng.Range(40, 170) : H - rng.Range(40, 170);
        Rock(*p, rng, rng.Range(0, W), y, rng.Range(6, 16), rim);
    }
    return p;
}

// ---- stage 2 ---------------------------------------------------------------

std::unique_ptr<Picture> S2Sky(CanvasSize canvas) {
    auto p = Layer(canvas);
    Sky(*p, {{0, Rgba{0.015, 0.0, 0.045}},
             {0.45, Rgba{0.07, 0.01, 0.13}},
             {0.7, Rgba{0.24, 0.04, 0.24}},
             {0.82, Rgba{0.48, 0.12, 0.25}},
             {1, Rgba{0.2, 0.03, 0.15}}});
    Stars(*p, 201, 500, 0.6, 1.5, 0.7, 0.0, 0.5);
    DrawNebula(*p, {41, 6, 4, 0.5, 1.6, Rgba{0.5, 0.15, 0.45}, Rgba{0.15, 0.04, 0.25}, 0.3, 0.05, 0.6});
    // The striped sun, sinking behind the ranges.
    const double cx = 960, cy = 700, r = 250;
    cairo_t* cr = p->Cr();
    // The glow uses the whole disc and is painted first, so it shows through the gaps between the
    // stripes.
    p->Glow(160, 0.45, [&](cairo_t* g) {
        Circle(g, cx, cy, r);
        SetColour(g, Rgba{1.0, 0.35, 0.4});
        cairo_fill(g);
    });
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    // Gaps widen toward the bottom.
    for (int i = 0; i < 9; ++i) {
        // Gap i starts at 675 + 18 i + 4.6 i * i: the first covers 675 to 679 and i = 5 starts at
        // 880. Gaps 7 and 8 fall below the disc, where the circular clip already set hides them.
        const double y = cy - r * 0.1 + i * i * 4.6 + i * 18;
        cairo_rectangle(cr, cx - r, y, 2 * r, 4 + i * 2.6);
    }
    // Under the even-odd rule a point in a gap lies in two rectangles and is left out, while the
    // rest of the square counts once and is kept. The rule must be set before cairo_clip, which
    // reads it.
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    UsePattern(cr, Linear(0, cy - r, 0, cy + r,
                          {{0, Rgba{0.92, 0.8, 0.35}}, {0.45, Rgba{0.9, 0.38, 0.32}}, {1, Rgba{0.8, 0.05, 0.5}}}));
    cairo_paint(cr);
    // Drops both clips, so that the grain is not confined to the sun.
    cairo_restore(cr);
    Grain(*p, 203);
    return p;
}

std::unique_ptr<Picture> S2Ranges(CanvasSize canvas) {
    auto p = Layer(canvas);
    cairo_t* cr = p->Cr();
    // Two ranges of wireframe peaks: the far one paler.
    for (int layer = 0; layer < 2; ++layer) {
        // The 96 steps are repeated in the x sums below, where point 96 falls on W; change them
        // together. The first pass is the far range, which the second then partly covers.
        const auto ys = Ridge(300 + layer, 96, layer ? 6 : 9, layer ? 800 : 735, layer ? 90 : 110, 3);
        PathFn ridge = [&](cairo_t* c) { RidgePath(c, ys, W, H); };
        cairo_save(cr);
        ridge(cr);
        UsePattern(cr,
                   Linear(0, 600, 0, H,
                          {{0, layer ? Rgba{0.09, 0.01, 0.14} : Rgba{0.16, 0.03, 0.22}}, {1, Rgba{0.03, 0.0, 0.06}}}));
        cairo_fill(cr);
        cairo_restore(cr);
        // Facet lines down from each peak.
        cairo_save(cr);
        // Takes every second ridge point, 40 units apart, whether or not it is a peak. Writing the
        // bound as i + 1 avoids unsigned wraparound on an empty ridge and leaves out the last
        // point.
        for (size_t i = 0; i + 1 < ys.size(); i += 2) {
            const double x = W * static_cast<double>(i) / 96;
            cairo_move_to(cr, x, ys[i]);
            cairo_line_to(cr, x + (layer ? 14 : -10), H);
        }
        SetColour(cr, Rgba{1.0, 0.3, 0.8, layer ? 0.12 : 0.08});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        NeonStroke(
            *p,
            [&](cairo_t* c) {
            // Follows the ridge as an open line, so the neon does not run along the sides or
            // bottom of the filled shape.
            for (size_t i = 0; i < ys.size(); ++i) {
                const double x = W * static_cast<double>(i) / 96;
                if (i == 0) cairo_move_to(c, x, ys[i]);
                else cairo_line_to(c, x, ys[i]);
            }
            },
            {layer ? Rgba{1.0, 0.35, 0.75, 0.9} : Rgba{0.85, 0.3, 1.0, 0.7}, 2.2, 10, 0.6, 0.4});
    }
    return p;
}

std::unique_ptr<Picture> S2City(CanvasSize canvas) {
    auto p = Layer(canvas);
    cairo_t* cr = p->Cr();
    Rng rng(55);
    // x is the left edge and top the roof's y. Style 1 adds an antenna and beacon, style 2 gives a
    // cyan roof line, and the others have a pink one.
    struct Tower {
        double x, w, top;
        int style;
    };
    std::vector<Tower> towers;
    // Only the left edge is tested against W, so the last tower may extend past the right side;
    // that is why towers are drawn through Wrapped.
    for (double x = rng.Range(10, 40); x < W;) {
        const double w = rng.Range(40, 110);
        // Braced initialisers are evaluated left to right, so the roof height is drawn before the
        // style.
        towers.push_back({x, w, H - rng.Range(80, 250), rng.Int(0, 2)});
        x += w + rng.Range(4, 30);
    }
    const Rgba windowTints[] = {{1.0, 0.7, 0.35}, {1.0, 0.35, 0.75}, {0.35, 0.9, 1.0}};
    for (const auto& t : towers) {
        Wrapped(cr, W, [&](cairo_t* c) {
            cairo_rectangle(c, t.x, t.top, t.w, H - t.top);
            UsePattern(c, Linear(0, t.top, 0, H, {{0, Rgba{0.1, 0.03, 0.14}}, {1, Rgba{0.02, 0.0, 0.04}}}));
            cairo_fill(c);
            // Antenna on some towers.
            if (t.style == 1) {
                cairo_move_to(c, t.x + t.w / 2, t.top);
                cairo_line_to(c, t.x + t.w / 2, t.top - 40);
                SetColour(c, Rgba{0.25, 0.08, 0.3});
                cairo_set_line_width(c, 3);
                cairo_stroke(c);
            }
        });
        // Lit windows.
        Rng win(static_cast<uint64_t>(t.x * 10));
        // The tint comes from a generator started from the tower's own position, so it does not
        // disturb the sequence that places the towers.
        const Rgba tint = windowTints[win.Int(0, 2)];
        Wrapped(cr, W, [&](cairo_t* c) {
            // Created inside the callback so that each call repeats the same windows; outside it,
            // a second copy of the tower would be lit differently. For x = 25.37 the start value
            // is 253 + 1 = 254.
            Rng w2(static_cast<uint64_t>(t.x * 10) + 1);
            // The margins keep windows inside the walls: a tower 40 wide has columns at offsets 8
            // and 22, the last ending at 29. About 28 percent of the cells are lit.
            for (double y = t.top + 14; y < H - 10; y += 16)
                for (double x = t.x + 8; x < t.x + t.w - 10; x += 14)
                    if (w2.Chance(0.28)) cairo_rectangle(c, x, y, 7, 5);
            SetColour(c, tint.WithAlpha(0.55));
            cairo_fill(c);
        });
    }
    // Neon roof lines and beacons.
    p->Glow(14, 0.8, [&](cairo_t* g) {
        // This pass supplies the soft light; the loop after it draws thinner, paler cores on top.
        for (const auto& t : towers) {
            Wrapped(g, W, [&](cairo_t* c) {
                cairo_move_to(c, t.x, t.top);
                cairo_line_to(c, t.x + t.w, t.top);
                SetColour(c, t.style == 2 ? Rgba{0.3, 0.9, 1.0} : Rgba{1.0, 0.3, 0.7});
                cairo_set_line_width(c, 3);
                cairo_stroke(c);
                if (t.style == 1) {
                    // The antenna ends 40 above the roof, so a centre at 42 sets the beacon over
                    // its tip.
                    Circle(c, t.x + t.w / 2, t.top - 42, 4);
                    SetColour(c, Rgba{1.0, 0.2, 0.2});
                    cairo_fill(c);
                }
            });
        }
    });
    for (const auto& t : towers) {
        Wrapped(cr, W, [&](cairo_t* c) {
            cairo_move_to(c, t.x, t.top + 1);
            cairo_line_to(c, t.x + t.w, t.top + 1);
            SetColour(c, t.style == 2 ? Rgba{0.6, 1.0, 1.0} : Rgba{1.0, 0.6, 0.85});
            cairo_set_line_width(c, 2);
            cairo_stroke(c);
            if (t.style == 1) {
                Circle(c, t.x + t.w / 2, t.top - 42, 2.5);
                SetColour(c, Rgba{1.0, 0.7, 0.7});
                cairo_fill(c);
            }
        });
    }
    return p;
}

std::unique_ptr<Picture> S2Front(CanvasSize canvas) {
    auto p = Layer(canvas);
    cairo_t* cr = p->Cr();
    // A truss bridge across the top and a monorail with pylons at the bottom.
    const Rgba steel{0.05, 0.02, 0.08};
    const Rgba neon{1.0, 0.35, 0.75};
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, 34);
    cairo_rectangle(cr, 0, 70, W, 10);
    SetColour(cr, steel);
    cairo_fill(cr);
    // A bay is 80 wide, so 24 of them fill W exactly and the pattern continues across the seam.
    // The low points at 72 sink 2 units into the lower girder, leaving no gap.
    for (double x = 0; x < W; x += 80) {
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x + 40, 72);
        cairo_line_to(cr, x + 80, 34);
    }
    SetColour(cr, steel);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
    NeonStroke(
        *p,
        [](cairo_t* c) {
        // Runs 10 units past both sides, so that the line's ends stay out of view.
        cairo_move_to(c, -10, 80);
        cairo_line_to(c, W + 10, 80);
        },
        {neon, 2.5, 12, 0.7, 0.45});
    // Lamps under the bridge.
    for (double x = 40; x < W; x += 160) {
        GlowFill(
            *p, [x](cairo_t* c) { Circle(c, x, 86, 5); }, Rgba{1.0, 0.75, 0.4}, 24, 0.9);
        Circle(cr, x, 86, 3.5);
        SetColour(cr, Rgba{1.0, 0.95, 0.85});
        cairo_fill(cr);
    }
    // Monorail.
    cairo_save(cr);
    cairo_rectangle(cr, 0, H - 58, W, 18);
    SetColour(cr, steel);
    cairo_fill(cr);
    // Pylons stand at 120, 600, 1080 and 1560, again evenly spaced across the seam.
    for (double x = 120; x < W; x += 480) {
        // The top meets the underside of the rail at H - 40; the feet go 2 units below the layer,
        // so no edge shows there.
        Polygon(cr, {{x - 16, H - 40}, {x + 16, H - 40}, {x + 26, H + 2}, {x - 26, H + 2}});
    }
    SetColour(cr, steel);
    cairo_fill(cr);
    cairo_restore(cr);
    NeonStroke(
        *p,
        [](cairo_t* c) {
        cairo_move_to(c, -10, H - 58);
        cairo_line_to(c, W + 10, H - 58);
        },
        {Rgba{0.35, 0.9, 1.0}, 2.5, 12, 0.7, 0.45});
    // Light streaks of passing traffic along the rail.
    Rng rng(3);
    for (int i = 0; i < 10; ++i) {
        // A streak can start near W and run over the side, hence Wrapped below. Its y of H - 50
        // lies within the rail.
        const double x = rng.Range(0, W), len = rng.Range(60, 180);
        p->Glow(8, 0.9, [&](cairo_t* g) {
            Wrapped(g, W, [&](cairo_t* c) {
                cairo_rectangle(c, x, H - 50, len, 3);
                SetColour(c, Rgba{1.0, 0.8, 0.5});
                cairo_fill(c);
            });
        });
    }
    return p;
}

// Wraps a drawing function in the callable form the registry stores. The name arrives as a view;
// the literals passed below last for the whole run.
template <typename F>
void Add(Registry& r, std::string_view name, F f) {
    r.push_back({name, [f](CanvasSize c) { return f(c); }});
}

} // namespace

// Names must match the catalog exactly: GenerateArt stops on a duplicate, a missing drawer or an
// unknown name. The order here does not decide the drawing order, since jobs follow the catalog
// and then picture size.
void RegisterBackgrounds(Registry& r) {
    Add(r, "BG_S1_Sky.png", S1Sky);
    Add(r, "BG_S1_MG01.png", S1Mid);
    Add(r, "BG_S1_FG.png", S1Front);
    Add(r, "BG_S2_Sky.png", S2Sky);
    Add(r, "BG_S2_MG02.png", S2Ranges);
    Add(r, "BG_S2_MG01.png", S2City);
    Add(r, "BG_S2_FG.png", S2Front);
    RegisterStage3Backgrounds(r);
}

} // namespace assetgen::art
