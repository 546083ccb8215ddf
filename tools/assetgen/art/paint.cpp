// Drawing toolkit: colours, gradients, shapes, neon strokes and text.
#include "art/paint.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace assetgen::art {

// Wraps cairo in small helpers for colours, gradients, outlines, neon effects and text. Shape
// functions and TextPath only append to the current path, and a later fill or stroke paints it, so
// one outline can serve both the blurred glow layer and the sharp drawing on top. The text
// functions go through SelectFont, which takes its faces from a table loaded once and shared by
// the whole process. TextWidth and TextPath space letters by the same rule, and Fit, WrapLines and
// alignment depend on that agreement.
void SetColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Stops run from 0 at (x0, y0) to 1 at (x1, y1). The caller owns the returned pattern and normally
// passes it to UsePattern, which releases it.
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Rgba>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    return p;
}

// Both circles share one centre, so the colours change evenly outward from r0 (stop 0) to r1 (stop
// 1). Ownership is as for Linear.
cairo_pattern_t* Radial(double cx, double cy, double r0, double r1,
                        std::initializer_list<std::pair<double, Rgba>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    return p;
}

void UsePattern(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    // The context holds its own reference after cairo_set_source, so this gives up only the
    // caller's. The pattern must not be used or released again by the caller.
    cairo_pattern_destroy(pattern);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, or opposite corners would overlap. A 100 x 20
    // box with r = 15 gets r = 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    const double pi = M_PI;
    // cairo_arc draws a line from the current point to its start. A new sub-path removes that
    // point, so no stray line comes in from an earlier shape. Between the four corners the same
    // behaviour draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
    // Capped like the rounded radius, so the cuts on one side can meet but not cross. At the cap
    // the flat part of the shorter side shrinks to nothing.
    c = std::min({c, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + c, y);
    cairo_line_to(cr, x + w - c, y);
    cairo_line_to(cr, x + w, y + c);
    cairo_line_to(cr, x + w, y + h - c);
    cairo_line_to(cr, x + w - c, y + h);
    cairo_line_to(cr, x + c, y + h);
    cairo_line_to(cr, x, y + h - c);
    cairo_line_to(cr, x, y + c);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    PolygonV(cr, std::vector<std::pair<double, double>>(points));
}

// Joins the points in the order given and closes the outline. An empty list adds no points, and
// the closing call then acts only on a path that was already there.
void PolygonV(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // Corner 0 lies at the angle `rotation`, and since y grows downward the others follow
        // clockwise. Four sides at 0 give a diamond, at pi / 4 an upright square.
        const double a = rotation + 2 * M_PI * i / sides;
        const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void NeonStroke(Picture& pic, const PathFn& path, const Neon& neon) {
    if (neon.strength > 0) {
        pic.Glow(neon.glow, neon.strength, [&](cairo_t* g) {
            path(g);
            SetColour(g, neon.colour);
            cairo_set_line_width(g, neon.width * 2.2);
            cairo_stroke(g);
        });
    }
    cairo_t* cr = pic.Cr();
    cairo_save(cr);
    path(cr);
    SetColour(cr, neon.colour);
    cairo_set_line_width(cr, neon.width);
    // Keeps the path so that the narrow core can be stroked along the same line. The core is mixed
    // toward white and then given the line's own alpha, so a faint line keeps a faint core.
    cairo_stroke_preserve(cr);
    SetColour(cr, neon.colour.Mix(palette::kWhite, neon.core).WithAlpha(neon.colour.a));
    cairo_set_line_width(cr, neon.width * 0.42);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints only the glow. Callers that want a solid shape fill it themselves afterwards, as Raven
// does for the eye.
void GlowFill(Picture& pic, const PathFn& path, const Rgba& colour, double radius, double strength) {
    pic.Glow(radius, strength, [&](cairo_t* g) {
        path(g);
        SetColour(g, colour);
        cairo_fill(g);
    });
}

namespace {

// Each face comes from its own file: a family name would go through
// fontconfig, which quietly substitutes another face on a machine without
// the DejaVu extras, and the pictures would differ between machines.
const char* FileOf(Font f) {
    switch (f) {
    case Font::Regular: return "DejaVuSans.ttf";
    case Font::Bold: return "DejaVuSans-Bold.ttf";
    case Font::Condensed: return "DejaVuSansCondensed.ttf";
    case Font::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Font::Light: return "DejaVuSans-ExtraLight.ttf";
    case Font::Mono: return "DejaVuSansMono.ttf";
    case Font::MonoBold: return "DejaVuSansMono-Bold.ttf";
    case Font::Oblique: return "DejaVuSans-Oblique.ttf";
    }
    return "DejaVuSans.ttf";
}

// The position here is also the index into LoadedFonts::faces. A new Font value needs an entry
// here as well as in FileOf; without one FaceOf falls back to the first, Regular.
constexpr Font kAllFonts[] = {Font::Regular, Font::Bold, Font::Condensed, Font::CondensedBold,
                              Font::Light,   Font::Mono, Font::MonoBold,  Font::Oblique};

// A face that failed to load stays null and adds its message to `error`, so an empty `error` means
// that all of them loaded.
struct LoadedFonts {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[std::size(kAllFonts)] = {};
    std::string error;
};

// Loaded once, on first use, for every thread; kept for the whole run.
const LoadedFonts& Fonts() {
    // C++ runs the initialiser of a local static once, even when several threads arrive together.
    // The environment variable is therefore read only at that moment, and changing it later has no
    // effect.
    static const LoadedFonts fonts = [] {
        LoadedFonts loaded;
        if (FT_Init_FreeType(&loaded.library) != 0) {
            loaded.error = "FreeType could not start";
            return loaded;
        }
        // ASSETGEN_FONT_DIR: another folder of the same files (the build's
        // folder is compiled in).
        const char* folder = std::getenv("ASSETGEN_FONT_DIR");
        const std::string dir = folder != nullptr && folder[0] != '\0' ? folder : DYADRA_FONT_DIR;
        for (std::size_t i = 0; i < std::size(kAllFonts); ++i) {
            const std::string file = dir + "/" + FileOf(kAllFonts[i]);
            FT_Face face = nullptr;
            // Carries on after a failure, so one run names all the missing files, joined by "; ".
            if (FT_New_Face(loaded.library, file.c_str(), 0, &face) != 0) {
                loaded.error += (loaded.error.empty() ? "" : "; ") + file + " is missing or unreadable";
                continue;
            }
            // The cairo face refers to the FT_Face without taking it over, so the FreeType face
            // and library have to stay open as long as it is used. Neither is closed here.
            loaded.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
        return loaded;
    }();
    return fonts;
}

cairo_font_face_t* FaceOf(Font f) {
    for (std::size_t i = 0; i < std::size(kAllFonts); ++i)
        if (kAllFonts[i] == f) return Fonts().faces[i];
    return Fonts().faces[0];
}

// Splits UTF-8 into one string per code point, for letter-spaced text.
std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three;
        // other bytes from 0x80 up count as four. The text is expected to be valid UTF-8. The next
        // line stops a sequence cut short at the end from reading past the text.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        n = std::min(n, text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Uses the advance and not the ink width, so spaces count too. The font must already be selected
// on the context.
double Advance(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

} // namespace

std::string FontsReady() { return Fonts().error; }

void SelectFont(cairo_t* cr, const TextStyle& style) {
    // FontsReady() is checked before any drawing; a face missing here
    // would leave cairo's default, so it is checked again.
    if (cairo_font_face_t* face = FaceOf(style.font)) cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, style.size);
    // Glyphs are drawn under non-uniform scales: no hinting, smooth outlines.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Leaves the style's font selected on the context. Tracking counts between letters only, not after
// the last: three letters of 10 with tracking 4 measure 30 + 8 = 38.
double TextWidth(cairo_t* cr, const TextStyle& style, std::string_view text) {
    SelectFont(cr, style);
    if (style.tracking == 0) return Advance(cr, std::string(text));
    const auto cps = CodePoints(text);
    double w = 0;
    for (const auto& cp : cps) w += Advance(cr, cp);
    if (!cps.empty()) w += style.tracking * static_cast<double>(cps.size() - 1);
    return w;
}

// Only ever shrinks. Size and tracking scale together, so the spacing keeps its look: a text 400
// wide with a limit of 300 goes from size 44 to 33.
TextStyle Fit(cairo_t* cr, TextStyle style, std::string_view text, double maxWidth) {
    const double w = TextWidth(cr, style, text);
    if (w > maxWidth && w > 0) {
        const double k = maxWidth / w;
        style.size *= k;
        style.tracking *= k;
    }
    return style;
}

// Appends outlines without clearing the path or painting. Tracked text is placed letter by letter
// with the same advances TextWidth adds up, so centred and right-aligned text lands where it was
// measured.
void TextPath(cairo_t* cr, const TextStyle& style, std::string_view text, double x, double baseline, Align align) {
    const double w = TextWidth(cr, style, text);
    SelectFont(cr, style);
    double pen = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    if (style.tracking == 0) {
        cairo_move_to(cr, pen, baseline);
        cairo_text_path(cr, std::string(text).c_str());
        return;
    }
    for (const auto& cp : CodePoints(text)) {
        cairo_move_to(cr, pen, baseline);
        cairo_text_path(cr, cp.c_str());
        pen += Advance(cr, cp) + style.tracking;
    }
}

void Text(cairo_t* cr, const TextStyle& style, std::string_view text, double x, double baseline, Align align,
          const Rgba& colour) {
    cairo_save(cr);
    // Drops any unfinished path, which the fill would otherwise paint too. cairo_save keeps the
    // font and colour for the caller but not the path.
    cairo_new_path(cr);
    TextPath(cr, style, text, x, baseline, align);
    SetColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The glow goes down first so that the sharp letters stay on top. The glow layer has its own
// context, and TextPath selects the font there again.
void GlowText(Picture& pic, const TextStyle& style, std::string_view text, double x, double baseline, Align align,
              const Rgba& colour, const Rgba& glowColour, double radius, double strength) {
    pic.Glow(radius, strength, [&](cairo_t* g) {
        TextPath(g, style, text, x, baseline, align);
        SetColour(g, glowColour);
        cairo_fill(g);
    });
    Text(pic.Cr(), style, text, x, baseline, align, colour);
}

// Fills lines greedily, breaking at spaces only. If "aa bb" fits and "aa bb cc" does not, the
// result is "aa bb" and "cc". Empty text gives no lines.
std::vector<std::string> WrapLines(cairo_t* cr, const TextStyle& style, std::string_view text, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find(' ', i);
        if (j == std::string_view::npos) j = text.size();
        const std::string word(text.substr(i, j - i));
        const std::string trial = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a word wider than maxWidth stand alone on its line,
        // unbroken, and keeps an empty line from being pushed ahead of it.
        if (!line.empty() && TextWidth(cr, style, trial) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
        i = j + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace assetgen::art
