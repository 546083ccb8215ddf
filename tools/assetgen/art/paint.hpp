// The drawing toolkit shared by every picture family: colours of the game,
// neon strokes with glow, gradients, basic shapes and text set in DejaVu
// through cairo's font API.
#pragma once

#include "art/picture.hpp"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assetgen::art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba Mix(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba Scaled(double k) const { return {r * k, g * k, b * k, a}; }
};

namespace palette {
inline constexpr Rgba kCircle{0.0, 1.0, 1.0}; // circle polarity
inline constexpr Rgba kSquare{1.0, 0.0, 0.6}; // square polarity
inline constexpr Rgba kWhite{1.0, 1.0, 1.0};
inline constexpr Rgba kBlack{0.0, 0.0, 0.0};
inline constexpr Rgba kInk{0.018, 0.022, 0.055}; // the darkest background tone
inline constexpr Rgba kNight{0.04, 0.05, 0.12};
inline constexpr Rgba kSteel{0.55, 0.6, 0.72};
inline constexpr Rgba kText{0.94, 0.96, 1.0};
inline constexpr Rgba kTextDim{0.62, 0.68, 0.82};
inline constexpr Rgba kGold{1.0, 0.78, 0.25};
inline constexpr Rgba kAmber{1.0, 0.52, 0.1};
inline constexpr Rgba kViolet{0.62, 0.34, 1.0};
inline constexpr Rgba kGreen{0.3, 1.0, 0.5};
inline constexpr Rgba kBlue{0.4, 0.62, 1.0};
inline constexpr Rgba kRed{1.0, 0.22, 0.25};
} // namespace palette

using PathFn = std::function<void(cairo_t*)>;

void SetColour(cairo_t* cr, const Rgba& c);

// A gradient pattern from (offset, colour) stops; the caller owns it.
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Rgba>> stops);
cairo_pattern_t* Radial(double cx, double cy, double r0, double r1,
                        std::initializer_list<std::pair<double, Rgba>> stops);
// Sets the pattern as source and releases our reference.
void UsePattern(cairo_t* cr, cairo_pattern_t* pattern);

// Shapes: each appends a closed sub-path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c);
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void PolygonV(cairo_t* cr, const std::vector<std::pair<double, double>>& points);
void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation);
void Circle(cairo_t* cr, double cx, double cy, double radius);

// A neon line: a blurred halo, the coloured tube and a light core.
struct Neon {
    Rgba colour;
    double width = 2;
    double glow = 10;      // halo blur radius, logical units
    double strength = 0.9; // halo brightness
    double core = 0.6;     // how far the core is pushed toward white
};
void NeonStroke(Picture& pic, const PathFn& path, const Neon& neon);
// Halo only, around a filled shape.
void GlowFill(Picture& pic, const PathFn& path, const Rgba& colour, double radius, double strength);

// Text. Sizes are em sizes in logical units; tracking is extra space between
// letters in logical units.
enum class Font { Regular, Bold, Condensed, CondensedBold, Light, Mono, MonoBold, Oblique };
enum class Align { Left, Centre, Right };
struct TextStyle {
    Font font = Font::Bold;
    double size = 24;
    double tracking = 0;
};

// Empty when every DejaVu face the pictures use was loaded from its file;
// otherwise which files are missing.
std::string FontsReady();
void SelectFont(cairo_t* cr, const TextStyle& style);
double TextWidth(cairo_t* cr, const TextStyle& style, std::string_view text);
// Cap height of DejaVu Sans as a share of the em: centre caps with it.
inline double CapHeight(const TextStyle& style) { return style.size * 0.729; }
// The largest size (at most style.size) at which text fits in maxWidth.
TextStyle Fit(cairo_t* cr, TextStyle style, std::string_view text, double maxWidth);
void TextPath(cairo_t* cr, const TextStyle& style, std::string_view text, double x, double baseline, Align align);
void Text(cairo_t* cr, const TextStyle& style, std::string_view text, double x, double baseline, Align align,
          const Rgba& colour);
// Text with a halo of its own colour (or glowColour).
void GlowText(Picture& pic, const TextStyle& style, std::string_view text, double x, double baseline, Align align,
              const Rgba& colour, const Rgba& glowColour, double radius, double strength);
// Breaks text into lines no wider than maxWidth.
std::vector<std::string> WrapLines(cairo_t* cr, const TextStyle& style, std::string_view text, double maxWidth);

} // namespace assetgen::art
