// Scenery helpers.
#include "art/scenery.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::art::scenery {

// A shape that crosses one side edge shows its cut-off part at the other. With width 1000, a disc
// at x 995 of radius 10 overhangs by 5, and the k = -1 pass fills 0 to 5. The save and restore
// keep the shifts from adding up, but they do not cover the current path, so draw must fill,
// stroke or clear what it builds.
void Wrapped(cairo_t* cr, double width, const std::function<void(cairo_t*)>& draw) {
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * width, 0);
        draw(cr);
        cairo_restore(cr);
    }
}

void Sky(Picture& p, std::initializer_list<std::pair<double, Rgba>> stops) {
    cairo_t* cr = p.Cr();
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, p.H());
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(pat, t, c.r, c.g, c.b, c.a);
    cairo_save(cr);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_restore(cr);
    // The context held its own reference while painting; this drops ours.
    cairo_pattern_destroy(pat);
}

void DrawNebula(Picture& p, const Nebula& n) {
    // Computed at quarter resolution: clouds have no fine detail. Two spare
    // rows above and below keep the repeat filter away from the visible rows.
    const int w = std::max(8, p.PixelWidth() / 4);
    // A picture 1080 pixels high gives 270 visible rows and a surface of 274.
    const int hVisible = std::max(8, p.PixelHeight() / 4);
    const int pad = 2;
    const int h = hVisible + 2 * pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    TileNoise noise(n.seed, n.cells);
    TileNoise warp(n.seed + 77, n.cells);
    const double aspect = static_cast<double>(hVisible) / w;
    for (int y = 0; y < h; ++y) {
        // Rows are sampled at their centres. Subtracting pad puts v = 0 at the top of the first
        // visible row, so the spare rows carry the same noise on past the picture.
        const double v = (y - pad + 0.5) / hVisible;
        // Soft vertical band.
        double band = 1;
        const double edge = 0.18;
        if (v < n.yFrom + edge) band = std::clamp((v - n.yFrom) / edge, 0.0, 1.0);
        // The min lets the two ramps overlap when the band is narrower than two edges.
        if (v > n.yTo - edge) band = std::min(band, std::clamp((n.yTo - v) / edge, 0.0, 1.0));
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w;
            // The width spans a whole number of cells, so the clouds can meet at the seam; aspect
            // keeps the cells square.
            const double nx = u * n.cells, ny = v * n.cells * aspect;
            const double wx = warp.Fbm(nx, ny, 3) - 0.5;
            double d = noise.Fbm(nx + wx * 1.5, ny + wx * 1.2, n.octaves);
            // Rescales what lies above the threshold, which must be below 1. With threshold 0.45
            // and gain 1.6, noise of 0.6 gives 0.15 * 1.6 / 0.55, about 0.44, and density is full
            // from about 0.79.
            d = std::clamp((d - n.threshold) * n.gain / (1 - n.threshold), 0.0, 1.0) * band;
            const Rgba c = n.outer.Mix(n.inner, std::pow(d, 0.8));
            const double a = std::clamp(d * n.alpha, 0.0, 1.0);
            // Clamped to 0..1 first: adding a half rounds. The pictures'
            // bytes are pinned by the asset hash list.
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            const auto byte = [](double x) { return static_cast<uint32_t>(std::clamp(x, 0.0, 1.0) * 255 + 0.5); };
            // ARGB32 holds premultiplied colour, hence the channels times a.
            row[x] = (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
        }
    }
    // Cairo must be told of pixels written behind its back before it reads the surface.
    cairo_surface_mark_dirty(s);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The vertical scale uses hVisible, not h: the visible rows alone fill the picture and the
    // spare ones fall outside it.
    const double sx = static_cast<double>(p.PixelWidth()) / w, sy = static_cast<double>(p.PixelHeight()) / hVisible;
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, s, 0, -pad);
    cairo_pattern_t* pat = cairo_get_source(cr);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_BILINEAR);
    // Repeat lets the bilinear filter blend the first and last columns, so no seam shows where the
    // layer wraps.
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, 0, 0, w, hVisible);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void Stars(Picture& p, uint64_t seed, int count, double minR, double maxR, double alpha, double yFrom, double yTo,
           const Rgba& tint) {
    Rng rng(seed);
    cairo_t* cr = p.Cr();
    const double W = p.W(), H = p.H();
    struct Star {
        double x, y, r, a;
    };
    std::vector<Star> bright;
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(yFrom * H, yTo * H);
        // Cubing makes most stars small: t passes the 0.55 limit for bright stars only when the
        // unit draw exceeds about 0.82.
        const double t = std::pow(rng.Unit(), 3.0);
        const double r = minR + (maxR - minR) * t;
        const double a = alpha * (0.35 + 0.65 * rng.Unit());
        const Rgba c = tint.Mix(rng.Chance(0.5) ? Rgba{0.7, 0.85, 1.0} : Rgba{1.0, 0.9, 0.8}, 0.4);
        // All random values are drawn before this call, so the three copies of a star match.
        Wrapped(cr, W, [&](cairo_t* c2) {
            Circle(c2, x, y, r);
            SetColour(c2, c.WithAlpha(a));
            cairo_fill(c2);
        });
        if (t > 0.55) bright.push_back({x, y, r, a});
    }
    if (bright.empty()) return;
    p.Glow(maxR * 6, 0.8, [&](cairo_t* g) {
        for (const auto& s : bright) {
            Wrapped(g, W, [&](cairo_t* c2) {
                Circle(c2, s.x, s.y, s.r * 1.6);
                SetColour(c2, tint.WithAlpha(s.a));
                cairo_fill(c2);
            });
        }
    });
    for (const auto& s : bright) {
        Wrapped(cr, W, [&](cairo_t* c2) {
            // A star of radius 2 gets arms 14 long, fading to nothing at their tips.
            const double L = s.r * 7;
            cairo_move_to(c2, s.x - L, s.y);
            cairo_line_to(c2, s.x + L, s.y);
            cairo_move_to(c2, s.x, s.y - L);
            cairo_line_to(c2, s.x, s.y + L);
            UsePattern(c2, Radial(s.x, s.y, 0, L, {{0, tint.WithAlpha(s.a * 0.9)}, {1, tint.WithAlpha(0)}}));
            cairo_set_line_width(c2, std::max(0.6, s.r * 0.35));
            cairo_stroke(c2);
        });
    }
}

std::vector<double> Ridge(uint64_t seed, int samples, int cells, double base, double amplitude, int octaves) {
    TileNoise noise(seed, cells);
    std::vector<double> ys(static_cast<size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        // The modulo sends the last sample back to u = 0, so both ends have the same height and
        // the ridge joins itself. samples must be above zero.
        const double u = static_cast<double>(i % samples) / samples;
        ys[static_cast<size_t>(i)] = base + (noise.Fbm(u * cells, 0.5, octaves) - 0.5) * 2 * amplitude;
    }
    return ys;
}

void RidgePath(cairo_t* cr, const std::vector<double>& ys, double width, double height, bool down) {
    // Needs at least two heights, since n divides below. The closed path is left on the context
    // for the caller to paint.
    const size_t n = ys.size() - 1;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i <= n; ++i) {
        const double x = width * static_cast<double>(i) / static_cast<double>(n);
        if (i == 0) cairo_move_to(cr, x, ys[i]);
        else cairo_line_to(cr, x, ys[i]);
    }
    // Two units beyond the picture, so the closing edge stays out of sight.
    const double edge = down ? height + 2 : -2;
    cairo_line_to(cr, width, edge);
    cairo_line_to(cr, 0, edge);
    cairo_close_path(cr);
}

} // namespace assetgen::art::scenery

namespace assetgen::art::scenery {

void Grain(Picture& p, uint64_t seed, int amount) {
    cairo_surface_t* s = cairo_get_target(p.Cr());
    // Finishes pending drawing before the bytes are touched directly.
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    Rng rng(seed);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint8_t* px = row + x * 4;
            const int a = px[3];
            // Empty pixels take no random number, so the grain pattern depends on what is already
            // drawn.
            if (a == 0) continue;
            // With amount 2 this is the remainder by 5, less 2: a step from -2 to 2. All three
            // channels share it, so the grain shifts brightness rather than hue.
            const int d = static_cast<int>(rng.Next() % static_cast<uint64_t>(2 * amount + 1)) - amount;
            // Premultiplied: a channel may not exceed alpha.
            for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::clamp(px[c] + d, 0, a));
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace assetgen::art::scenery
