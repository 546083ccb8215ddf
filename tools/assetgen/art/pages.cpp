// The splash pages (our studio, the libraries we build on, the team) and the
// seven credit pages. Shown at 3 x 2 world units: composed at 1620 x 1080.
#include "art/registry.hpp"
#include "art/logo.hpp"
#include "art/page_kit.hpp"
#include "art/ui_kit.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace assetgen::art {

// Builds the splash and credit pages and lists them in the registry by output file name.
// RegisterPages hands each builder to Add, which wraps it in a callable, so a page is drawn only
// when that callable runs with a canvas size. A builder starts from Page, which makes the picture
// and paints the backdrop, then lays headings, text, panels or tables over it and returns
// ownership of the picture. Positions are fixed numbers on one 1620 x 1080 layout, and later
// drawing covers earlier drawing, so the order of calls inside a builder matters. The pages share
// only constants and the kTeam list.
void RegisterPlayPages(Registry& r);

namespace {

// Both sides use 540 layout units per world unit (1620 / 3 and 1080 / 2), so circles and letters
// keep their proportions. Change one only together with the other. The literal y positions below
// assume this height.
constexpr double W = 1620, H = 1080;
constexpr double kCx = W / 2;

// Accent colours passed to backdrops, headings and glows: blue for kCool, violet for kWarm. A few
// pages use a colour of their own instead.
const Rgba kCool{0.35, 0.6, 1.0};
const Rgba kWarm{0.85, 0.4, 1.0};

// The backdrop has to go in first because it covers the whole page and would hide anything drawn
// before it. Each builder passes a different seed (1 to 3 for the splashes, 11 to 17 for the
// credits), so no two pages share one.
std::unique_ptr<Picture> Page(CanvasSize canvas, const Rgba& glow, uint64_t seed) {
    auto p = std::make_unique<Picture>(canvas, W, H);
    page::Backdrop(*p, glow, seed);
    return p;
}

// ---- splash ----------------------------------------------------------------

// The studio mark: a faceted raven's head in profile inside a hexagon.
void Raven(Picture& p, double cx, double cy, double s) {
    // Maps head coordinates to the page: the origin lands on (cx, cy), one unit is s, and y grows
    // downward. With s = 230 the beak tip at x = 0.95 lies 218.5 units right of cx.
    auto P = [&](double x, double y) { return std::pair<double, double>{cx + x * s, cy + y * s}; };
    // Neighbouring facets reuse these named corners, so moving one point moves each facet that
    // touches it and no gap opens between them.
    const auto A = P(-0.25, -0.5), B = P(0.1, -0.48), C = P(0.3, -0.3), D = P(0.95, -0.04), E = P(0.34, 0.08);
    const auto F = P(0.22, 0.22), G = P(0.14, 0.48), Hh = P(0.0, 0.72), I = P(-0.55, 0.72), J = P(-0.64, 0.22);
    const auto K = P(-0.55, -0.22), L = P(-0.12, -0.15), M = P(0.1, -0.2), N = P(-0.2, 0.3), Pm = P(0.42, -0.05);
    // Corners are listed in order around each facet, since PolygonV joins them as given and closes
    // back to the first. A swapped pair would make the facet cross itself.
    const std::vector<std::vector<std::pair<double, double>>> facets = {
        {K, A, B, L},     {B, C, M}, {L, B, M},    {C, D, Pm},    {Pm, D, E},    {M, C, Pm},
        {L, M, Pm, E, F}, {L, F, N}, {K, L, N, J}, {N, F, G, Hh}, {J, N, Hh, I},
    };
    // Matched to the facets by index, 11 of each. A new facet needs a shade at the same position,
    // or the drawing loop reads past the end of this array.
    const double shades[] = {0.38, 0.5, 0.42, 0.62, 0.3, 0.46, 0.32, 0.24, 0.2, 0.28, 0.14};
    cairo_t* cr = p.Cr();
    // The facets go into one path, so the head glows as a single silhouette and not facet by
    // facet. It is drawn before the facets, which then cover the inner part of the glow and leave
    // the halo around the edge.
    GlowFill(
        p,
        [&](cairo_t* c) {
        for (const auto& f : facets) PolygonV(c, f);
        },
        kCool, s * 0.25, 0.35);
    for (size_t i = 0; i < facets.size(); ++i) {
        PolygonV(cr, facets[i]);
        const double v = shades[i];
        SetColour(cr, Rgba{v * 0.55, v * 0.65, v * 1.0});
        // The preserving fill keeps the path for the edge stroke below. A plain cairo_fill would
        // clear it and leave nothing to outline.
        cairo_fill_preserve(cr);
        SetColour(cr, Rgba{0.55, 0.85, 1.0, 0.7});
        cairo_set_line_width(cr, s * 0.012);
        cairo_stroke(cr);
    }
    // The eye.
    auto [ex, ey] = P(0.1, -0.31);
    // The init-captures copy ex and ey because lambdas could not capture structured bindings
    // before C++20. Four sides at rotation 0 put the corners right, down, left and up, which gives
    // a diamond. The glow shape (0.06) is a little larger than the solid one (0.045) drawn over
    // it.
    GlowFill(
        p, [&, ex = ex, ey = ey](cairo_t* c) { RegularPolygon(c, ex, ey, s * 0.06, 4, 0); }, palette::kCircle, s * 0.15,
        1.0);
    RegularPolygon(cr, ex, ey, s * 0.045, 4, 0);
    SetColour(cr, Rgba{0.8, 1.0, 1.0});
    cairo_fill(cr);
}

// Two hexagon outlines frame the head, the outer one thinner and fainter. A rotation of 30 degrees
// puts corners at top and bottom and flat sides left and right, about 199 and 216.5 units from the
// centre. The head is drawn after them because its beak tip reaches 208.5 units right of kCx
// (218.5 less the shift of 10), over the inner outline but short of the outer one.
std::unique_ptr<Picture> SplashStudio(CanvasSize canvas) {
    auto p = Page(canvas, kCool, 1);
    NeonStroke(*p, [](cairo_t* c) { RegularPolygon(c, kCx, 430, 230, 6, M_PI / 6); }, {kCool, 3, 18, 0.7, 0.5});
    NeonStroke(*p, [](cairo_t* c) { RegularPolygon(c, kCx, 430, 250, 6, M_PI / 6); },
               {kCool.WithAlpha(0.4), 1.2, 6, 0.2, 0.3});
    Raven(*p, kCx - 10, 430, 230);
    TextStyle name{Font::Light, 96, 40};
    GlowText(*p, name, "CORVANE", kCx + 20, 810, Align::Centre, palette::kText, kCool, 30, 0.6);
    Text(p->Cr(), {Font::Bold, 24, 16}, "S T U D I O", kCx + 8, 870, Align::Centre, palette::kTextDim);
    Text(p->Cr(), {Font::Regular, 22, 3}, "presents", kCx, 960, Align::Centre, palette::kTextDim.WithAlpha(0.7));
    return p;
}

struct Library {
    const char* name;
    const char* role;
    Rgba colour;
};

// Lays seven tiles in two centred rows, four above three, each with a glowing name and a wrapped
// description.
std::unique_ptr<Picture> SplashLibraries(CanvasSize canvas) {
    auto p = Page(canvas, kWarm, 2);
    page::Heading(*p, "BUILT ON OPEN SOURCE", kCx, 150, 40, kWarm);
    const Library libs[] = {
        {"GLFW", "windows, keyboard and the OpenGL context", palette::kCircle},
        {"libepoxy", "OpenGL function loading", Rgba{0.45, 0.8, 1.0}},
        {"stb", "image decoding and encoding", Rgba{0.55, 0.65, 1.0}},
        {"RapidJSON", "the level files", Rgba{0.7, 0.55, 1.0}},
        {"OpenAL Soft", "audio mixing and filters", Rgba{0.85, 0.45, 1.0}},
        {"libsndfile", "reading and writing sound files", Rgba{0.95, 0.35, 0.85}},
        {"cairo", "every picture in this game, drawn from code", palette::kSquare},
    };
    cairo_t* cr = p->Cr();
    const double tileW = 330, tileH = 170, gapX = 40, gapY = 44;
    // The bound, the split at 4 and the row counts are literals tied to the seven entries in libs.
    // Adding or removing a library means changing them here too.
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const int inRow = row == 0 ? 4 : 3;
        const int col = row == 0 ? i : i - 4;
        // Each row is centred by its own width. Four tiles take 4 * 330 + 3 * 40 = 1440, so the
        // first starts at x = 90; three take 1070 and start at 275. The rows begin at y = 300 and
        // 514.
        const double rowW = inRow * tileW + (inRow - 1) * gapX;
        const double x = kCx - rowW / 2 + col * (tileW + gapX);
        const double y = 300 + row * (tileH + gapY);
        GlassPanel(*p, x, y, tileW, tileH, {14, 2, 10, 0.5, 0.85, false, false});
        const Library& lib = libs[i];
        // A name wider than 290 units is shrunk, which leaves at least 20 units free on either
        // side of the tile. Shorter names keep size 44.
        TextStyle ts = Fit(cr, {Font::Bold, 44, 1}, lib.name, tileW - 40);
        GlowText(*p, ts, lib.name, x + tileW / 2, y + 84, Align::Centre, palette::kText, lib.colour, 14, 0.7);
        TextStyle role = {Font::Regular, 19};
        const auto lines = WrapLines(cr, role, lib.role, tileW - 40);
        // Baselines fall at 122, 146 and so on below the tile top. A third line would sit at 170,
        // exactly on the bottom edge, so descriptions have to wrap to two lines at most.
        for (size_t k = 0; k < lines.size(); ++k)
            Text(cr, role, lines[k], x + tileW / 2, y + 122 + k * 24, Align::Centre, palette::kTextDim);
    }
    Text(cr, {Font::Oblique, 24}, "Thank you to everyone who writes and keeps them.", kCx, 860, Align::Centre,
         palette::kTextDim);
    Ornament(*p, kCx, 920, 260, 0.6);
    return p;
}

// The craft chips are as wide as their words, so the row is measured in full before the first chip
// is drawn; only then is its left edge known.
std::unique_ptr<Picture> SplashTeam(CanvasSize canvas) {
    auto p = Page(canvas, Rgba{0.55, 0.5, 1.0}, 3);
    Text(p->Cr(), {Font::Bold, 26, 14}, "A CORVANE GAME", kCx, 300, Align::Centre, palette::kTextDim);
    DrawLogo(*p, kCx, 450, 150);
    Text(p->Cr(), {Font::Light, 30, 4}, "made by the Corvane team", kCx, 640, Align::Centre, palette::kText);
    const char* crafts[] = {"ENGINE", "GAMEPLAY", "ART", "SOUND", "LEVELS", "TESTING"};
    cairo_t* cr = p->Cr();
    TextStyle chip{Font::Bold, 20, 4};
    double total = 0;
    std::vector<double> widths;
    for (const char* c : crafts) {
        // Adds 24 units of padding on each side of the word. The measurement uses the same style
        // as the drawing below, otherwise the words would not sit centred in their frames.
        widths.push_back(TextWidth(cr, chip, c) + 48);
        total += widths.back();
    }
    // Only the gaps between chips count: six chips have five gaps, 120 units. The step of 24 at
    // the end of the drawing loop must stay equal to this one, or the row drifts off centre.
    total += 24 * (std::size(crafts) - 1);
    double x = kCx - total / 2;
    for (size_t i = 0; i < std::size(crafts); ++i) {
        // Runs from the circle colour to the square colour in equal steps, 0, 0.2, 0.4 up to 1 for
        // six chips. The cast keeps the division from truncating to 0, and a list of one chip
        // would divide by zero.
        const Rgba c = palette::kCircle.Mix(palette::kSquare, static_cast<double>(i) / (std::size(crafts) - 1));
        NeonStroke(*p, [&](cairo_t* g) { ChamferRect(g, x, 720, widths[i], 52, 10); }, {c, 2, 8, 0.5, 0.5});
        Text(cr, chip, crafts[i], x + widths[i] / 2, 754, Align::Centre, palette::kText);
        x += widths[i] + 24;
    }
    return p;
}

// ---- credits ---------------------------------------------------------------

// The people behind the game. One place to keep it current.
const std::vector<page::Credit> kTeam = {
    {"DIRECTION AND DESIGN", "Corvane Studio"},
    {"ENGINE PROGRAMMING", "the Voren engine team"},
    {"GAMEPLAY PROGRAMMING", "the Dyadra gameplay team"},
    {"RENDERING AND EFFECTS", "the Voren rendering team"},
    {"ART, DRAWN IN CODE", "the Dyadra art team"},
    {"SOUND AND MUSIC, SYNTHESISED", "the Dyadra audio team"},
    {"LEVEL DESIGN", "the Dyadra level team"},
    {"TESTING AND TOOLS", "the Corvane QA team"},
};

// Opens the credits with the logo above the heading.
std::unique_ptr<Picture> CreditsTitle(CanvasSize canvas) {
    auto p = Page(canvas, Rgba{0.55, 0.5, 1.0}, 11);
    DrawLogo(*p, kCx, 400, 170);
    page::Heading(*p, "CREDITS", kCx, 620, 44, kCool);
    Text(p->Cr(), {Font::Light, 30, 3}, "Thank you for playing", kCx, 760, Align::Centre, palette::kTextDim);
    return p;
}

std::unique_ptr<Picture> CreditsTeam(CanvasSize canvas) {
    auto p = Page(canvas, kCool, 12);
    page::Heading(*p, "THE TEAM", kCx, 140, 40, kCool);
    // The first four entries fill the left column and the rest the right, so the order of kTeam
    // decides the side. The list needs at least four entries for these iterators to be valid; a
    // ninth would lengthen only the right column. The columns are centred at x = 450 and 1170.
    std::vector<page::Credit> left(kTeam.begin(), kTeam.begin() + 4), right(kTeam.begin() + 4, kTeam.end());
    page::CreditColumn(*p, left, kCx - 360, 250, 20, 36, 78);
    page::CreditColumn(*p, right, kCx + 360, 250, 20, 36, 78);
    Emblem(*p, kCx, 960, 70, 0.7);
    return p;
}

std::unique_ptr<Picture> CreditsTools(CanvasSize canvas) {
    auto p = Page(canvas, Rgba{0.4, 0.8, 0.9}, 13);
    page::Heading(*p, "MADE WITH", kCx, 140, 40, kCool);
    const std::vector<page::Credit> tools = {
        {"LANGUAGE", "C++20, GLSL 4.50"},
        {"COMPILERS", "GCC and Clang"},
        {"BUILD", "CMake"},
        {"VERSION CONTROL", "Git"},
        {"TESTS", "GoogleTest, Google Benchmark"},
        {"HEADLESS TESTING", "Xvfb, Mesa llvmpipe, xdotool"},
        {"CONTACT SHEETS", "ImageMagick"},
        {"PLATFORM", "Debian GNU/Linux"},
    };
    // Split as on the team page: four entries on the left and the remainder on the right, both
    // columns starting at the same height.
    std::vector<page::Credit> left(tools.begin(), tools.begin() + 4), right(tools.begin() + 4, tools.end());
    page::CreditColumn(*p, left, kCx - 360, 250, 20, 34, 80);
    page::CreditColumn(*p, right, kCx + 360, 250, 20, 34, 80);
    return p;
}

// One table row. The pointers are not owned; the tables below fill them with string literals,
// which live for the whole run.
struct Licence {
    const char* name;
    const char* use;
    const char* licence;
};

// A table of libraries: name, what it does here, licence.
void LicenceTable(Picture& p, const std::vector<Licence>& rows, double top, double rowH) {
    // Draws the column titles at top, then the rows from top + 20 downward. Nothing checks the
    // page height: 11 rows of 70 from top = 210 end at y = 1000, and 12 would end at 1070, just
    // inside the 1080 units.
    cairo_t* cr = p.Cr();
    const double x0 = 170, x1 = 560, x2 = 1130;
    Text(cr, {Font::Bold, 18, 4}, "LIBRARY", x0, top, Align::Left, palette::kTextDim);
    Text(cr, {Font::Bold, 18, 4}, "USED FOR", x1, top, Align::Left, palette::kTextDim);
    Text(cr, {Font::Bold, 18, 4}, "LICENCE", x2, top, Align::Left, palette::kTextDim);
    double y = top + 20;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Shades every other row, beginning with the first. The band starts 24 units left of the
        // text at x = 146 and is 1328 wide, so it ends at 1474, as far from the right page edge as
        // from the left.
        if (i % 2 == 0) {
            RoundedRect(cr, x0 - 24, y, W - 2 * (x0 - 24), rowH, 8);
            SetColour(cr, Rgba{0.4, 0.5, 1.0, 0.06});
            cairo_fill(cr);
        }
        // The text baseline sits 10 units below the middle of the row, which brings the letters
        // themselves near the middle. A row of 70 starting at y = 230 gets its baseline at 275.
        const double base = y + rowH / 2 + 10;
        // Each cell shrinks to its own column, so a long text gets smaller and does not run into
        // the next one. Names get 360 units and uses 540, both leaving a gap of 30. Licences get
        // 344, which from x = 1130 ends at 1474, the edge of the shaded band.
        Text(cr, Fit(cr, {Font::Bold, 28}, rows[i].name, x1 - x0 - 30), rows[i].name, x0, base, Align::Left,
             palette::kText);
        Text(cr, Fit(cr, {Font::Regular, 24}, rows[i].use, x2 - x1 - 30), rows[i].use, x1, base, Align::Left,
             palette::kTextDim);
        Text(cr, Fit(cr, {Font::Regular, 24}, rows[i].licence, W - x0 - x2 + 24), rows[i].licence, x2, base,
             Align::Left, Rgba{0.75, 0.9, 1.0});
        y += rowH;
    }
}

std::unique_ptr<Picture> CreditsLibraries(CanvasSize canvas) {
    auto p = Page(canvas, kWarm, 14);
    page::Heading(*p, "THIRD-PARTY LIBRARIES", kCx, 130, 38, kWarm);
    LicenceTable(
        *p,
        {
            {"GLFW", "window, input, OpenGL context", "zlib/libpng License"},
            {"libepoxy", "OpenGL function loading", "MIT License"},
            {"stb_image, stb_image_write", "PNG decoding and encoding", "MIT License or public domain"},
            {"RapidJSON", "level files", "MIT License"},
            {"OpenAL Soft", "audio output, mixing, filters", "GNU LGPL 2.1 or later"},
            {"libsndfile", "WAV and Ogg Vorbis files", "GNU LGPL 2.1 or later"},
            {"libogg, libvorbis", "Ogg Vorbis, through libsndfile", "BSD 3-Clause (Xiph.Org)"},
            {"FLAC, Opus", "codecs linked by libsndfile", "BSD 3-Clause"},
            {"mpg123, LAME", "MPEG codecs linked by libsndfile", "GNU LGPL 2.1 / LGPL 2 or later"},
            {"ALSA library, sndio", "sound devices, through OpenAL Soft", "GNU LGPL 2.1 or later / ISC License"},
            {"Xlib, XCB", "the X11 connection, through GLFW", "MIT/X11 License"},
        },
        210, 70);
    return p;
}

// Has fewer rows than the library page, so they are taller: seven of 84 from y = 240 end at 828
// and leave room for the closing line at 960.
std::unique_ptr<Picture> CreditsBuildLibraries(CanvasSize canvas) {
    auto p = Page(canvas, kWarm, 15);
    page::Heading(*p, "BUILD AND TEST LIBRARIES", kCx, 130, 38, kWarm);
    LicenceTable(*p,
                 {
                     {"cairo", "drawing the art at build time", "GNU LGPL 2.1 or MPL 1.1"},
                     {"pixman", "cairo's pixel engine", "MIT License"},
                     {"FreeType", "glyph rendering for cairo", "FreeType License"},
                     {"Fontconfig", "finding the typeface", "MIT-style licence"},
                     {"libpng, zlib", "image and data compression", "libpng License, zlib License"},
                     {"GoogleTest", "unit and integration tests", "BSD 3-Clause"},
                     {"Google Benchmark", "performance benchmarks", "Apache License 2.0"},
                 },
                 220, 84);
    Text(p->Cr(), {Font::Oblique, 22}, "Each library belongs to its authors and is used under its licence.", kCx, 960,
         Align::Centre, palette::kTextDim);
    return p;
}

std::unique_ptr<Picture> CreditsFont(CanvasSize canvas) {
    auto p = Page(canvas, kCool, 16);
    page::Heading(*p, "TYPEFACE", kCx, 120, 38, kCool);
    cairo_t* cr = p->Cr();
    GlowText(*p, {Font::Bold, 52, 2}, "DejaVu Sans", kCx, 230, Align::Centre, palette::kText, kCool, 16, 0.6);
    Text(cr, {Font::Regular, 22}, "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.", kCx, 276, Align::Centre,
         palette::kTextDim);
    Text(cr, {Font::Regular, 22},
         "Bitstream Vera is a trademark of Bitstream, Inc. DejaVu changes are in public domain.", kCx, 306,
         Align::Centre, palette::kTextDim);
    // Adjacent literals join with nothing between them, so each piece but the last ends in a
    // space. Without it WrapLines would take the two words at the seam for one.
    const char* licence =
        "Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts accompanying this "
        "license (\"Fonts\") and associated documentation files (the \"Font Software\"), to reproduce and distribute "
        "the Font Software, including without limitation the rights to use, copy, merge, publish, distribute, and/or "
        "sell copies of the Font Software, and to permit persons to whom the Font Software is furnished to do so, "
        "subject to the following conditions: The above copyright and trademark notices and this permission notice "
        "shall be included in all copies of one or more of the Font Software typefaces. The Font Software may be "
        "modified, altered, or added to, and in particular the designs of glyphs or characters in the Fonts may be "
        "modified and additional glyphs or characters may be added to the Fonts, only if the fonts are renamed to "
        "names not containing either the words \"Bitstream\" or the word \"Vera\". This License becomes null and "
        "void to the extent applicable to Fonts or Font Software that has been modified and is distributed under "
        "the \"Bitstream Vera\" names. The Font Software may be sold as part of a larger software package but no "
        "copy of one or more of the Font Software typefaces may be sold by itself. THE FONT SOFTWARE IS PROVIDED "
        "\"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES "
        "OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, "
        "OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR "
        "OTHER LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER "
        "IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT "
        "SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE. Except as contained in this notice, the names of "
        "Gnome, the Gnome Foundation, and Bitstream Inc., shall not be used in advertising or otherwise to promote "
        "the sale, use or other dealings in this Font Software without prior written authorization from the Gnome "
        "Foundation or Bitstream Inc., respectively.";
    // The panel spans x = 150 to 1470 and y = 340 to 980. The text starts at x = 200 and wraps at
    // 1220 units, which leaves 50 on both sides.
    GlassPanel(*p, 150, 340, W - 300, 640, {18, 2, 10, 0.4, 0.75, true, false});
    TextStyle body{Font::Condensed, 21};
    const auto lines = WrapLines(cr, body, licence, W - 400);
    // The lines are not counted against the panel. From 392 in steps of 30, the 20th baseline is
    // at 962, the last one above the panel's bottom edge, so a larger font or a narrower wrap
    // width needs checking here.
    double y = 392;
    for (const auto& line : lines) {
        Text(cr, body, line, 200, y, Align::Left, palette::kText.WithAlpha(0.85));
        y += 30;
    }
    Text(cr, {Font::Bold, 18, 4}, "BITSTREAM VERA FONTS LICENCE", kCx, 1020, Align::Centre, palette::kTextDim);
    return p;
}

// Closes the credits; the large line glows and the smaller ones below it are plain text.
std::unique_ptr<Picture> CreditsThanks(CanvasSize canvas) {
    auto p = Page(canvas, Rgba{0.55, 0.5, 1.0}, 17);
    Emblem(*p, kCx, 330, 200);
    TextStyle big{Font::Bold, 84, 12};
    GlowText(*p, big, "THANK YOU", kCx, 580, Align::Centre, palette::kText, Rgba{0.6, 0.6, 1.0}, 30, 0.8);
    Text(p->Cr(), {Font::Light, 40, 8}, "FOR PLAYING", kCx, 660, Align::Centre, palette::kText);
    Ornament(*p, kCx, 720, 300);
    Text(p->Cr(), {Font::Oblique, 26}, "The dyad will return.", kCx, 820, Align::Centre, palette::kTextDim);
    Text(p->Cr(), {Font::Bold, 18, 8}, "A CORVANE GAME", kCx, 960, Align::Centre, palette::kTextDim.WithAlpha(0.7));
    return p;
}

// F is deduced as a function pointer and captured by value, so the stored callable stays valid
// after Add returns. The names passed in are string literals, so a view of them stays valid too.
template <typename F>
void Add(Registry& r, std::string_view name, F f) {
    r.push_back({name, [f](CanvasSize c) { return f(c); }});
}

} // namespace

// Appends the pages in this order, splashes first, then the credits by number, then whatever
// RegisterPlayPages adds. The names are output file names and need not describe the picture: the
// second one holds the library tiles. Renaming a builder is free, but renaming a file changes what
// the registry offers.
void RegisterPages(Registry& r) {
    Add(r, "Splash_Corvane_Logo.png", SplashStudio);
    Add(r, "Splash_fmod_Logo.png", SplashLibraries);
    Add(r, "Splash_Team_Logo.png", SplashTeam);
    Add(r, "Credits-01.png", CreditsTitle);
    Add(r, "Credits-02.png", CreditsTeam);
    Add(r, "Credits-03.png", CreditsTools);
    Add(r, "Credits-04.png", CreditsLibraries);
    Add(r, "Credits-05.png", CreditsBuildLibraries);
    Add(r, "Credits-06.png", CreditsFont);
    Add(r, "Credits-07.png", CreditsThanks);
    RegisterPlayPages(r);
}

} // namespace assetgen::art
