// Picture canvas, blur and PNG output.
#include "art/picture.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::art {

Picture::Picture(CanvasSize canvas_, double logicalW_, double logicalH_, bool wrapX_)
    : canvas(canvas_), logicalW(logicalW_), logicalH(logicalH_), wrapX(wrapX_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width, canvas.height);
    cr = cairo_create(surface);
    cairo_scale(cr, canvas.width / logicalW, canvas.height / logicalH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

double Picture::PixelSize() const {
    return std::max(logicalW / canvas.width, logicalH / canvas.height);
}

void Picture::Glow(double radius, double strength, const std::function<void(cairo_t*)>& draw) {
    Layered(radius, strength, CAIRO_OPERATOR_ADD, draw);
}

void Picture::Soft(double radius, double strength, const std::function<void(cairo_t*)>& draw) {
    Layered(radius, strength, CAIRO_OPERATOR_OVER, draw);
}

void Picture::Layered(double radius, double strength, cairo_operator_t op,
                      const std::function<void(cairo_t*)>& draw) {
    const double sx = canvas.width / logicalW;
    const double sy = canvas.height / logicalH;
    const double radiusPx = radius * std::max(sx, sy);
    // Blur a smaller copy: a wide glow has no detail worth the pixels.
    const double factor = std::clamp(radiusPx / 5.0, 1.0, 8.0);
    const int fullW = std::max(1, static_cast<int>(std::ceil(canvas.width / factor)));
    const int fullH = std::max(1, static_cast<int>(std::ceil(canvas.height / factor)));
    const double fx = static_cast<double>(canvas.width) / fullW;
    const double fy = static_cast<double>(canvas.height) / fullH;
    const double blurPx = radiusPx / std::max(fx, fy);

    // Record first, to blur only the box the shapes cover.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    cairo_scale(rc, sx / fx, sy / fy);
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    draw(rc);
    cairo_destroy(rc);
    double ex, ey, ew, eh;
    cairo_recording_surface_ink_extents(recording, &ex, &ey, &ew, &eh);
    if (ew <= 0 || eh <= 0) {
        cairo_surface_destroy(recording);
        return;
    }
    const double margin = blurPx * 1.6 + 2;
    int x0 = std::max(0, static_cast<int>(std::floor(ex - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(ey - margin)));
    int x1 = std::min(fullW, static_cast<int>(std::ceil(ex + ew + margin)));
    int y1 = std::min(fullH, static_cast<int>(std::ceil(ey + eh + margin)));
    // A wrapping picture's glow that reaches an edge must blur across it.
    const bool wrapHere = wrapX && (ex - margin < 0 || ex + ew + margin > fullW);
    if (wrapHere) {
        x0 = 0;
        x1 = fullW;
    }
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
        cairo_set_source_surface(lc, recording, -x0 + fullW, -y0);
        cairo_paint(lc);
    }
    cairo_destroy(lc);
    cairo_surface_destroy(recording);
    BlurSurface(layer, blurPx, wrapHere);

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_scale(cr, fx, fy);
    cairo_set_source_surface(cr, layer, x0, y0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, strength);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void Picture::BlurAll(double radius) {
    const double sx = canvas.width / logicalW;
    BlurSurface(surface, radius * sx, wrapX);
}

namespace {

// One box pass over `count` samples spaced `step` apart (premultiplied bytes,
// four channels interleaved). Samples outside read as transparent, or wrap.
void BoxLine(uint8_t* line, int count, int step, int radius, bool wrap, std::vector<uint32_t>& scratch) {
    scratch.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) scratch[static_cast<size_t>(i) * 4 + c] = line[static_cast<size_t>(i) * step + c];
    const int window = 2 * radius + 1;
    uint32_t sum[4] = {0, 0, 0, 0};
    auto sample = [&](int i, int c) -> uint32_t {
        if (wrap) {
            i %= count;
            if (i < 0) i += count;
        } else if (i < 0 || i >= count) {
            return 0;
        }
        return scratch[static_cast<size_t>(i) * 4 + c];
    };
    for (int k = -radius; k <= radius; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += sample(k, c);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            line[static_cast<size_t>(i) * step + c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
            sum[c] += sample(i + radius + 1, c);
            sum[c] -= sample(i - radius, c);
        }
    }
}

}  // namespace

void BlurSurface(cairo_surface_t* surface, double radiusPixels, bool wrapX) {
    if (radiusPixels < 0.5) return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three passes of a box of width 2r+1 approximate a Gaussian of sigma
    // sqrt(3 * ((2r+1)^2 - 1) / 12); pick r for sigma = radius / 2.
    const double sigma = radiusPixels / 2.0;
    const int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    std::vector<uint32_t> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) BoxLine(data + static_cast<size_t>(y) * stride, w, 4, r, wrapX, scratch);
        for (int x = 0; x < w; ++x) BoxLine(data + static_cast<size_t>(x) * 4, h, stride, r, false, scratch);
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
    std::vector<float> premul;  // r, g, b, a per cell

    // Box-filters one line of cells in place (3 passes, wrapping if asked).
    static void BlurLine(float* base, int count, int step, int radius, bool wrap, std::vector<float>& tmp) {
        tmp.resize(static_cast<size_t>(count) * 4);
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < 4; ++c) tmp[static_cast<size_t>(i) * 4 + c] = base[static_cast<size_t>(i) * step + c];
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
        for (int y = 0; y < out.h; ++y) BlurLine(out.premul.data() + static_cast<size_t>(y) * out.w * 4, out.w, 4, 3, wrap, tmp);
        for (int x = 0; x < out.w; ++x) BlurLine(out.premul.data() + static_cast<size_t>(x) * 4, out.h, out.w * 4, 3, false, tmp);
        return out;
    }
};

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
    if (!anyClear || mean[3] <= 0) return;
    const ColourField near = ColourField::Down(full.data(), w, h, 4, wrap);
    const ColourField far = ColourField::Down(near.premul.data(), near.w, near.h, 4, wrap);
    auto put = [](uint8_t* dst, const float* premul) {
        for (int c = 0; c < 3; ++c)
            dst[c] = static_cast<uint8_t>(std::clamp(premul[c] / premul[3], 0.f, 1.f) * 255.f + 0.5f);
    };
    const float meanPremul[4] = {static_cast<float>(mean[0]), static_cast<float>(mean[1]),
                                 static_cast<float>(mean[2]), static_cast<float>(mean[3])};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* dst = rgba + (static_cast<size_t>(y) * w + x) * 4;
            if (dst[3] != 0) continue;
            const float* a = &near.premul[(static_cast<size_t>(y / 4) * near.w + x / 4) * 4];
            if (a[3] > 1e-4f) { put(dst, a); continue; }
            const float* b = &far.premul[(static_cast<size_t>(y / 16) * far.w + x / 16) * 4];
            if (b[3] > 1e-5f) { put(dst, b); continue; }
            put(dst, meanPremul);
        }
}

}  // namespace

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
    if (channels == 4 && edgeFade && !wrapX) {
        const int band = std::max(2, std::min(canvas.width, canvas.height) / 40);
        auto ramp = [band](int i, int n) {
            const int d = std::min(i, n - 1 - i);
            if (d >= band) return 1.0;
            const double t = (d + 0.5) / band;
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

}  // namespace assetgen::art
