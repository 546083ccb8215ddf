// Picture: one cairo canvas with a logical drawing space. Each picture is
// composed in the units of its on-screen aspect and mapped onto its texture
// array's canvas, so a stretched quad shows it unstretched. Also holds the
// soft-glow layers (drawn small, blurred, added back) and the PNG writer.
#pragma once

#include "art/catalog.hpp"

#include <cairo.h>

#include <functional>
#include <string>

namespace assetgen::art {

class Picture {
public:
    // canvas: pixel size; logicalW x logicalH: the drawing space. wrapX makes
    // blurs wrap around horizontally, for backgrounds that tile as they scroll.
    Picture(CanvasSize canvas, double logicalW, double logicalH, bool wrapX = false);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* Cr() const { return cr; }
    cairo_surface_t* Surface() const { return surface; }
    double W() const { return logicalW; }
    double H() const { return logicalH; }
    int PixelWidth() const { return canvas.width; }
    int PixelHeight() const { return canvas.height; }
    bool WrapsX() const { return wrapX; }
    // Logical units per pixel (the larger axis), for hairline-thin strokes.
    double PixelSize() const;

    // Draws `draw` into a smaller layer, blurs it by `radius` logical units
    // and adds it onto this picture with `strength` (operator ADD).
    void Glow(double radius, double strength, const std::function<void(cairo_t*)>& draw);
    // Same, composited with OVER: a soft shadow or haze rather than light.
    void Soft(double radius, double strength, const std::function<void(cairo_t*)>& draw);
    // Blurs the whole picture in place.
    void BlurAll(double radius);

    // Pictures on quads fade to nothing in their outermost pixels, so no glow
    // ends in a hard line at the quad's edge and the texture's repeat wrap
    // never filters one edge into the other. Off for tiling layers and for
    // pictures meant to fill their quad to the edge.
    void SetEdgeFade(bool on) { edgeFade = on; }

    // Writes straight-alpha RGBA (or RGB) PNG; false with a message in error.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    void Layered(double radius, double strength, cairo_operator_t op, const std::function<void(cairo_t*)>& draw);

    CanvasSize canvas;
    double logicalW;
    double logicalH;
    bool wrapX;
    bool edgeFade = true;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// Three box passes in each direction: close to a Gaussian of the radius given
// in pixels. Works on a cairo ARGB32 image surface.
void BlurSurface(cairo_surface_t* surface, double radiusPixels, bool wrapX);

} // namespace assetgen::art
