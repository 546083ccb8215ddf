// The how-to-play page (3.6 x 2.1 on screen), the lose page (3.8 x 2.0; the
// Retry and Main menu buttons are drawn over its lower third) and the "to be
// continued" line of the last cutscene (1.2 x 0.2).
#include "art/registry.hpp"
#include "art/keycap.hpp"
#include "art/noise.hpp"
#include "art/page_kit.hpp"
#include "art/ui_kit.hpp"

#include "game/gameplay/difficulty.hpp"
#include "game/gameplay/score.hpp"

#include <cmath>
#include <memory>
#include <cstdio>
#include <string>

namespace assetgen::art {
namespace {

using palette::kCircle;
using palette::kSquare;

// ---- how to play -------------------------------------------------------------
// Composed in screen pixels; the quad is a little larger than the screen, so
// everything keeps inside the middle 1920 x 1080.
constexpr double HW = 1944, HH = 1134;

// `y` is the middle of the row and matches the y given to the key beside it: the title's baseline
// sits just above and the detail below. The text starts at x = 400 in each row, clear of the keys
// drawn around x = 230.
void ControlRow(Picture& p, double y, std::string_view action, std::string_view detail) {
    cairo_t* cr = p.Cr();
    Text(cr, {Font::Bold, 30, 3}, action, 400, y - 4, Align::Left, palette::kText);
    Text(cr, {Font::Regular, 22}, detail, 400, y + 30, Align::Left, palette::kTextDim);
}

// The controls panel. Without key labels the caps of the rebindable actions
// are drawn empty: the game writes the keys in force on them at run time.
void Controls(Picture& p, bool keyLabels = true) {
    // The heading's x is the middle of the panel: 90 + 850 / 2 = 515. Moving or resizing the panel
    // means changing both.
    GlassPanel(p, 90, 180, 850, 700, {22, 2.5, 12, 0.6, 0.8, true, true});
    page::Heading(p, "CONTROLS", 515, 250, 30, palette::kBlue);
    const KeyCapStyle key{Rgba{0.7, 0.85, 1.0}, 0.45, 0.56};
    // Every cap the player can rebind takes its text through this helper, so one flag empties them
    // all. The views point at string literals, which outlive the drawing.
    auto label = [keyLabels](std::string_view text) { return keyLabels ? text : std::string_view(); };
    // Arrow cluster.
    const double kx = 230, ks = 62;
    if (keyLabels) {
        // y grows downward in cairo, so -pi/2 points up and pi/2 points down. The keys are 70
        // apart: a cap of 62 and a gap of 8.
        ArrowKeyCap(p, kx, 318, ks, -M_PI / 2, key);
        ArrowKeyCap(p, kx - ks - 8, 318 + ks + 8, ks, M_PI, key);
        ArrowKeyCap(p, kx, 318 + ks + 8, ks, M_PI / 2, key);
        ArrowKeyCap(p, kx + ks + 8, 318 + ks + 8, ks, 0, key);
    } else {
        // The empty caps repeat the positions and sizes of the arrow caps above, so that both
        // versions of the page line up. Change the two branches together.
        KeyCap(p, kx, 318, ks, ks, "", key);
        KeyCap(p, kx - ks - 8, 318 + ks + 8, ks, ks, "", key);
        KeyCap(p, kx, 318 + ks + 8, ks, ks, "", key);
        KeyCap(p, kx + ks + 8, 318 + ks + 8, ks, ks, "", key);
    }
    // 352 lies about halfway between the two rows of the cluster, at 318 and 388. Without labels
    // the detail does not mention arrow keys, since other keys may be bound.
    ControlRow(p, 352, "FLY", keyLabels ? "Arrow keys steer the ship" : "Steer the ship");
    const KeyCapStyle polarityKey{Rgba{0.75, 0.6, 1.0}, 0.6, 0.56};
    KeyCap(p, kx, 490, ks, ks, label("E"), polarityKey);
    ControlRow(p, 490, "SWITCH POLARITY", "Circle or square, twice a second at most");
    KeyCap(p, kx, 580, 220, ks, label("SPACE"), {key.accent, key.glow, 0.42});
    ControlRow(p, 580, "FIRE", "Hold it down to keep shooting");
    KeyCap(p, kx, 670, ks, ks, label("Q"), {Rgba{0.42, 0.62, 1.0}, 0.6, 0.56});
    ControlRow(p, 670, "RADIAL BURST", "Once you have picked one up");
    KeyCap(p, kx, 760, ks, ks, label("W"), {Rgba{0.7, 0.36, 1.0}, 0.6, 0.56});
    ControlRow(p, 760, "BLACK HOLE", "Once you have picked one up");
    // Escape always pauses and F always toggles fullscreen, whatever the bindings.
    KeyCap(p, kx - 40, 835, 92, 52, "ESC", {key.accent, key.glow, 0.44});
    // These two caps skip `label` on purpose and show their text on the keyless page too.
    KeyCap(p, kx + 54, 835, 52, 52, "F", {key.accent, key.glow, 0.56});
    cairo_t* cr = p.Cr();
    Text(cr, {Font::Bold, 24, 2}, "PAUSE", 400, 843, Align::Left, palette::kText);
    Text(cr, {Font::Bold, 24, 2}, "FULLSCREEN", 560, 843, Align::Left, palette::kText);
    Text(cr, {Font::Regular, 20}, "ESC", 400 + 100, 843, Align::Left, palette::kTextDim.WithAlpha(0));
}

// One polarity example: the ship, incoming bullets and what happens. The
// bullets take the shape they have in play (round for circle, square for
// square), so the page reads without its colours too.
void PolarityExample(Picture& p, double y, const char* bulletSprite, const Rgba& bullet, bool absorbed) {
    // The ship's centre; the bullets and the hit spark are placed relative to it. `y` is the
    // middle of the whole example.
    const double sx = 1150;
    page::Sprite(p, "Player_Sprite_Circle.png", sx, y, 130, kCircle);
    // The shield is drawn after the ship and larger than it, 170 against 130, so that it shows
    // around the hull.
    if (absorbed) page::Sprite(p, "Shield_Sprite.png", sx, y, 170, kCircle);
    // The bullets stand at x = 1290, 1352 and 1414, each 14 lower than the one before, so they
    // form a slanting line. They are turned by half a circle because they fly left, toward the
    // ship.
    for (int i = 0; i < 3; ++i) page::Sprite(p, bulletSprite, sx + 140 + i * 62, y + (i - 1) * 14, 56, bullet, M_PI);
    cairo_t* cr = p.Cr();
    const double tx = 1480;
    if (absorbed) {
        // A tick drawn as one open line: down to the corner, then up the longer arm.
        NeonStroke(
            p,
            [&](cairo_t* c) {
            cairo_move_to(c, tx - 28, y - 30);
            cairo_line_to(c, tx - 12, y - 14);
            cairo_line_to(c, tx + 16, y - 46);
            },
            {palette::kGreen, 6, 10, 0.8, 0.5});
        // The explanation is broken into two lines by hand at fixed baselines, y + 30 and y + 58.
        // The other branch uses the same places, so the two examples match.
        Text(cr, {Font::Bold, 30, 3}, "ABSORBED", tx + 40, y - 18, Align::Left, palette::kText);
        Text(cr, {Font::Regular, 21}, "Same polarity: your shield", tx - 30, y + 30, Align::Left, palette::kTextDim);
        Text(cr, {Font::Regular, 21}, "soaks it up", tx - 30, y + 58, Align::Left, palette::kTextDim);
    } else {
        // A hit spark on the hull.
        GlowFill(
            p, [&](cairo_t* c) { RegularPolygon(c, sx + 48, y, 22, 8, 0.2); }, palette::kRed, 30, 1.0);
        // The second move_to starts a new sub-path, so the cross is two separate strokes with no
        // line joining their ends.
        NeonStroke(
            p,
            [&](cairo_t* c) {
            cairo_move_to(c, tx - 26, y - 46);
            cairo_line_to(c, tx + 14, y - 6);
            cairo_move_to(c, tx + 14, y - 46);
            cairo_line_to(c, tx - 26, y - 6);
            },
            {palette::kRed, 6, 10, 0.8, 0.5});
        Text(cr, {Font::Bold, 30, 3}, "DAMAGE", tx + 40, y - 18, Align::Left, palette::kText);
        Text(cr, {Font::Regular, 21}, "Other polarity: it goes", tx - 30, y + 30, Align::Left, palette::kTextDim);
        Text(cr, {Font::Regular, 21}, "straight through to the hull", tx - 30, y + 58, Align::Left, palette::kTextDim);
    }
}

void Polarity(Picture& p) {
    // This panel mirrors the one in Controls: it ends at 1004 + 850 = 1854, leaving 90 to the
    // right edge of 1944, the same as on the left. Its middle is 1004 + 425 = 1429, which is used
    // for the heading and the centred rule.
    GlassPanel(p, 1004, 180, 850, 700, {22, 2.5, 12, 0.6, 0.8, true, true});
    page::Heading(p, "POLARITY", 1429, 250, 30, Rgba{0.75, 0.5, 1.0});
    cairo_t* cr = p.Cr();
    // The two polarities side by side: shape and colour say the same thing.
    page::Sprite(p, "Player_Sprite_Circle.png", 1150, 360, 110, kCircle);
    Text(cr, {Font::Bold, 28, 3}, "CIRCLE", 1220, 352, Align::Left, kCircle);
    Text(cr, {Font::Regular, 20}, "round ships, cyan", 1220, 382, Align::Left, palette::kTextDim);
    page::Sprite(p, "Player_Sprite_Square.png", 1500, 360, 110, kSquare);
    // A fifth of white lifts the pure magenta from (1, 0, 0.6) to (1, 0.2, 0.68), which makes the
    // lettering lighter than the sprite's tint.
    Text(cr, {Font::Bold, 28, 3}, "SQUARE", 1570, 352, Align::Left, kSquare.Mix(palette::kWhite, 0.2));
    Text(cr, {Font::Regular, 20}, "angular ships, magenta", 1570, 382, Align::Left, palette::kTextDim);
    // PolarityExample always draws the circle ship, so round bullets have to be the absorbed case
    // and square ones the damaging case. The last argument must agree with the bullet that is
    // passed.
    PolarityExample(p, 520, "Projectile.png", kCircle, true);
    PolarityExample(p, 700, "Projectile_Square.png", kSquare, false);
    TextStyle rule{Font::Bold, 24, 1};
    Text(cr, rule, "Press E to take the colour of the fire you can't dodge.", 1429, 840, Align::Centre,
         Rgba{0.85, 0.9, 1.0});
}

void PowerupStrip(Picture& p) {
    struct Item {
        const char* file;
        const char* name;
        const char* what;
    };
    const Item items[] = {
        {"Powerup_Spread.png", "SPREAD", "a wider fan of shots"},
        {"Powerup_Homing.png", "HOMING", "one more seeking missile"},
        {"powerup_radial.png", "RADIAL", "a full-circle burst on Q"},
        {"Powerup_Blackhole.png", "BLACK HOLE", "pulls and crushes, on W"},
        {"Powerup_Heal.png", "REPAIR", "mends half your hull"},
    };
    cairo_t* cr = p.Cr();
    Text(cr, {Font::Bold, 20, 6}, "POWER-UPS FROM FALLEN ENEMIES", HW / 2, 930, Align::Centre, palette::kTextDim);
    // Five columns are centred on the page: HW / 2 is 972, so they stand at 272, 622, 972, 1322
    // and 1672. The factor 2 and the loop's limit of 5 both depend on the number of items.
    const double step = 350, x0 = HW / 2 - 2 * step;
    for (int i = 0; i < 5; ++i) {
        const double x = x0 + i * step;
        // The icon's centre is 100 to the left of the column and the text starts 48 to the left.
        // An icon 84 wide ends at -58, which leaves a gap of 10.
        page::Sprite(p, items[i].file, x - 100, 995, 84, palette::kWhite);
        Text(cr, {Font::Bold, 24, 2}, items[i].name, x - 48, 988, Align::Left, palette::kText);
        Text(cr, {Font::Regular, 19}, items[i].what, x - 48, 1016, Align::Left, palette::kTextDim);
    }
}

// The backdrop goes down first, because everything after it is painted on top. `keyLabels` affects
// only the controls panel; the key caps in the footer are the same in both versions.
std::unique_ptr<Picture> HowToPlayPage(CanvasSize canvas, bool keyLabels) {
    auto p = std::make_unique<Picture>(canvas, HW, HH);
    page::Backdrop(*p, Rgba{0.45, 0.5, 1.0}, 21);
    page::Heading(*p, "HOW TO PLAY", HW / 2, 118, 52, Rgba{0.55, 0.6, 1.0});
    Controls(*p, keyLabels);
    Polarity(*p);
    PowerupStrip(*p);
    KeyCap(*p, HW / 2 - 330, 1078, 78, 44, "ESC", {Rgba{0.7, 0.85, 1.0}, 0.4, 0.46});
    Text(p->Cr(), {Font::Bold, 22, 5}, "BACK TO THE MENU", HW / 2 - 272, 1086, Align::Left, palette::kTextDim);
    // This arrow points right, toward the score page, and the score page has a left arrow in the
    // same spot for the way back.
    ArrowKeyCap(*p, HW / 2 + 150, 1078, 44, 0, {Rgba{0.7, 0.85, 1.0}, 0.4, 0.46});
    Text(p->Cr(), {Font::Bold, 22, 5}, "SCORE AND DIFFICULTY", HW / 2 + 192, 1086, Align::Left, palette::kTextDim);
    return p;
}

// ---- the score page ----------------------------------------------------------
// The numbers come from the game's own tables, so the page cannot disagree
// with the play.

std::string Number(long long n) {
    // Digits are grouped in threes from the right, with a space between groups. For 12500 the
    // space goes in at i = 2, where 3 digits remain, giving "12 500". The test i > 0 stops a
    // number such as 500 from starting with a space. `n` should not be negative, since the sign
    // would be counted as a digit.
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

// "%.2g" keeps two significant digits and drops trailing zeros: 1 gives "x 1", 0.75 gives "x 0.75"
// and 1.333 gives "x 1.3". Values of 100 or more would switch to exponent form, so this suits
// small factors only.
std::string Factor(float f) {
    char text[16];
    std::snprintf(text, sizeof text, "x %.2g", static_cast<double>(f));
    return text;
}

void PointsPanel(Picture& p) {
    namespace S = DY::ScoreTable;
    GlassPanel(p, 90, 180, 850, 640, {22, 2.5, 12, 0.6, 0.8, true, true});
    page::Heading(p, "POINTS", 515, 250, 30, palette::kGold);
    cairo_t* cr = p.Cr();
    struct Row {
        const char* sprite;
        Rgba tint;
        const char* what;
        long long points;
    };
    // The points are read from the score table, but the labels and their pairing with a constant
    // are written here. A new row also needs the loop's limit of 6 raised and room before the
    // footnote at y = 790.
    const Row rows[] = {
        {"Enemy_Circle_Straight.png", kCircle, "STRAIGHT-FIRING SHIP", S::kStraightEnemy},
        {"Enemy_Square_Spread.png", kSquare, "SPREAD-FIRING SHIP", S::kSpreadEnemy},
        {"Enemy_Circle_Radial.png", kCircle, "RADIAL-FIRING SHIP", S::kRadialEnemy},
        {"Boss_Sprite.png", palette::kWhite, "BOSS LOSES A PHASE", S::kBossPhase},
        {"Boss_Sprite.png", palette::kWhite, "BOSS DESTROYED", S::kBossDestroyed},
        {"Shield_Sprite.png", kCircle, "BULLET ABSORBED", S::kBulletAbsorbed},
    };
    for (int i = 0; i < 6; ++i) {
        const double y = 330 + i * 78;
        // The two boss rows get a larger sprite, 76 instead of 64, which still fits the row
        // spacing of 78.
        page::Sprite(p, rows[i].sprite, 200, y, i == 3 || i == 4 ? 76 : 64, rows[i].tint);
        Text(cr, {Font::Bold, 26, 2}, rows[i].what, 270, y + 10, Align::Left, palette::kText);
        // Right alignment at x = 880 lines up the last digits, whatever the length of the number.
        Text(cr, {Font::Bold, 30, 1}, Number(rows[i].points), 880, y + 11, Align::Right, palette::kGold);
    }
    Text(cr, {Font::Regular, 21}, "Kills and the boss count times the multiplier; absorbed bullets do not.", 515, 790,
         Align::Centre, palette::kTextDim);
}

void ChainPanel(Picture& p) {
    GlassPanel(p, 1004, 180, 850, 640, {22, 2.5, 12, 0.6, 0.8, true, true});
    page::Heading(p, "THE POLARITY CHAIN", 1429, 250, 30, Rgba{0.75, 0.5, 1.0});
    cairo_t* cr = p.Cr();
    // x1 -> x2 -> x4 -> x8, brightening as it grows.
    for (int i = 0, m = 1; i < 4; ++i, m *= 2) {
        // The four numbers stand at x = 1150, 1335, 1520 and 1705, which centres the row on the
        // panel to within 2 units.
        const double x = 1150 + i * 185;
        // `m` doubles with each step while the colour moves from plain cyan to 30 percent white
        // and the glow strength rises from 0.5 to 0.95.
        GlowText(p, {Font::Bold, 54, 1}, "\u00d7" + std::to_string(m), x, 370, Align::Centre,
                 kCircle.Mix(palette::kWhite, 0.1 * i), kCircle, 12, 0.5 + 0.15 * i);
        // The arrow sits at half the spacing of 185, between this number and the next, so the last
        // number has none.
        if (i < 3) Text(cr, {Font::Bold, 34}, "\u2192", x + 92, 362, Align::Centre, palette::kTextDim);
    }
    // These sentences are fixed text and are not read from the game's tables. If the scoring rules
    // or the limit of 8 change, they and the row of numbers above must be edited by hand.
    const char* rules[][2] = {
        {"SAME POLARITY", "each kill doubles the multiplier, up to \u00d78"},
        {"OTHER POLARITY", "scores at \u00d71 and starts a chain of its own"},
        {"A HIT TAKEN", "drops it to \u00d71; the chain keeps its polarity"},
        {"ABSORBED BULLETS", "never break it: switch to the colour you hunt"},
    };
    for (int i = 0; i < 4; ++i) {
        const double y = 470 + i * 82;
        Text(cr, {Font::Bold, 26, 2}, rules[i][0], 1074, y, Align::Left, palette::kText);
        Text(cr, {Font::Regular, 22}, rules[i][1], 1074, y + 32, Align::Left, palette::kTextDim);
    }
}

void DifficultyStrip(Picture& p) {
    cairo_t* cr = p.Cr();
    Text(cr, {Font::Bold, 20, 6}, "DIFFICULTY, CHOSEN AFTER PLAY", HW / 2, 880, Align::Centre, palette::kTextDim);
    // The middle column falls on the page centre only with three difficulties: 412, 972 and 1532.
    // The loop follows the game's own count, so a different count needs another start and step.
    const double step = 560, x0 = HW / 2 - step;
    for (int i = 0; i < DY::kDifficultyCount; ++i) {
        const DY::DYDifficultyNumbers& d = DY::kDifficultyTable[i];
        const double x = x0 + i * step;
        // Colour goes by position in the table, not by name: the first is green, the second blue
        // and anything later red.
        const Rgba colour = i == 0 ? palette::kGreen : i == 1 ? palette::kBlue : palette::kRed;
        GlowText(p, {Font::Bold, 30, 4}, std::string(d.name), x, 932, Align::Centre, palette::kText, colour, 10, 0.6);
        const std::string a =
            "bullets " + Factor(d.enemyBulletSpeed) + " speed, " + Factor(d.enemyBulletDamage) + " damage";
        // The table holds the time between shots, so its inverse is shown as a rate: an interval
        // of 0.5 reads as "x 2 as often". The interval must not be zero. The boss's health loses
        // any fraction in the cast before its digits are grouped.
        const std::string b = "fire " + Factor(1.0f / d.enemyFireInterval) + " as often, boss " +
                              Number(static_cast<long long>(d.bossHealth)) + " health";
        Text(cr, {Font::Regular, 20}, a, x, 968, Align::Centre, palette::kTextDim);
        Text(cr, {Font::Regular, 20}, b, x, 996, Align::Centre, palette::kTextDim);
    }
}

// The canvas size, the title position and the footer are those of HowToPlayPage, so these parts
// stay in place when the player turns from one page to the other.
std::unique_ptr<Picture> HowToPlayScore(CanvasSize canvas) {
    auto p = std::make_unique<Picture>(canvas, HW, HH);
    page::Backdrop(*p, Rgba{0.45, 0.5, 1.0}, 22);
    page::Heading(*p, "SCORE AND DIFFICULTY", HW / 2, 118, 52, Rgba{0.9, 0.7, 0.3});
    PointsPanel(*p);
    ChainPanel(*p);
    DifficultyStrip(*p);
    KeyCap(*p, HW / 2 - 330, 1078, 78, 44, "ESC", {Rgba{0.7, 0.85, 1.0}, 0.4, 0.46});
    Text(p->Cr(), {Font::Bold, 22, 5}, "BACK TO THE MENU", HW / 2 - 272, 1086, Align::Left, palette::kTextDim);
    ArrowKeyCap(*p, HW / 2 + 150, 1078, 44, M_PI, {Rgba{0.7, 0.85, 1.0}, 0.4, 0.46});
    Text(p->Cr(), {Font::Bold, 22, 5}, "CONTROLS", HW / 2 + 192, 1086, Align::Left, palette::kTextDim);
    return p;
}

// The registry's functions take a canvas size and nothing else, so this wrapper fixes the flag.
std::unique_ptr<Picture> HowToPlay(CanvasSize canvas) { return HowToPlayPage(canvas, true); }
// The same page with the rebindable keys' caps left empty.
std::unique_ptr<Picture> HowToPlayKeyless(CanvasSize canvas) { return HowToPlayPage(canvas, false); }

// ---- lose --------------------------------------------------------------------
constexpr double LW = 2052, LH = 1080;

std::unique_ptr<Picture> Lose(CanvasSize canvas) {
    auto p = std::make_unique<Picture>(canvas, LW, LH);
    const Rgba red{1.0, 0.22, 0.32};
    page::Backdrop(*p, red, 31);
    // A broken ring behind the wreck.
    NeonStroke(
        *p,
        [](cairo_t* c) {
        // The generator is created inside the path function with a fixed seed, so each call traces
        // the same gaps. Made outside, it would carry on from its last state, and a second trace
        // of the path would no longer match the first.
        Rng gaps(8);
        double a = 0.2;
        // Each turn advances the angle by at least 0.3 + 0.1, so the loop ends after one circuit.
        while (a < 2 * M_PI) {
            const double len = gaps.Range(0.3, 0.9);
            // Without a new sub-path cairo would draw a straight line from the end of the last arc
            // to the start of this one and close the gap.
            cairo_new_sub_path(c);
            // The last arc is cut off at 2 pi + 0.1. The ring began at 0.2, so a gap of at least
            // 0.1 always remains there.
            cairo_arc(c, LW / 2, 330, 220, a, std::min(a + len, 2 * M_PI + 0.1));
            a += len + gaps.Range(0.1, 0.35);
        }
        },
        {red.WithAlpha(0.7), 3, 16, 0.6, 0.4});
    page::Sprite(*p, "Player_Sprite_Circle_Rekt.png", LW / 2, 330, 300, Rgba{1.0, 0.8, 0.82}, -0.45);
    // Embers drifting up from it.
    p->Glow(6, 1.0, [](cairo_t* g) {
        // The fixed seed gives the same embers on each run. They are scattered around the wreck's
        // centre, reaching further up (230) than down (140), so they seem to rise.
        Rng e(32);
        for (int i = 0; i < 70; ++i) {
            Circle(g, LW / 2 + e.Range(-260, 260), 330 + e.Range(-230, 140), e.Range(1, 2.8));
        }
        SetColour(g, Rgba{1.0, 0.5, 0.3});
        // All the circles are filled in one go, so overlapping embers merge instead of adding up
        // to brighter spots.
        cairo_fill(g);
    });
    TextStyle title{Font::Bold, 100, 16};
    // A wide, weaker glow is laid down first, and GlowText then adds a tight halo and the letters
    // over it. Both use the same style, text and position, and must be changed together to stay
    // aligned.
    p->Glow(50, 0.6, [&](cairo_t* g) {
        TextPath(g, title, "SHIP DOWN", LW / 2, 640, Align::Centre);
        SetColour(g, red);
        cairo_fill(g);
    });
    GlowText(*p, title, "SHIP DOWN", LW / 2, 640, Align::Centre, palette::kText, red, 16, 0.8);
    Text(p->Cr(), {Font::Light, 32, 2}, "The dyad is broken, not beaten. Take the stage again?", LW / 2, 712,
         Align::Centre, palette::kTextDim);
    Ornament(*p, LW / 2, 770, 420, 0.8);
    return p;
}

// ---- to be continued -----------------------------------------------------------

std::unique_ptr<Picture> ToBeContinued(CanvasSize canvas) {
    // The logical space is 6 to 1, the same shape as the 1.2 x 0.2 quad, so the letters are not
    // stretched on screen.
    auto p = std::make_unique<Picture>(canvas, 1200, 200);
    TextStyle ts{Font::Light, 64, 16};
    // Fit comes before any measuring or drawing, because the baseline and the side lines below
    // depend on the final size.
    ts = Fit(p->Cr(), ts, "TO BE CONTINUED", 900);
    // Half the cap height below the middle puts capitals exactly in the centre: at size 64 they
    // are about 46.7 high, so the baseline is near 123.3 and the tops near 76.7.
    GlowText(*p, ts, "TO BE CONTINUED", 600, 100 + CapHeight(ts) / 2, Align::Centre, palette::kText,
             Rgba{0.6, 0.55, 1.0}, 20, 0.9);
    const double w = TextWidth(p->Cr(), ts, "TO BE CONTINUED");
    for (int side = -1; side <= 1; side += 2) {
        // x0 is the end next to the text, 30 away from it, and x1 the outer end 100 further on.
        // For a text 840 wide the left line runs from 150 out to 50 and the right one from 1050 to
        // 1150.
        const double x0 = 600 + side * (w / 2 + 30), x1 = 600 + side * (w / 2 + 130);
        cairo_t* cr = p->Cr();
        // On the left side x1 is smaller than x0, hence the minimum and the absolute value. The
        // line is 2 high and centred on y = 100, like the text.
        cairo_rectangle(cr, std::min(x0, x1), 99, std::abs(x1 - x0), 2);
        // The gradient follows x0 to x1 and not left to right, so both lines fade away from the
        // text. UsePattern releases the pattern, so nothing has to be freed here.
        UsePattern(cr, Linear(x0, 0, x1, 0, {{0, Rgba{0.8, 0.8, 1.0, 0.9}}, {1, Rgba{0.8, 0.8, 1.0, 0}}}));
        cairo_fill(cr);
    }
    Emblem(*p, 600, 172, 30, 0.6);
    return p;
}

// Wraps any function that takes a canvas size in a lambda that holds its own copy of it, so the
// registry can call it later. Nothing is drawn at registration.
template <typename F>
void Add(Registry& r, std::string_view name, F f) {
    r.push_back({name, [f](CanvasSize c) { return f(c); }});
}

} // namespace

// Each file name is tied to the function that paints it. The three how-to-play entries are
// separate pictures, although two of them share HowToPlayPage.
void RegisterPlayPages(Registry& r) {
    Add(r, "HowToPlay.png", HowToPlay);
    Add(r, "HowToPlay_Keyless.png", HowToPlayKeyless);
    Add(r, "HowToPlay_Score.png", HowToPlayScore);
    Add(r, "LoseScreen.png", Lose);
    Add(r, "ToBeContinued.png", ToBeContinued);
}

} // namespace assetgen::art
