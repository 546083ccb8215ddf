// Picture canvas, blur and PNG output.
#include "art/picture.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::art {

// Logical units are mapped to pixels with a separate scale for each axis, so 1200 x 200 units on a
// 600 x 200 canvas give scales of 0.5 and 1. Both logical sizes are divisors here and must not be
// zero. The round joins and caps apply to direct drawing through Cr() only; Layered makes its own
// context and has to set them again.
Picture::Picture(CanvasSize canvas_, double logicalW_, double logicalH_, bool wrapX_)
    : canvas(canvas_), logicalW(logicalW_), logicalH(logicalH_), wrapX(wrapX_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width, canvas.height);
    cr = cairo_create(surface);
    cairo_scale(cr, canvas.width / logicalW, canvas.height / logicalH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
    // The context lets go of the surface first, then the picture gives up the reference it got
    // when it created it. Pointers handed out by Cr() and Surface() are borrowed and must not
    // outlive the picture.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Taking the larger value means a stroke this wide covers at least one pixel on both axes. With
// 1200 x 200 units on 600 x 200 pixels the axes give 2 and 1, so the answer is 2.
double Picture::PixelSize() const { return std::max(logicalW / canvas.width, logicalH / canvas.height); }

// ADD sums the layer with what is already there and stops at full, so overlapping glows get
// brighter and can never darken the picture.
void Picture::Glow(double radius, double strength, const std::function<void(cairo_t*)>& draw) {
    Layered(radius, strength, CAIRO_OPERATOR_ADD, draw);
}

// OVER lets the layer cover what lies beneath, so a dark colour drawn here really does darken,
// which ADD cannot do.
void Picture::Soft(double radius, double strength, const std::function<void(cairo_t*)>& draw) {
    Layered(radius, strength, CAIRO_OPERATOR_OVER, draw);
}

// The work runs in a fixed order: record the shapes, find their box, rasterise that box small,
// blur it, then stretch it back over the canvas. Every size between the recording and the final
// paint is in small-layer pixels, not in logical units or canvas pixels.
void Picture::Layered(double radius, double strength, cairo_operator_t op, const std::function<void(cairo_t*)>& draw) {
    const double sx = canvas.width / logicalW;
    const double sy = canvas.height / logicalH;
    const double radiusPx = radius * std::max(sx, sy);
    // Blur a smaller copy: a wide glow has no detail worth the pixels.
    const double factor = std::clamp(radiusPx / 5.0, 1.0, 8.0);
    // A blur of 20 canvas pixels gives a factor of 4, so a canvas 1000 wide is blurred at 250.
    // Below 5 pixels the factor stays 1, and from 40 up it is held at 8. Rounding up and the floor
    // of 1 keep the layer from having no pixels.
    const int fullW = std::max(1, static_cast<int>(std::ceil(canvas.width / factor)));
    const int fullH = std::max(1, static_cast<int>(std::ceil(canvas.height / factor)));
    // The real ratios are worked out again because the rounding changes them: 1001 pixels at
    // factor 4 become 251, a ratio of about 3.99. Using 4 for the stretch would overshoot the
    // canvas edge.
    const double fx = static_cast<double>(canvas.width) / fullW;
    const double fy = static_cast<double>(canvas.height) / fullH;
    const double blurPx = radiusPx / std::max(fx, fy);

    // Record first, to blur only the box the shapes cover.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    // The recording has no bounds, so shapes beyond the canvas are kept, and the wrapping below
    // relies on that. `draw` must use the context it is given; anything it sends to the picture's
    // own context lands there unblurred.
    cairo_t* rc = cairo_create(recording);
    cairo_scale(rc, sx / fx, sy / fy);
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    draw(rc);
    cairo_destroy(rc);
    double ex, ey, ew, eh;
    cairo_recording_surface_ink_extents(recording, &ex, &ey, &ew, &eh);
    // Nothing was drawn, so the picture stays as it is.
    if (ew <= 0 || eh <= 0) {
        cairo_surface_destroy(recording);
        return;
    }
    // The margin has to hold all the blur's spread, or the halo would be cut off in a straight
    // line. At a radius of 5 the box radius is 2 and three passes reach 6 pixels, inside a margin
    // of 10.
    const double margin = blurPx * 1.6 + 2;
    int x0 = std::max(0, static_cast<int>(std::floor(ex - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(ey - margin)));
    int x1 = std::min(fullW, static_cast<int>(std::ceil(ex + ew + margin)));
    int y1 = std::min(fullH, static_cast<int>(std::ceil(ey + eh + margin)));
    // A wrapping picture's glow that reaches an edge must blur across it.
    const bool wrapHere = wrapX && (ex - margin < 0 || ex + ew + margin > fullW);
    // Wrapping in BlurSurface is done at the layer's own width, so the layer must span the whole
    // picture for its two ends to be true neighbours. The vertical range can stay tight.
    if (wrapHere) {
        x0 = 0;
        x1 = fullW;
    }
    // Shapes that lie wholly off the canvas leave an empty box after the clamping.
    if (x1 <= x0 || y1 <= y0) {
        cairo_surface_destroy(recording);
        return;
    }
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_t* lc = cairo_create(layer);
    cairo_set_source_surface(lc, recording, -x0, -y0);
    cairo_paint(lc);
    if (wrapHere) {
        // Shapes drawn past the edges come in from the other side.
        cairo_set_source_surface(lc, recording, -x0 - fullW, -y0);
        cairo_paint(lc);
        // This is the opposite shift: a shape at x = -3 lands at fullW - 3. One width is drawn
        // each way, so a shape further out than that does not come back in.
        cairo_set_source_surface(lc, recording, -x0 + fullW, -y0);
        cairo_paint(lc);
    }
    cairo_destroy(lc);
    cairo_surface_destroy(recording);
    // The flag is wrapHere and not wrapX, because a layer cut down to the shapes' box would
    // otherwise wrap at the sides of that box.
    BlurSurface(layer, blurPx, wrapHere);

    cairo_save(cr);
    // The layer is measured in pixels, so the logical scale is dropped and replaced by the stretch
    // from small pixels to canvas pixels. A clip the caller has set still applies.
    cairo_identity_matrix(cr);
    cairo_scale(cr, fx, fy);
    cairo_set_source_surface(cr, layer, x0, y0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // With PAD, bilinear samples at the rim repeat the edge pixel. Without it they would mix in
    // transparency and leave a faint seam along the canvas edge.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // PAD continues the edge pixels without end, so painting has to be clipped to the layer's box.
    // cairo_save does not keep the current path: the caller must not have one pending, because
    // this rectangle would join it and the clip would consume it.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, strength);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

// The blur runs at full resolution and includes alpha. The radius is converted by the horizontal
// scale.
void Picture::BlurAll(double radius) {
    const double sx = canvas.width / logicalW;
    BlurSurface(surface, radius * sx, wrapX);
}

namespace {

// One box pass along a row of premultiplied pixels (4 bytes each), in place.
// Outside the row reads as transparent, or wraps round.
void BoxRow(uint8_t* row, int count, int radius, bool wrap, std::vector<uint8_t>& copy) {
    // The row is overwritten as the window slides, so the sums must be read from an untouched
    // copy. The caller passes the buffer in to save an allocation for each row.
    copy.assign(row, row + static_cast<size_t>(count) * 4);
    const int window = 2 * radius + 1;
    // Adding half the window rounds to the nearest value: with a window of 5, a sum of 13 becomes
    // (13 + 2) / 5 = 3. All four channels round alike, so colour never ends up above alpha and the
    // pixels stay validly premultiplied.
    const uint32_t half = static_cast<uint32_t>(window / 2);
    auto at = [&](int i, int c) -> uint32_t {
        if (i < 0 || i >= count) {
            if (!wrap) return 0;
            // The remainder keeps the sign of i in C++, hence the correction: -1 in a row of 10
            // becomes 9. It also copes with a radius larger than the row.
            i %= count;
            if (i < 0) i += count;
        }
        return copy[static_cast<size_t>(i) * 4 + c];
    };
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int k = -radius; k <= radius; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += at(k, c);
    for (int i = 0; i < count; ++i) {
        uint8_t* px = row + static_cast<size_t>(i) * 4;
        // When both the entering and the leaving pixel lie in the row, the bounds test in `at` can
        // be skipped. The difference may be negative, but unsigned arithmetic wraps and the sum
        // still comes out right.
        const bool inside = i - radius >= 0 && i + radius + 1 < count;
        for (int c = 0; c < 4; ++c) {
            px[c] = static_cast<uint8_t>((sum[c] + half) / window);
            if (inside)
                sum[c] +=
                    copy[static_cast<size_t>(i + radius + 1) * 4 + c] - copy[static_cast<size_t>(i - radius) * 4 + c];
            else sum[c] += at(i + radius + 1, c) - at(i - radius, c);
        }
    }
}

// One box pass down the columns, a whole row at a time (cache friendly).
void BoxColumns(uint8_t* data, int w, int h, int stride, int radius, std::vector<uint8_t>& copy,
                std::vector<uint32_t>& sums) {
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The whole image is copied, packed without the stride's padding, because rows above y are
    // already blurred when they leave the window.
    copy.resize(rowBytes * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(y) * stride, rowBytes, copy.data() + rowBytes * y);
    sums.assign(rowBytes, 0);
    // Rows above or below the image add nothing, so this direction never wraps.
    auto add = [&](int y, int sign) {
        if (y < 0 || y >= h) return;
        const uint8_t* src = copy.data() + rowBytes * y;
        if (sign > 0)
            for (size_t i = 0; i < rowBytes; ++i) sums[i] += src[i];
        else
            for (size_t i = 0; i < rowBytes; ++i) sums[i] -= src[i];
    };
    for (int k = -radius; k <= radius; ++k) add(k, 1);
    const uint32_t window = static_cast<uint32_t>(2 * radius + 1), half = window / 2;
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = data + static_cast<size_t>(y) * stride;
        for (size_t i = 0; i < rowBytes; ++i) dst[i] = static_cast<uint8_t>((sums[i] + half) / window);
        // Row y is done, so the window moves to y + 1: with radius 2, going from row 5 to 6 brings
        // in row 8 and drops row 3.
        add(y + radius + 1, 1);
        add(y - radius, -1);
    }
}

} // namespace

void BlurSurface(cairo_surface_t* surface, double radiusPixels, bool wrapX) {
    if (radiusPixels < 0.5) return;
    // cairo must finish pending drawing before the bytes are touched directly, and mark_dirty at
    // the end tells it that they have changed.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three passes of a box of width 2r+1 approximate a Gaussian of sigma
    // sqrt(3 * ((2r+1)^2 - 1) / 12); pick r for sigma = radius / 2.
    const double sigma = radiusPixels / 2.0;
    // Solving the formula above for the width gives 2r + 1 = sqrt(4 * sigma^2 + 1). A radius of 10
    // has sigma 5, so the root is about 10.05, r about 4.5, rounded to 5. At least 1 is used so
    // that a small radius still blurs.
    const int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    std::vector<uint8_t> copy;
    std::vector<uint32_t> sums;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) BoxRow(data + static_cast<size_t>(y) * stride, w, r, wrapX, copy);
        BoxColumns(data, w, h, stride, r, copy, sums);
    }
    cairo_surface_mark_dirty(surface);
}

namespace {

// Colour for the fully transparent pixels. Texture filtering and mipmaps mix
// a transparent pixel's colour into its visible neighbours (the colour is not
// weighted by alpha), so transparent black would put dark fringes round every
// sprite. Each transparent pixel takes the colour of what is near it instead:
// a blurred copy at 1/4 size, then at 1/16, then the picture's mean colour.
struct ColourField {
    int w = 0, h = 0, factor = 1;
    // Colour is kept multiplied by alpha, so clear cells add no black to an average. Dividing by
    // the averaged alpha later gives the mean colour of the visible pixels alone.
    std::vector<float> premul; // r, g, b, a per cell

    // Box-filters one line of cells in place (3 passes, wrapping if asked).
    static void BlurLine(float* base, int count, int step, int radius, bool wrap, std::vector<float>& tmp) {
        tmp.resize(static_cast<size_t>(count) * 4);
        // `step` is the distance in floats between neighbouring cells: 4 along a row, and a whole
        // row's length down a column.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < 4; ++c)
                    tmp[static_cast<size_t>(i) * 4 + c] = base[static_cast<size_t>(i) * step + c];
            auto at = [&](int i, int c) -> float {
                if (wrap) {
                    i %= count;
                    if (i < 0) i += count;
                } else if (i < 0 || i >= count) {
                    return 0.f;
                }
                return tmp[static_cast<size_t>(i) * 4 + c];
            };
            float sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k)
                for (int c = 0; c < 4; ++c) sum[c] += at(k, c);
            const float inv = 1.f / (2 * radius + 1);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < 4; ++c) {
                    base[static_cast<size_t>(i) * step + c] = sum[c] * inv;
                    sum[c] += at(i + radius + 1, c) - at(i - radius, c);
                }
            }
        }
    }

    // Averages blocks of `f` x `f` source cells, then blurs.
    static ColourField Down(const float* src, int sw, int sh, int f, bool wrap) {
        ColourField out;
        // Rounding up keeps a partial last block: 10 source cells with f = 4 make 3 blocks, the
        // last covering 2 cells. That is why each block counts its cells instead of dividing by f
        // * f.
        out.w = std::max(1, (sw + f - 1) / f);
        out.h = std::max(1, (sh + f - 1) / f);
        out.premul.assign(static_cast<size_t>(out.w) * out.h * 4, 0.f);
        std::vector<float> count(static_cast<size_t>(out.w) * out.h, 0.f);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const size_t o = static_cast<size_t>(y / f) * out.w + x / f;
                for (int c = 0; c < 4; ++c) out.premul[o * 4 + c] += src[(static_cast<size_t>(y) * sw + x) * 4 + c];
                count[o] += 1;
            }
        for (size_t i = 0; i < count.size(); ++i)
            for (int c = 0; c < 4; ++c) out.premul[i * 4 + c] /= count[i];
        std::vector<float> tmp;
        // Three passes of radius 3 spread each cell by up to 9 cells, which is 36 pixels at
        // quarter size. Only the rows can wrap.
        for (int y = 0; y < out.h; ++y)
            BlurLine(out.premul.data() + static_cast<size_t>(y) * out.w * 4, out.w, 4, 3, wrap, tmp);
        for (int x = 0; x < out.w; ++x)
            BlurLine(out.premul.data() + static_cast<size_t>(x) * 4, out.h, out.w * 4, 3, false, tmp);
        return out;
    }
};

// Only the colour of pixels whose output alpha is 0 is written; alpha itself never changes. The
// colours come from the cairo pixels, not from `rgba`, so the edge fade in WritePng does not
// weaken them.
void BleedColour(uint8_t* rgba, const uint32_t* argb, int w, int h, size_t stridePixels, bool wrap) {
    std::vector<float> full(static_cast<size_t>(w) * h * 4);
    double mean[4] = {0, 0, 0, 0};
    bool anyClear = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * stridePixels + x];
            float* f = &full[(static_cast<size_t>(y) * w + x) * 4];
            f[0] = ((p >> 16) & 0xff) / 255.f;
            f[1] = ((p >> 8) & 0xff) / 255.f;
            f[2] = (p & 0xff) / 255.f;
            f[3] = (p >> 24) / 255.f;
            for (int c = 0; c < 4; ++c) mean[c] += f[c];
            anyClear |= (p >> 24) == 0;
        }
    // With no clear pixel there is nothing to fill. With no visible pixel there is no colour to
    // spread, and `put` would divide by zero.
    if (!anyClear || mean[3] <= 0) return;
    ColourField near = ColourField::Down(full.data(), w, h, 4, wrap);
    near.factor = 4;
    ColourField far = ColourField::Down(near.premul.data(), near.w, near.h, 4, wrap);
    far.factor = 16;
    auto put = [](uint8_t* dst, const float* premul) {
        for (int c = 0; c < 3; ++c)
            // Clamped to 0..1 first: adding a half rounds (the bytes are
            // pinned by the asset hash list).
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            dst[c] = static_cast<uint8_t>(std::clamp(premul[c] / premul[3], 0.f, 1.f) * 255.f + 0.5f);
    };
    // These are plain sums, not means. `put` divides by the alpha sum, so the pixel count cancels
    // out.
    const float meanPremul[4] = {static_cast<float>(mean[0]), static_cast<float>(mean[1]), static_cast<float>(mean[2]),
                                 static_cast<float>(mean[3])};
    // Bilinear lookups, so the filled colour has no blocks (and wraps). The
    // weights of each column and row are worked out once.
    struct Tap {
        int i0, i1;
        float t;
    };
    auto taps = [](int n, int cells, int factor, bool wrapAround) {
        std::vector<Tap> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Pixel centres are matched to cell centres. Pixel 0 at factor 4 gives 0.5 / 4 - 0.5 =
            // -0.375, so the cells are -1 and 0 with a weight of 0.625 on the second. Cell -1 then
            // becomes the last cell when wrapping, or cell 0 when clamped.
            double f = (i + 0.5) / factor - 0.5;
            int i0 = static_cast<int>(std::floor(f));
            const float t = static_cast<float>(f - i0);
            int i1 = i0 + 1;
            if (wrapAround) {
                i0 = ((i0 % cells) + cells) % cells;
                i1 = ((i1 % cells) + cells) % cells;
            } else {
                i0 = std::clamp(i0, 0, cells - 1);
                i1 = std::clamp(i1, 0, cells - 1);
            }
            out[static_cast<size_t>(i)] = {i0, i1, t};
        }
        return out;
    };
    const auto nearX = taps(w, near.w, 4, wrap), nearY = taps(h, near.h, 4, false);
    const auto farX = taps(w, far.w, 16, wrap), farY = taps(h, far.h, 16, false);
    auto sample = [](const ColourField& f, const Tap& tx, const Tap& ty, float* out) {
        const float* r0 = &f.premul[static_cast<size_t>(ty.i0) * f.w * 4];
        const float* r1 = &f.premul[static_cast<size_t>(ty.i1) * f.w * 4];
        for (int k = 0; k < 4; ++k) {
            const float top = r0[tx.i0 * 4 + k] + (r0[tx.i1 * 4 + k] - r0[tx.i0 * 4 + k]) * tx.t;
            const float bottom = r1[tx.i0 * 4 + k] + (r1[tx.i1 * 4 + k] - r1[tx.i0 * 4 + k]) * tx.t;
            out[k] = top + (bottom - top) * ty.t;
        }
    };
    float v[4];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* dst = rgba + (static_cast<size_t>(y) * w + x) * 4;
            if (dst[3] != 0) continue;
            sample(near, nearX[static_cast<size_t>(x)], nearY[static_cast<size_t>(y)], v);
            // Too little alpha nearby would make the division in `put` unstable, so the search
            // widens to the coarse field and finally to the mean of the whole picture.
            if (v[3] > 1e-4f) {
                put(dst, v);
                continue;
            }
            sample(far, farX[static_cast<size_t>(x)], farY[static_cast<size_t>(y)], v);
            if (v[3] > 1e-5f) {
                put(dst, v);
                continue;
            }
            put(dst, meanPremul);
        }
}

} // namespace

// Colour is first made straight, then the edges are faded, then clear pixels are filled. The fade
// must come before the filling, because it can bring further pixels down to alpha 0. `error` is
// set only when writing fails.
bool Picture::WritePng(const std::string& path, std::string& error) const {
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int channels = canvas.channels;
    std::vector<uint8_t> out(static_cast<size_t>(canvas.width) * canvas.height * channels);
    for (int y = 0; y < canvas.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = out.data() + static_cast<size_t>(y) * canvas.width * channels;
        for (int x = 0; x < canvas.width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (channels == 4) {
                // cairo stores premultiplied colour; PNG wants it straight.
                if (a != 0 && a != 255) {
                    // With alpha 128 and a stored 64 this gives (64 * 255 + 64) / 128 = 128. The
                    // cap at 255 covers stored colour that is above its alpha.
                    r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                    g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                    b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
                } else if (a == 0) {
                    r = g = b = 0;
                }
                dst[x * 4 + 0] = static_cast<uint8_t>(r);
                dst[x * 4 + 1] = static_cast<uint8_t>(g);
                dst[x * 4 + 2] = static_cast<uint8_t>(b);
                dst[x * 4 + 3] = static_cast<uint8_t>(a);
            } else {
                // Opaque pages: premultiplied colour is the colour over black.
                dst[x * channels + 0] = static_cast<uint8_t>(r);
                dst[x * channels + 1] = static_cast<uint8_t>(g);
                dst[x * channels + 2] = static_cast<uint8_t>(b);
            }
        }
    }
    // Colour is straight by now, so the fade changes alpha alone. Wrapping pictures are left out
    // because their left and right edges have to meet at full strength.
    if (channels == 4 && edgeFade && !wrapX) {
        // The band is a fortieth of the shorter side: 12 pixels for 512, and never fewer than 2.
        const int band = std::max(2, std::min(canvas.width, canvas.height) / 40);
        auto ramp = [band](int i, int n) {
            const int d = std::min(i, n - 1 - i);
            if (d >= band) return 1.0;
            const double t = (d + 0.5) / band;
            // A smooth S-curve from 0 to 1. With a band of 12 the outermost pixel has t of about
            // 0.04 and a factor of about 0.005, which takes alpha 255 down to 1. In the corners
            // the two factors multiply and it reaches 0.
            return t * t * (3 - 2 * t);
        };
        for (int y = 0; y < canvas.height; ++y) {
            const double fy = ramp(y, canvas.height);
            for (int x = 0; x < canvas.width; ++x) {
                const double f = fy * ramp(x, canvas.width);
                if (f >= 1.0) continue;
                uint8_t& a = out[(static_cast<size_t>(y) * canvas.width + x) * 4 + 3];
                a = static_cast<uint8_t>(a * f);
            }
        }
    }
    if (channels == 4)
        BleedColour(out.data(), reinterpret_cast<const uint32_t*>(data), canvas.width, canvas.height,
                    static_cast<size_t>(stride) / 4, wrapX);
    if (!stbi_write_png(path.c_str(), canvas.width, canvas.height, channels, out.data(), canvas.width * channels)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace assetgen::art
