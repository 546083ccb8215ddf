// Power-up pick-ups and slot icons, the black hole, and the Q / W key prompts
// of the slot display. These are drawn in their own colours (the power-up
// batches do not tint), each power-up in a hexagon badge of its colour so a
// pick-up never reads as an enemy's circle or square.
#include "art/registry.hpp"
#include "art/keycap.hpp"
#include "art/noise.hpp"
#include "art/paint.hpp"

#include <cmath>
#include <memory>

namespace assetgen::art {
namespace {

constexpr double kS = 256, kM = 128; // sprite space and its centre

const Rgba kSpreadColour{1.0, 0.84, 0.2};
const Rgba kHomingColour{1.0, 0.5, 0.12};
const Rgba kRadialColour{0.42, 0.62, 1.0};
const Rgba kBlackHoleColour{0.7, 0.36, 1.0};
const Rgba kHealColour{0.3, 1.0, 0.48};

// The badge every power-up sits in: a dark hexagon with a neon rim.
void Badge(Picture& p, const Rgba& colour) {
    PathFn hex = [](cairo_t* c) { RegularPolygon(c, kM, kM, 100, 6, M_PI / 6); };
    GlowFill(p, hex, colour, 40, 0.55);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    hex(cr);
    UsePattern(cr, Radial(kM, kM - 30, 10, 120, {{0, colour.Scaled(0.32).WithAlpha(1)}, {1, Rgba{0.03, 0.03, 0.07}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    NeonStroke(p, hex, {colour, 7, 16, 0.9, 0.45});
    NeonStroke(p, [](cairo_t* c) { RegularPolygon(c, kM, kM, 84, 6, M_PI / 6); },
               {colour.WithAlpha(0.55), 2, 4, 0.0, 0.2});
}

// A bright symbol: glow in the badge colour, near-white fill.
void Symbol(Picture& p, const PathFn& path, const Rgba& colour, bool stroke = false, double width = 0) {
    p.Glow(22, 0.9, [&](cairo_t* g) {
        path(g);
        SetColour(g, colour);
        if (stroke) {
            cairo_set_line_width(g, width * 1.6);
            cairo_stroke(g);
        } else {
            cairo_fill(g);
        }
    });
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    path(cr);
    SetColour(cr, colour.Mix(palette::kWhite, 0.75));
    if (stroke) {
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Spread(Picture& p) {
    Badge(p, kSpreadColour);
    // Three arrows fanning out to the right.
    for (int i = -1; i <= 1; ++i) {
        const double a = i * 0.5;
        Symbol(
            p,
            [a](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 74, kM);
            cairo_rotate(c, a);
            Polygon(c, {{0, -7}, {70, -7}, {70, -20}, {104, 0}, {70, 20}, {70, 7}, {0, 7}});
            cairo_restore(c);
            },
            kSpreadColour);
    }
    Symbol(
        p, [](cairo_t* c) { Circle(c, 70, kM, 16); }, kSpreadColour);
}

void Homing(Picture& p) {
    Badge(p, kHomingColour);
    // A reticle with a missile curving into it.
    Symbol(
        p,
        [](cairo_t* c) {
        Circle(c, 158, 110, 34);
        cairo_move_to(c, 158, 62);
        cairo_line_to(c, 158, 84);
        cairo_move_to(c, 158, 136);
        cairo_line_to(c, 158, 158);
        cairo_move_to(c, 110, 110);
        cairo_line_to(c, 132, 110);
        cairo_move_to(c, 184, 110);
        cairo_line_to(c, 206, 110);
        },
        kHomingColour, true, 9);
    Symbol(
        p,
        [](cairo_t* c) {
        cairo_move_to(c, 58, 196);
        cairo_curve_to(c, 70, 150, 96, 126, 132, 118);
        },
        kHomingColour, true, 7);
    Symbol(
        p,
        [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 128, 119);
        cairo_rotate(c, -0.3);
        Polygon(c, {{-26, -8}, {10, -8}, {26, 0}, {10, 8}, {-26, 8}, {-34, 16}, {-34, -16}});
        cairo_restore(c);
        },
        kHomingColour);
}

void RadialBurst(Picture& p) {
    Badge(p, kRadialColour);
    // A ring of rays around a core: the full-circle burst.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double r0 = 34, r1 = (i % 2 == 0) ? 82 : 66;
        Symbol(
            p,
            [=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, kM, kM);
            cairo_rotate(c, a);
            Polygon(c, {{r0, -6}, {r1 - 10, -6}, {r1, 0}, {r1 - 10, 6}, {r0, 6}});
            cairo_restore(c);
            },
            kRadialColour);
    }
    Symbol(
        p, [](cairo_t* c) { Circle(c, kM, kM, 22); }, kRadialColour);
}

void BlackHoleBadge(Picture& p) {
    Badge(p, kBlackHoleColour);
    // A three-armed spiral around a dark eye.
    for (int arm = 0; arm < 3; ++arm) {
        Symbol(
            p,
            [arm](cairo_t* c) {
            const double a0 = arm * 2 * M_PI / 3;
            for (int k = 0; k <= 40; ++k) {
                const double t = k / 40.0;
                const double a = a0 + t * 3.2;
                const double r = 26 + t * 52;
                const double x = kM + std::cos(a) * r, y = kM + std::sin(a) * r;
                if (k == 0) cairo_move_to(c, x, y);
                else cairo_line_to(c, x, y);
            }
            },
            kBlackHoleColour, true, 10);
    }
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    Circle(cr, kM, kM, 24);
    SetColour(cr, palette::kBlack);
    cairo_fill_preserve(cr);
    SetColour(cr, kBlackHoleColour.Mix(palette::kWhite, 0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Heal(Picture& p) {
    Badge(p, kHealColour);
    Symbol(
        p,
        [](cairo_t* c) {
        RoundedRect(c, kM - 20, kM - 66, 40, 132, 8);
        RoundedRect(c, kM - 66, kM - 20, 132, 40, 8);
        },
        kHealColour);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    RoundedRect(cr, kM - 20, kM - 66, 40, 132, 8);
    RoundedRect(cr, kM - 66, kM - 20, 132, 40, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    UsePattern(cr,
               Linear(0, kM - 66, 0, kM + 66, {{0, palette::kWhite.WithAlpha(0.0)}, {1, kHealColour.WithAlpha(0.35)}}));
    cairo_paint(cr);
    cairo_restore(cr);
}

void BlackHole(Picture& p) {
    // The hole itself: it grows to over a metre of screen, so it is soft by
    // design. A black heart, a hot violet accretion ring, swirling dust.
    cairo_t* cr = p.Cr();
    p.Glow(60, 1.0, [](cairo_t* c) {
        Circle(c, kM, kM, 78);
        SetColour(c, kBlackHoleColour.Scaled(0.8));
        cairo_fill(c);
    });
    Rng rng(404);
    // Dust arms, drawn as many short arcs spiralling inward.
    p.Glow(6, 0.9, [&](cairo_t* c) {
        Rng dust(99);
        for (int i = 0; i < 240; ++i) {
            const double r = dust.Range(44, 112);
            const double a = dust.Range(0, 2 * M_PI);
            const double len = dust.Range(0.2, 0.6) * (60 / r);
            cairo_new_sub_path(c);
            cairo_arc(c, kM, kM, r, a, a + len);
            const double heat = 1 - (r - 44) / 68;
            SetColour(c, kBlackHoleColour.Mix(palette::kWhite, heat * 0.6).WithAlpha(0.25 + 0.6 * heat));
            cairo_set_line_width(c, dust.Range(1.5, 4));
            cairo_stroke(c);
        }
    });
    cairo_save(cr);
    Circle(cr, kM, kM, 64);
    UsePattern(cr, Radial(kM, kM, 38, 64,
                          {{0, palette::kWhite},
                           {0.25, kBlackHoleColour.Mix(palette::kWhite, 0.5)},
                           {1, kBlackHoleColour.WithAlpha(0)}}));
    cairo_fill(cr);
    Circle(cr, kM, kM, 40);
    UsePattern(cr, Radial(kM, kM, 0, 40, {{0, palette::kBlack}, {0.85, palette::kBlack}, {1, Rgba{0.1, 0.02, 0.18}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // The photon ring: a thin hot circle right at the edge of the dark.
    NeonStroke(p, [](cairo_t* c) { Circle(c, kM, kM, 42); },
               {kBlackHoleColour.Mix(palette::kWhite, 0.5), 3, 10, 1.0, 0.7});
    (void)rng;
}

std::unique_ptr<Picture> Square(CanvasSize canvas) { return std::make_unique<Picture>(canvas, kS, kS); }

template <typename F>
Drawer Make(F f) {
    return [f](CanvasSize canvas) {
        auto p = Square(canvas);
        f(*p);
        return p;
    };
}

void Prompt(Picture& p, std::string_view key) { KeyCap(p, kM, kM, 168, 168, key, {palette::kWhite, 0.5, 0.6}); }

} // namespace

void RegisterPowerups(Registry& r) {
    r.push_back({"powerup_radial.png", Make(RadialBurst)});
    r.push_back({"Powerup_Homing.png", Make(Homing)});
    r.push_back({"Powerup_Blackhole.png", Make(BlackHoleBadge)});
    r.push_back({"Blackhole_Sprite.png", Make(BlackHole)});
    r.push_back({"Powerup_Spread.png", Make(Spread)});
    r.push_back({"Powerup_Heal.png", Make(Heal)});
    r.push_back({"Prompt_Q.png", Make([](Picture& p) { Prompt(p, "Q"); })});
    r.push_back({"Prompt_W.png", Make([](Picture& p) { Prompt(p, "W"); })});
}

} // namespace assetgen::art
