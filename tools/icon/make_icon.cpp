// make_icon: the desktop icon, drawn from the generated player ship.
// Usage: make_icon <ship.png> <icon.png> [size]
// A missing ship picture (a build without the art) is not an error: no icon
// is written and the package goes without one.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void RoundedSquare(cairo_t* cr, double size, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - radius, radius, radius, -1.5708, 0.0);
    cairo_arc(cr, size - radius, size - radius, radius, 0.0, 1.5708);
    cairo_arc(cr, radius, size - radius, radius, 1.5708, 3.14159);
    cairo_arc(cr, radius, radius, radius, 3.14159, 4.71239);
    cairo_close_path(cr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon <ship.png> <icon.png> [size]\n");
        return 2;
    }
    // Garbage reads as 0, refused just below.
    // NOLINTNEXTLINE(cert-err34-c)
    const int size = argc > 3 ? std::atoi(argv[3]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: size %d out of 16..1024\n", size);
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(argv[1], ec)) {
        std::printf("make_icon: no %s (the build has no art yet), no icon\n", argv[1]);
        std::filesystem::remove(argv[2], ec);
        return 0;
    }
    cairo_surface_t* ship = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(ship) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_icon: cannot read %s: %s\n", argv[1],
                     cairo_status_to_string(cairo_surface_status(ship)));
        return 1;
    }

    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(icon);
    const double s = size;

    // A dark tile with the two polarity colours glowing from opposite corners.
    RoundedSquare(cr, s, s * 0.18);
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(base, 0.0, 0.07, 0.06, 0.16);
    cairo_pattern_add_color_stop_rgb(base, 1.0, 0.02, 0.02, 0.06);
    cairo_set_source(cr, base);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(base);
    cairo_save(cr);
    cairo_clip(cr);
    const double glows[2][5] = {{0.2, 0.2, 0.0, 1.0, 1.0}, {0.85, 0.85, 1.0, 0.0, 0.6}};
    for (const auto& g : glows) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(g[0] * s, g[1] * s, 0, g[0] * s, g[1] * s, s * 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, g[2], g[3], g[4], 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, g[2], g[3], g[4], 0.0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 0.0, 1.0, 1.0, 0.8);
    cairo_stroke(cr);

    // The ship, light-drawn as the game tints it, coloured cyan here.
    const double shipSize = s * 0.78;
    const double scale = shipSize / cairo_image_surface_get_width(ship);
    cairo_save(cr);
    cairo_translate(cr, (s - shipSize) / 2, (s - shipSize) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, ship, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 0.35, 1.0, 1.0);
    cairo_mask_surface(cr, ship, 0, 0);
    cairo_restore(cr);

    cairo_destroy(cr);
    const cairo_status_t written = cairo_surface_write_to_png(icon, argv[2]);
    cairo_surface_destroy(icon);
    cairo_surface_destroy(ship);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[2], cairo_status_to_string(written));
        return 1;
    }
    return 0;
}
