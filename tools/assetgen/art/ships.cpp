// The player's ship in both polarities, the six enemy ships, the bullet, the
// homing missile, the shield ring and the wrecked ship of the last cutscene.
// Circle-polarity ships are built from discs and curves, square-polarity ships
// from straight edges and corners, so the polarity reads without colour.
// Everything here is tinted by the batch that draws it: greys and whites only.
#include "art/registry.hpp"
#include "art/noise.hpp"
#include "art/sprite_kit.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace assetgen::art {
namespace {

using namespace sprite;
constexpr double kC = 64; // centre line of the 128-unit sprite space

// ---- player, circle polarity: a rounded teardrop with crescent wings -------

void DrawPlayerCircle(Picture& p, double soot) {
    const double lit = 1.0 - soot;
    PathFn wing = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 86, 56);
        cairo_curve_to(c, 74, 36, 56, 20, 34, 13);
        cairo_curve_to(c, 26, 11, 22, 18, 28, 23);
        cairo_curve_to(c, 40, 32, 48, 44, 52, 54);
        cairo_close_path(c);
    };
    PathFn wings = BothSides(wing, kC);
    Plate(p, wings, 0.62 * lit, 0.34 * lit, 1.8, 0.3 * lit);
    Seam(p,
         BothSides(
             [](cairo_t* c) {
        cairo_move_to(c, 72, 46);
        cairo_curve_to(c, 62, 34, 50, 26, 36, 19);
             },
             kC),
         0.95 * lit, 1.1);

    PathFn hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 119, 64);
        cairo_curve_to(c, 106, 50, 78, 45, 54, 47);
        cairo_curve_to(c, 36, 48, 24, 54, 24, 64);
        cairo_curve_to(c, 24, 74, 36, 80, 54, 81);
        cairo_curve_to(c, 78, 83, 106, 78, 119, 64);
        cairo_close_path(c);
    };
    Plate(p, hull, 0.8 * lit, 0.42 * lit, 2.0, 0.35 * lit, 46, 82);
    Seam(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 40, 58);
        cairo_curve_to(c, 60, 54, 92, 55, 110, 62);
        },
        1.0 * lit, 1.0);
    // Engine pod and its ring.
    PathFn pod = [](cairo_t* c) { Circle(c, 30, 64, 11); };
    Plate(p, pod, 0.55 * lit, 0.3 * lit, 1.8, 0, 53, 75);
    Seam(
        p, [](cairo_t* c) { Circle(c, 30, 64, 6); }, 1.0, 1.6);
    Lamp(p, 30, 64, 3.2, 0.8 * lit);
    // Canopy.
    Lamp(p, 84, 64, 7.5, 0.6 * lit);
    Seam(
        p, [](cairo_t* c) { Circle(c, 84, 64, 10.5); }, 0.9 * lit, 1.2);
}

// ---- player, square polarity: a chevron hull with cut delta wings ---------

void DrawPlayerSquare(Picture& p, double soot) {
    const double lit = 1.0 - soot;
    PathFn wing = [](cairo_t* c) { Polygon(c, {{88, 56}, {46, 12}, {28, 12}, {38, 30}, {50, 54}}); };
    Plate(p, BothSides(wing, kC), 0.62 * lit, 0.34 * lit, 1.8, 0.3 * lit);
    Seam(p,
         BothSides(
             [](cairo_t* c) {
        cairo_move_to(c, 74, 44);
        cairo_line_to(c, 42, 16);
             },
             kC),
         0.95 * lit, 1.1);
    // Square nozzles behind the hull.
    PathFn nozzles = BothSides([](cairo_t* c) { Polygon(c, {{12, 51}, {28, 51}, {28, 60}, {12, 60}}); }, kC);
    Plate(p, nozzles, 0.5 * lit, 0.3 * lit, 1.6, 0.2);
    PathFn hull = [](cairo_t* c) {
        Polygon(c, {{121, 64}, {96, 51}, {60, 46}, {34, 50}, {24, 58}, {24, 70}, {34, 78}, {60, 82}, {96, 77}});
    };
    Plate(p, hull, 0.8 * lit, 0.42 * lit, 2.0, 0.35 * lit, 46, 82);
    Seam(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 36, 58);
        cairo_line_to(c, 60, 55);
        cairo_line_to(c, 104, 60);
        },
        1.0 * lit, 1.0);
    Seam(
        p,
        [](cairo_t* c) {
        Polygon(c, {{40, 60}, {52, 60}, {52, 68}, {40, 68}});
        },
        1.0, 1.4);
    DiamondLamp(p, 46, 64, 3, 3, 0.8 * lit);
    DiamondLamp(p, 86, 64, 11, 6.5, 0.6 * lit);
}

// ---- enemies (they face -x) ------------------------------------------------

void EnemyCircleStraight(Picture& p) {
    // Stabiliser arcs above and below the orb.
    PathFn fins = BothSides(
        [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 70, 64, 50, -2.35, -0.55);
        cairo_arc_negative(c, 70, 64, 40, -0.62, -2.25);
        cairo_close_path(c);
        },
        kC);
    Plate(p, fins, 0.5, 0.28, 1.6, 0.3);
    PathFn barrel = [](cairo_t* c) { RoundedRect(c, 8, 58, 44, 12, 6); };
    Plate(p, barrel, 0.7, 0.4, 1.6, 0.25, 58, 70);
    Seam(
        p, [](cairo_t* c) { Circle(c, 16, 64, 3.5); }, 1.0, 1.4);
    PathFn orb = [](cairo_t* c) { Circle(c, 70, 64, 30); };
    Plate(p, orb, 0.62, 0.26, 2.2, 0.4, 34, 94);
    Seam(
        p, [](cairo_t* c) { Circle(c, 70, 64, 21); }, 0.85, 1.2);
    Seam(
        p,
        [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 70, 64, 25, 1.0, 2.2);
        },
        1.0, 1.4);
    Lamp(p, 60, 64, 8.5);
}

void EnemyCircleSpread(Picture& p) {
    // A crescent whose horns reach forward, with a fan of three round guns.
    PathFn crescent = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 74, 64, 48, -2.16, 2.16);
        cairo_arc_negative(c, 50, 64, 40, 1.638, -1.638);
        cairo_close_path(c);
    };
    Plate(p, crescent, 0.55, 0.25, 2.0, 0.35);
    for (int i = -1; i <= 1; ++i) {
        const double a = M_PI + i * 0.42;
        const double x0 = 74 + std::cos(a) * 14, y0 = 64 + std::sin(a) * 14;
        const double x1 = 74 + std::cos(a) * 44, y1 = 64 + std::sin(a) * 44;
        PathFn gun = [=](cairo_t* c) {
            cairo_move_to(c, x0, y0);
            cairo_line_to(c, x1, y1);
        };
        Seam(p, gun, 1.0, 9.5);
        Seam(p, gun, 0.45, 6.0);
        Lamp(p, x1, y1, 3.0, 0.7);
    }
    PathFn core = [](cairo_t* c) { Circle(c, 76, 64, 17); };
    Plate(p, core, 0.7, 0.35, 2.0, 0.3, 47, 81);
    Lamp(p, 72, 64, 7.5);
}

void EnemyCircleRadial(Picture& p) {
    // A wheel: a ring of round emitters around a core.
    const double cx = 64;
    Plate(
        p,
        [&](cairo_t* c) {
        Circle(c, cx, kC, 44);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        Circle(c, cx, kC, 33);
        },
        0.5, 0.25, 2.0, 0.35, 20, 108);
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + M_PI / 8;
        Seam(
            p,
            [&](cairo_t* c) {
            cairo_move_to(c, cx + std::cos(a) * 16, kC + std::sin(a) * 16);
            cairo_line_to(c, cx + std::cos(a) * 35, kC + std::sin(a) * 35);
            },
            0.8, 2.2);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double x = cx + std::cos(a) * 46, y = kC + std::sin(a) * 46;
        Plate(
            p, [&](cairo_t* c) { Circle(c, x, y, 9); }, 0.75, 0.4, 1.6, 0.2, y - 9, y + 9);
        Lamp(p, x, y, 3.2, 0.7);
    }
    Plate(
        p, [&](cairo_t* c) { Circle(c, cx, kC, 19); }, 0.7, 0.32, 2.0, 0.3, 45, 83);
    Lamp(p, cx, kC, 8);
}

void EnemySquareStraight(Picture& p) {
    // An arrowhead with one long gun and swept, cut fins.
    PathFn fins = BothSides([](cairo_t* c) { Polygon(c, {{70, 44}, {108, 10}, {120, 10}, {104, 48}}); }, kC);
    Plate(p, fins, 0.5, 0.26, 1.6, 0.3);
    PathFn gun = [](cairo_t* c) { Polygon(c, {{6, 60}, {46, 60}, {46, 68}, {6, 68}}); };
    Plate(p, gun, 0.72, 0.4, 1.6, 0.25, 60, 68);
    PathFn body = [](cairo_t* c) { Polygon(c, {{22, 64}, {60, 38}, {112, 32}, {96, 64}, {112, 96}, {60, 90}}); };
    Plate(p, body, 0.62, 0.26, 2.2, 0.4, 32, 96);
    Seam(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 40, 64);
        cairo_line_to(c, 64, 48);
        cairo_line_to(c, 100, 44);
        cairo_move_to(c, 64, 80);
        cairo_line_to(c, 100, 84);
        },
        0.95, 1.2);
    DiamondLamp(p, 62, 64, 11, 8);
}

void EnemySquareSpread(Picture& p) {
    // A wide trident: a trapezoid back with three straight guns fanned forward.
    PathFn wings = BothSides([](cairo_t* c) { Polygon(c, {{56, 52}, {72, 10}, {96, 6}, {90, 50}}); }, kC);
    Plate(p, wings, 0.5, 0.26, 1.8, 0.3);
    for (int i = -1; i <= 1; ++i) {
        const double a = M_PI + i * 0.42;
        PathFn gun = [=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 78, 64);
            cairo_rotate(c, a);
            Polygon(c, {{14, -5}, {50, -5}, {50, 5}, {14, 5}});
            cairo_restore(c);
        };
        Plate(p, gun, 0.75, 0.42, 1.5, 0.2);
        DiamondLamp(p, 78 + std::cos(a) * 50, 64 + std::sin(a) * 50, 3.5, 3.5, 0.7);
    }
    PathFn body = [](cairo_t* c) { Polygon(c, {{56, 42}, {112, 30}, {122, 64}, {112, 98}, {56, 86}, {48, 64}}); };
    Plate(p, body, 0.64, 0.28, 2.2, 0.4, 30, 98);
    Seam(
        p,
        [](cairo_t* c) {
        Polygon(c, {{66, 52}, {104, 44}, {110, 64}, {104, 84}, {66, 76}});
        },
        0.9, 1.2);
    DiamondLamp(p, 80, 64, 10, 10);
}

void EnemySquareRadial(Picture& p) {
    // A diamond fortress: square frame on its corner, square emitters around.
    const double cx = 64;
    Plate(
        p,
        [&](cairo_t* c) {
        RegularPolygon(c, cx, kC, 50, 4, 0);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        RegularPolygon(c, cx, kC, 36, 4, 0);
        },
        0.52, 0.26, 2.0, 0.35, 14, 114);
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + M_PI / 4;
        Seam(
            p,
            [&](cairo_t* c) {
            cairo_move_to(c, cx + std::cos(a) * 14, kC + std::sin(a) * 14);
            cairo_line_to(c, cx + std::cos(a) * 30, kC + std::sin(a) * 30);
            },
            0.8, 3.0);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double r = (i % 2 == 0) ? 50 : 31;
        const double x = cx + std::cos(a) * r, y = kC + std::sin(a) * r;
        const double s = (i % 2 == 0) ? 8 : 6.5;
        Plate(
            p, [&](cairo_t* c) { RegularPolygon(c, x, y, s, 4, M_PI / 4); }, 0.78, 0.42, 1.5, 0.2, y - s, y + s);
        DiamondLamp(p, x, y, 2.6, 2.6, 0.7);
    }
    Plate(
        p, [&](cairo_t* c) { RegularPolygon(c, cx, kC, 18, 4, M_PI / 4); }, 0.7, 0.32, 2.0, 0.3, 46, 82);
    DiamondLamp(p, cx, kC, 8, 8);
}

// ---- bullets ---------------------------------------------------------------

// Bullets carry their polarity in their shape as well as their tint: a round
// bolt for circles, a square one for squares. A dark rim around the bright
// body keeps either apart from any sky, light or dark, in colour or grey.
void DrawBolt(Picture& p, const PathFn& rim, const PathFn& body, const PathFn& core) {
    p.Glow(8, 0.5, [&](cairo_t* c) {
        rim(c);
        SetColour(c, Grey(0.7));
        cairo_fill(c);
    });
    cairo_t* cr = p.Cr();
    rim(cr);
    SetColour(cr, Grey(0.06));
    cairo_fill(cr);
    body(cr);
    SetColour(cr, Grey(0.82));
    cairo_fill(cr);
    core(cr); // the part the game burns white
    SetColour(cr, Grey(1));
    cairo_fill(cr);
}

void DrawProjectile(Picture& p) {
    DrawBolt(
        p, [](cairo_t* c) { Circle(c, 64, 64, 40); }, [](cairo_t* c) { Circle(c, 64, 64, 27); },
        [](cairo_t* c) { Circle(c, 64, 64, 20); });
}

void DrawProjectileSquare(Picture& p) {
    DrawBolt(
        p, [](cairo_t* c) { RoundedRect(c, 64 - 40, 64 - 40, 80, 80, 6); },
        [](cairo_t* c) { RoundedRect(c, 64 - 27, 64 - 27, 54, 54, 4); },
        [](cairo_t* c) { RoundedRect(c, 64 - 20, 64 - 20, 40, 40, 2); });
}

void DrawMissile(Picture& p) {
    // A slim missile along +x with swept tail fins and an engine flare.
    p.Glow(16, 0.9, [](cairo_t* c) {
        Circle(c, 20, 64, 10);
        SetColour(c, Grey(1));
        cairo_fill(c);
    });
    PathFn fins = BothSides([](cairo_t* c) { Polygon(c, {{36, 58}, {24, 38}, {32, 38}, {58, 58}}); }, kC);
    Plate(p, fins, 0.6, 0.35, 1.6, 0.2);
    PathFn body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 26, 57);
        cairo_line_to(c, 90, 57);
        cairo_curve_to(c, 104, 57, 114, 60, 120, 64);
        cairo_curve_to(c, 114, 68, 104, 71, 90, 71);
        cairo_line_to(c, 26, 71);
        cairo_close_path(c);
    };
    Plate(p, body, 0.9, 0.5, 1.8, 0.35, 57, 71);
    Seam(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 88, 57);
        cairo_line_to(c, 88, 71);
        cairo_move_to(c, 50, 57);
        cairo_line_to(c, 50, 71);
        },
        0.3, 1.4);
    Lamp(p, 22, 64, 6, 1.0);
}

// ---- shield ----------------------------------------------------------------

void DrawShield(Picture& p, bool broken) {
    // A bright rim with a faint hexagon lattice that fades toward the ship.
    // Pale, near white: the player batch blends it with the polarity colour.
    const double cx = 64, r = 56;
    Rng rng(broken ? 77 : 12);
    auto arcSet = [&](cairo_t* c, double radius) {
        if (!broken) {
            Circle(c, cx, kC, radius);
            return;
        }
        // Torn: arcs with gaps.
        double a = 0.3;
        Rng gaps(5);
        while (a < 2 * M_PI + 0.3 - 0.2) {
            const double len = gaps.Range(0.35, 1.1);
            cairo_new_sub_path(c);
            cairo_arc(c, cx, kC, radius, a, std::min(a + len, 2 * M_PI + 0.3));
            a += len + gaps.Range(0.12, 0.4);
        }
    };
    cairo_t* cr = p.Cr();
    // Inner sheen: transparent centre, bright toward the rim.
    cairo_save(cr);
    Circle(cr, cx, kC, r);
    UsePattern(
        cr, Radial(cx, kC, 0, r, {{0, Grey(1, 0)}, {0.55, Grey(1, 0.03)}, {0.88, Grey(1, 0.16)}, {1, Grey(1, 0.32)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // Hexagon lattice, clipped to the bubble, fading inward.
    cairo_save(cr);
    Circle(cr, cx, kC, r - 1);
    cairo_clip(cr);
    const double hex = 9;
    for (int row = -8; row <= 8; ++row) {
        for (int col = -8; col <= 8; ++col) {
            const double x = cx + col * hex * 1.5;
            const double y = kC + row * hex * std::sqrt(3.0) + (col % 2 ? hex * std::sqrt(3.0) / 2 : 0);
            const double d = std::hypot(x - cx, y - kC) / r;
            if (d > 1.05) continue;
            if (broken && rng.Chance(0.35)) continue;
            const double alpha = std::pow(std::clamp(d, 0.0, 1.0), 3.0) * 0.45;
            RegularPolygon(cr, x, y, hex * 0.92, 6, 0);
            SetColour(cr, Grey(1, alpha));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // The rim.
    NeonStroke(p, [&](cairo_t* c) { arcSet(c, r); }, {Grey(0.92), 2.6, 6, 0.8, 0.8});
    NeonStroke(p, [&](cairo_t* c) { arcSet(c, r - 6); }, {Grey(0.7, 0.6), 1.0, 3, 0.3, 0.5});
    if (broken) {
        // Loose sparks where the ring tore.
        for (int i = 0; i < 14; ++i) {
            const double a = rng.Range(0, 2 * M_PI), d = r + rng.Range(-6, 6);
            Lamp(p, cx + std::cos(a) * d, kC + std::sin(a) * d, rng.Range(0.8, 1.8), 0.6);
        }
    }
}

// ---- wrecks: the player's ship after the fall -----------------------------

void Scorch(Picture& p, uint64_t seed) {
    // Soot patches, cracks and a few hot embers over whatever is drawn.
    cairo_t* cr = p.Cr();
    Rng rng(seed);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.Range(30, 110), y = rng.Range(30, 98), rr = rng.Range(6, 14);
        Circle(cr, x, y, rr);
        UsePattern(cr, Radial(x, y, 0, rr, {{0, Grey(0.05, 0.75)}, {1, Grey(0.05, 0)}}));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        const double x = rng.Range(40, 104), y = rng.Range(50, 78);
        const double a = rng.Range(0, M_PI), len = rng.Range(5, 11);
        Seam(
            p,
            [&](cairo_t* c) {
            cairo_move_to(c, x, y);
            cairo_line_to(c, x + std::cos(a) * len * 0.5, y + std::sin(a) * len * 0.5 + 1.5);
            cairo_line_to(c, x + std::cos(a) * len, y + std::sin(a) * len);
            },
            0.1, 1.3);
    }
    for (int i = 0; i < 6; ++i) Lamp(p, rng.Range(36, 104), rng.Range(48, 80), rng.Range(1.0, 2.0), 0.8);
}

// The wrecks keep the flying ship's outline with a wing torn off: the torn
// part is cut away with a jagged edge.
void TearWing(Picture& p) {
    cairo_t* cr = p.Cr();
    // A break across the upper wing, square to its sweep.
    const std::vector<std::pair<double, double>> edge = {{30, 46}, {38, 38}, {42, 40}, {47, 33},
                                                         {52, 34}, {58, 25}, {68, 18}};
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    std::vector<std::pair<double, double>> cut = edge;
    cut.push_back({68, 0});
    cut.push_back({0, 0});
    cut.push_back({0, 46});
    PolygonV(cr, cut);
    cairo_fill(cr);
    cairo_restore(cr);
    // The torn edge glows where the metal is still hot.
    cairo_save(cr);
    cairo_push_group(cr);
    for (size_t i = 0; i < edge.size(); ++i) {
        if (i == 0) cairo_move_to(cr, edge[i].first, edge[i].second + 1);
        else cairo_line_to(cr, edge[i].first, edge[i].second + 1);
    }
    SetColour(cr, Grey(1));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::unique_ptr<Picture> Sprite(CanvasSize canvas) { return std::make_unique<Picture>(canvas, 128, 128); }

template <typename F>
Drawer SpriteDrawer(F f) {
    return [f](CanvasSize canvas) {
        auto p = Sprite(canvas);
        f(*p);
        return p;
    };
}

} // namespace

void RegisterShips(Registry& r) {
    r.push_back({"Player_Sprite_Circle.png", SpriteDrawer([](Picture& p) { DrawPlayerCircle(p, 0); })});
    r.push_back({"Player_Sprite_Square.png", SpriteDrawer([](Picture& p) { DrawPlayerSquare(p, 0); })});
    r.push_back({"Enemy_Circle_Straight.png", SpriteDrawer(EnemyCircleStraight)});
    r.push_back({"Enemy_Circle_Spread.png", SpriteDrawer(EnemyCircleSpread)});
    r.push_back({"Enemy_Circle_Radial.png", SpriteDrawer(EnemyCircleRadial)});
    r.push_back({"Enemy_Square_Straight.png", SpriteDrawer(EnemySquareStraight)});
    r.push_back({"Enemy_Square_Spread.png", SpriteDrawer(EnemySquareSpread)});
    r.push_back({"Enemy_Square_Radial.png", SpriteDrawer(EnemySquareRadial)});
    r.push_back({"Projectile.png", SpriteDrawer(DrawProjectile)});
    r.push_back({"Projectile_Square.png", SpriteDrawer(DrawProjectileSquare)});
    r.push_back({"Projectile_Homing.png", SpriteDrawer(DrawMissile)});
    r.push_back({"Shield_Sprite.png", SpriteDrawer([](Picture& p) { DrawShield(p, false); })});
    r.push_back({"Shiled_Sprite_Rekt.png", SpriteDrawer([](Picture& p) { DrawShield(p, true); })});
    r.push_back({"Player_Sprite_Circle_Rekt.png", SpriteDrawer([](Picture& p) {
                     DrawPlayerCircle(p, 0.3);
                     TearWing(p);
                     Scorch(p, 31);
                 })});
    r.push_back({"Player_Sprite_Square_Rekt.png", SpriteDrawer([](Picture& p) {
                     DrawPlayerSquare(p, 0.3);
                     TearWing(p);
                     Scorch(p, 47);
                 })});
}

} // namespace assetgen::art
