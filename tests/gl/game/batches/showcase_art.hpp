// Stand-in pictures for the showcase frame, painted from signed distances so
// they have clean antialiased edges: the two player ships, enemies of both
// shapes, bullets, the shield ring, pick-ups, slot icons and key prompts,
// and three background layers that wrap horizontally. Ship and bullet
// sprites are greys and whites, tinted by the batch like the real art.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"

namespace showcase {

using VOREN::vec2;
using VOREN::vec4;

inline float Clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }
inline float Smooth(float a, float b, float x) {
    const float t = Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
// Coverage of a shape with signed distance d (negative inside) at a pixel
// size of px.
inline float Cover(float d, float px) { return Clamp01(0.5f - d / px); }
inline float Circle(vec2 p, vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }
inline float Ellipse(vec2 p, vec2 c, vec2 r) {
    const float k = std::hypot((p.x - c.x) / r.x, (p.y - c.y) / r.y);
    return (k - 1.0f) * std::min(r.x, r.y);
}
inline float Box(vec2 p, vec2 c, vec2 h) {
    const float dx = std::fabs(p.x - c.x) - h.x, dy = std::fabs(p.y - c.y) - h.y;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}
inline float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = Clamp01(VOREN::dot(pa, ba) / VOREN::dot(ba, ba));
    return VOREN::length(pa - ba * h) - r;
}
// Triangle through a, b, c (any winding).
inline float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto edge = [&](vec2 e0, vec2 e1) {
        const vec2 e = e1 - e0, w = p - e0;
        const float h = Clamp01(VOREN::dot(w, e) / VOREN::dot(e, e));
        return VOREN::length(w - e * h);
    };
    const float d = std::min(edge(a, b), std::min(edge(b, c), edge(c, a)));
    auto side = [&](vec2 e0, vec2 e1) { return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x); };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}
inline float Hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}
// Paints `shade` (grey level) over what is there with coverage a.
inline vec4 Over(vec4 under, float grey, float a) {
    const float outA = a + under.w * (1.0f - a);
    if (outA <= 0.0f) return vec4(0, 0, 0, 0);
    const float c = (grey * a + under.x * under.w * (1.0f - a)) / outA;
    return vec4(c, c, c, outA);
}
inline vec4 OverColor(vec4 under, vec4 color, float a) {
    a *= color.w;
    const float outA = a + under.w * (1.0f - a);
    if (outA <= 0.0f) return vec4(0, 0, 0, 0);
    vec4 out;
    for (int k = 0; k < 3; ++k) out[k] = (color[k] * a + under[k] * under.w * (1.0f - a)) / outA;
    out.w = outA;
    return out;
}

constexpr float kPx = 1.0f / 128.0f;

// The player, facing +x: a teardrop hull with crescent wings (circle) or a
// wedge with square fins (square).
inline vec4 PlayerShip(float u, float v, bool square) {
    const vec2 p(u, v);
    vec4 c(0, 0, 0, 0);
    if (!square) {
        const float wings = std::max(Circle(p, {0.40f, 0.5f}, 0.30f), -Circle(p, {0.52f, 0.5f}, 0.30f));
        c = Over(c, 0.62f + 0.2f * v, Cover(std::max(wings, u - 0.62f), kPx));
        const float hull = Ellipse(p, {0.50f, 0.5f}, {0.34f, 0.095f});
        c = Over(c, 0.78f + 0.22f * Smooth(0.45f, 0.6f, v), Cover(hull, kPx));
    } else {
        const float fins = std::min(Box(p, {0.36f, 0.71f}, {0.13f, 0.05f}), Box(p, {0.36f, 0.29f}, {0.13f, 0.05f}));
        c = Over(c, 0.6f + 0.2f * v, Cover(fins - 0.01f, kPx));
        const float hull = Triangle(p, {0.14f, 0.62f}, {0.14f, 0.38f}, {0.88f, 0.5f});
        c = Over(c, 0.8f + 0.2f * Smooth(0.45f, 0.6f, v), Cover(hull - 0.02f, kPx));
    }
    c = Over(c, 0.25f, Cover(Ellipse(p, {0.58f, 0.515f}, {0.08f, 0.03f}), kPx));
    c = Over(c, 1.0f, Cover(Circle(p, {0.15f, 0.5f}, 0.035f), kPx));
    return c;
}

// Enemies face -x. Circle kind: a disc with a cut ring and three prongs;
// square kind: a diamond with a square core and side fins.
inline vec4 EnemyShip(float u, float v, bool square, int variant) {
    const vec2 p(u, v);
    vec4 c(0, 0, 0, 0);
    if (!square) {
        for (int k = -1; k <= 1; ++k) {
            const float y = 0.5f + 0.2f * k;
            c = Over(c, 0.7f, Cover(Segment(p, {0.5f, 0.5f}, {0.14f + 0.05f * std::abs(k), y}, 0.03f), kPx));
        }
        c = Over(c, 0.82f + 0.18f * v, Cover(Circle(p, {0.55f, 0.5f}, 0.28f), kPx));
        c = Over(c, 0.45f, Cover(std::fabs(Circle(p, {0.55f, 0.5f}, 0.18f)) - 0.025f, kPx));
        c = Over(c, 1.0f, Cover(Circle(p, {0.55f, 0.5f}, 0.07f + 0.02f * variant), kPx));
    } else {
        const vec2 q((u - v) * 0.7071f + 0.5f, (u + v - 1.0f) * 0.7071f + 0.5f);
        c = Over(c, 0.7f,
                 Cover(std::min(Box(p, {0.6f, 0.2f}, {0.2f, 0.04f}), Box(p, {0.6f, 0.8f}, {0.2f, 0.04f})), kPx));
        c = Over(c, 0.85f + 0.15f * v, Cover(Box(q, {0.5f, 0.5f}, {0.25f, 0.25f}) - 0.02f, kPx));
        c = Over(c, 0.4f, Cover(Box(p, {0.5f, 0.5f}, {0.1f, 0.1f}) - 0.01f, kPx));
        c = Over(c, 1.0f, Cover(Box(p, {0.5f, 0.5f}, {0.04f + 0.015f * variant, 0.04f}), kPx));
    }
    return c;
}

// A bullet: a bright elongated drop (homing: a dart).
inline vec4 Bullet(float u, float v, bool homing) {
    const vec2 p(u, v);
    const float d = homing ? Triangle(p, {0.2f, 0.62f}, {0.2f, 0.38f}, {0.85f, 0.5f}) - 0.03f
                           : Ellipse(p, {0.5f, 0.5f}, {0.38f, 0.2f});
    const float core = Cover(Ellipse(p, {0.55f, 0.5f}, {0.2f, 0.08f}), kPx);
    vec4 c = Over(vec4(0, 0, 0, 0), 0.75f, Cover(d, kPx));
    return Over(c, 1.0f, core);
}

// The shield: a bright rim at 0.44 with a faint hexagon lattice inside.
inline vec4 Shield(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    const float rim = Cover(std::fabs(r - 0.44f) - 0.012f, kPx);
    const float x = u * 14.0f, y = v * 14.0f * 1.1547f;
    const float cell = std::fabs(std::sin(x * 3.14159f) * std::sin(y * 3.14159f + x * 1.5708f));
    const float lattice = Smooth(0.85f, 1.0f, cell) * Smooth(0.2f, 0.44f, r) * (r < 0.44f ? 0.25f : 0.0f);
    const float sheen = r < 0.44f ? Smooth(0.25f, 0.44f, r) * 0.2f : 0.0f;
    return vec4(1, 1, 1, Clamp01(rim + lattice + sheen));
}

// A pick-up orb in its own colour with a simple symbol per kind.
inline vec4 Pickup(float u, float v, int kind) {
    static const vec4 colors[6] = {{1.0f, 0.6f, 0.15f, 1},  {1.0f, 0.3f, 0.35f, 1}, {0.7f, 0.35f, 1.0f, 1},
                                   {0.55f, 0.2f, 0.95f, 1}, {1.0f, 0.9f, 0.2f, 1},  {0.3f, 1.0f, 0.45f, 1}};
    const vec2 p(u, v);
    const vec4 col = colors[kind];
    const float px = 1.0f / 256.0f;
    vec4 c(0, 0, 0, 0);
    if (kind == 3) { // the black hole itself: dark heart, bright accretion ring
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        const float ring = std::exp(-std::pow((r - 0.3f) / 0.06f, 2.0f));
        c = OverColor(c, col, Clamp01(ring * 1.2f) * Smooth(0.5f, 0.4f, r));
        return OverColor(c, vec4(0.02f, 0.0f, 0.05f, 1), Cover(Circle(p, {0.5f, 0.5f}, 0.22f), px));
    }
    c = OverColor(c, vec4(col.x * 0.35f, col.y * 0.35f, col.z * 0.35f, 0.9f),
                  Cover(Circle(p, {0.5f, 0.5f}, 0.42f), px));
    c = OverColor(c, col, Cover(std::fabs(Circle(p, {0.5f, 0.5f}, 0.4f)) - 0.025f, px));
    float symbol = 1.0f;
    const vec2 m(0.5f, 0.5f);
    switch (kind) {
    case 0: // radial burst
        for (int k = 0; k < 8; ++k) {
            const float a = k * 0.7854f;
            symbol = std::min(symbol, Segment(p, m + vec2(std::cos(a), std::sin(a)) * 0.08f,
                                              m + vec2(std::cos(a), std::sin(a)) * 0.26f, 0.025f));
        }
        break;
    case 1: // homing chevrons
        symbol =
            std::min(Segment(p, {0.35f, 0.65f}, {0.5f, 0.5f}, 0.03f), Segment(p, {0.35f, 0.35f}, {0.5f, 0.5f}, 0.03f));
        symbol = std::min(symbol, std::min(Segment(p, {0.5f, 0.65f}, {0.65f, 0.5f}, 0.03f),
                                           Segment(p, {0.5f, 0.35f}, {0.65f, 0.5f}, 0.03f)));
        break;
    case 2: // black hole swirl
        symbol = std::fabs(Circle(p, m, 0.17f)) - 0.03f;
        symbol = std::min(symbol, Circle(p, m, 0.07f));
        break;
    case 4: // spread fan
        for (int k = -1; k <= 1; ++k)
            symbol = std::min(symbol, Segment(p, {0.32f, 0.5f}, {0.68f, 0.5f + 0.18f * k}, 0.03f));
        break;
    default: // heal cross
        symbol = std::min(Box(p, m, {0.2f, 0.055f}), Box(p, m, {0.055f, 0.2f}));
        break;
    }
    return OverColor(c, vec4(1, 1, 1, 1), Cover(symbol, px));
}

// A key prompt: a keycap with the letter Q or W.
inline vec4 KeyPrompt(float u, float v, bool w) {
    const vec2 p(u, v);
    const float px = 1.0f / 256.0f;
    vec4 c = OverColor(vec4(0, 0, 0, 0), vec4(0.1f, 0.12f, 0.16f, 0.85f),
                       Cover(Box(p, {0.5f, 0.5f}, {0.3f, 0.3f}) - 0.08f, px));
    c = OverColor(c, vec4(0.8f, 0.9f, 1.0f, 1),
                  Cover(std::fabs(Box(p, {0.5f, 0.5f}, {0.3f, 0.3f}) - 0.08f) - 0.02f, px));
    float glyph;
    if (!w) {
        glyph = std::fabs(Ellipse(p, {0.5f, 0.52f}, {0.15f, 0.18f})) - 0.035f;
        glyph = std::min(glyph, Segment(p, {0.55f, 0.42f}, {0.66f, 0.3f}, 0.035f));
    } else {
        glyph =
            std::min(Segment(p, {0.3f, 0.7f}, {0.4f, 0.32f}, 0.035f), Segment(p, {0.4f, 0.32f}, {0.5f, 0.6f}, 0.035f));
        glyph = std::min(glyph, std::min(Segment(p, {0.5f, 0.6f}, {0.6f, 0.32f}, 0.035f),
                                         Segment(p, {0.6f, 0.32f}, {0.7f, 0.7f}, 0.035f)));
    }
    return OverColor(c, vec4(1, 1, 1, 1), Cover(glyph, px));
}

// Background layers at 3.8 x 2.0; every layer wraps horizontally (only
// whole-turn sines of u), so the scroll shows no seam.
inline float Wave(float u, float a, float b, float c) {
    const float t = u * 6.2831853f;
    return std::sin(t * a + c) * 0.5f + std::sin(t * b + c * 1.7f) * 0.3f;
}
inline vec4 Sky(float u, float v) {
    const vec4 top(0.02f, 0.02f, 0.08f, 1), low(0.22f, 0.05f, 0.24f, 1);
    vec4 c = VOREN::mix(low, top, Smooth(0.0f, 1.0f, v));
    const float gx = u * 160.0f, gy = v * 84.0f;
    const float cell = Hash(std::floor(gx), std::floor(gy));
    if (cell > 0.985f) {
        const float d = std::hypot(gx - std::floor(gx) - 0.5f, gy - std::floor(gy) - 0.5f);
        const float star = Smooth(0.35f, 0.0f, d) * (0.5f + 0.5f * Hash(gy, gx));
        c = c + vec4(star, star, star * 1.1f, 0);
    }
    const float band = std::exp(-std::pow((v - 0.35f - 0.05f * Wave(u, 1, 2, 0.3f)) / 0.12f, 2.0f)) * 0.12f;
    return c + vec4(band * 0.6f, band * 0.2f, band, 0);
}
inline vec4 Midground(float u, float v) {
    const float ridge = 0.42f + 0.1f * Wave(u, 2, 5, 1.0f) + 0.03f * Wave(u, 11, 17, 2.0f);
    if (v > ridge + 0.01f) return vec4(0, 0, 0, 0);
    const float a = Cover(v - ridge, 1.0f / 337.0f);
    vec4 c(0.09f, 0.04f, 0.16f, a);
    // Lit windows in a band below the ridge.
    const float gx = u * 190.0f, gy = v * 100.0f;
    if (v < ridge - 0.04f && v > 0.12f && Hash(std::floor(gx), std::floor(gy)) > 0.93f) c = vec4(1.0f, 0.75f, 0.45f, a);
    const float rim = Smooth(0.012f, 0.0f, ridge - v);
    return vec4(c.x + rim * 0.3f, c.y + rim * 0.1f, c.z + rim * 0.4f, c.w);
}
inline vec4 Foreground(float u, float v) {
    const float ground = 0.16f + 0.06f * Wave(u, 3, 7, 0.5f);
    if (v > ground + 0.01f) return vec4(0, 0, 0, 0);
    const float a = Cover(v - ground, 1.0f / 337.0f);
    const float rim = Smooth(0.008f, 0.0f, ground - v);
    return vec4(0.02f + rim * 0.1f, 0.03f + rim * 0.8f, 0.05f + rim * 0.9f, a);
}

} // namespace showcase
