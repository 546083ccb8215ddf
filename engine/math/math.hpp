// Small vector and matrix types for the engine and the game.
// Matrices are column-major (m[c][r] is row r of column c), laid out exactly as
// GLSL expects, so they can be copied into GPU buffers as they are.
#pragma once

#include <cmath>
#include <cstddef>

namespace VOREN {

// Supplies the vector and matrix arithmetic as plain value types with no shared state. The vectors
// are runs of floats whose operators come from one macro that loops over operator[], and the
// matrices store their columns as those vectors. Vectors stand on the right of a matrix, so in a
// product the rightmost factor acts first. Default matrices are the identity, which lets the
// projection and translation builders set only the entries that differ.
struct vec2 {
    float x = 0.0f, y = 0.0f;
    constexpr vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a bare float never turns into a vector silently: v * 2.0f picks the scalar
    // overload, while v + 1.0f does not compile.
    constexpr explicit vec2(float s) : x(s), y(s) {}
    // There is no range check: index 0 is x and anything else lands on y. The generated operators
    // depend on this to reach the members by number.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : y; }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : y; }
};

// Also serves as a column of mat3, so its three floats must stay adjacent and in this order.
struct vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit vec3(float s) : x(s), y(s), z(s) {}
    // Lifts a 2D value into homogeneous form: z = 1 makes a point that a mat3 can translate, z = 0
    // a direction that it only turns and scales.
    constexpr vec3(vec2 v, float z_) : x(v.x), y(v.y), z(z_) {}
    // An index of 2 or more gives z, so a loop that runs too far rereads or overwrites z instead
    // of leaving the struct.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

// Column type of mat4 and its operand. The macro below derives the component count from sizeof, 16
// / 4 = 4 here, so a member that is not a float would break its loops.
struct vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr vec4() = default;
    constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit vec4(float s) : x(s), y(s), z(s), w(s) {}
    // With w = 1 the vector is moved by the translation column of a mat4; with w = 0 that column
    // drops out.
    constexpr vec4(vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

// Component-wise arithmetic, generated for the three vector types. V is a
// type name, which cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VN_VEC_OPS(V)                                                       \
    constexpr V operator+(V a, V b) {                                       \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] + b[i]; \
        return r;                                                           \
    }                                                                       \
    constexpr V operator-(V a, V b) {                                       \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] - b[i]; \
        return r;                                                           \
    }                                                                       \
    constexpr V operator*(V a, V b) {                                       \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] * b[i]; \
        return r;                                                           \
    }                                                                       \
    constexpr V operator/(V a, V b) {                                       \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] / b[i]; \
        return r;                                                           \
    }                                                                       \
    constexpr V operator*(V a, float s) {                                   \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] * s;    \
        return r;                                                           \
    }                                                                       \
    constexpr V operator*(float s, V a) { return a * s; }                   \
    constexpr V operator/(V a, float s) {                                   \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = a[i] / s;    \
        return r;                                                           \
    }                                                                       \
    constexpr V operator-(V a) {                                            \
        V r;                                                                \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) r[i] = -a[i];       \
        return r;                                                           \
    }                                                                       \
    constexpr V& operator+=(V& a, V b) {                                    \
        a = a + b;                                                          \
        return a;                                                           \
    }                                                                       \
    constexpr V& operator-=(V& a, V b) {                                    \
        a = a - b;                                                          \
        return a;                                                           \
    }                                                                       \
    constexpr V& operator*=(V& a, float s) {                                \
        a = a * s;                                                          \
        return a;                                                           \
    }                                                                       \
    constexpr V& operator*=(V& a, V b) {                                    \
        a = a * b;                                                          \
        return a;                                                           \
    }                                                                       \
    constexpr V& operator/=(V& a, float s) {                                \
        a = a / s;                                                          \
        return a;                                                           \
    }                                                                       \
    constexpr bool operator==(V a, V b) {                                   \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i)                     \
            if (a[i] != b[i]) return false;                                 \
        return true;                                                        \
    }                                                                       \
    constexpr bool operator!=(V a, V b) { return !(a == b); }               \
    constexpr float dot(V a, V b) {                                         \
        float s = 0.0f;                                                     \
        for (std::size_t i = 0; i < sizeof(V) / 4; ++i) s += a[i] * b[i];   \
        return s;                                                           \
    }                                                                       \
    inline float length(V a) { return std::sqrt(dot(a, a)); }               \
    inline V normalize(V a) {                                               \
        float l = length(a);                                                \
        return l != 0.0f ? a / l : a;                                       \
    }                                                                       \
    constexpr V mix(V a, V b, float t) { return a + (b - a) * t; }

// Multiplying two vectors works per component, (2, 3) * (4, 5) = (8, 15), while dot sums those
// products to 23. Normalizing a zero vector returns it unchanged instead of dividing by zero. The
// blend factor of mix is not clamped, so t = 1.5 goes past b. Equality is exact, with no tolerance
// for rounding.
VN_VEC_OPS(vec2)
VN_VEC_OPS(vec3)
VN_VEC_OPS(vec4)
#undef VN_VEC_OPS
// NOLINTEND(bugprone-macro-parentheses)

inline float distance(vec2 a, vec2 b) { return length(a - b); }

// 3 x 3 column-major matrix: cols[c][r].
struct mat3 {
    // Starts as the identity, so a matrix that was never set leaves vectors unchanged.
    vec3 cols[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    constexpr mat3() = default;
    // Selects a column, not a row: m[2][0] is the x entry of the third column, where 2D transforms
    // keep their translation.
    constexpr vec3& operator[](std::size_t c) { return cols[c]; }
    constexpr const vec3& operator[](std::size_t c) const { return cols[c]; }
    // Gives the first of nine floats, running column by column. The pointer is valid only as long
    // as the matrix lives.
    constexpr const float* data() const { return &cols[0].x; }
};

// Written out: the transform system multiplies thousands of these a frame.
constexpr vec3 MulColumn(const mat3& a, const vec3& v) {
    // Adds up the columns of a, weighted by the components of v. With identity columns 0 and 1 and
    // column 2 = (10, 20, 1), the point (1, 2, 1) becomes (11, 22, 1).
    return vec3(a.cols[0].x * v.x + a.cols[1].x * v.y + a.cols[2].x * v.z,
                a.cols[0].y * v.x + a.cols[1].y * v.y + a.cols[2].y * v.z,
                a.cols[0].z * v.x + a.cols[1].z * v.y + a.cols[2].z * v.z);
}

// The order matters: the result applies b first and then a, so translation * rotation turns about
// the origin before moving.
constexpr mat3 operator*(const mat3& a, const mat3& b) {
    mat3 r;
    // Each result column is a applied to the same column of b. Writing into r keeps both operands
    // intact, even for m = m * m.
    r.cols[0] = MulColumn(a, b.cols[0]);
    r.cols[1] = MulColumn(a, b.cols[1]);
    r.cols[2] = MulColumn(a, b.cols[2]);
    return r;
}

constexpr vec3 operator*(const mat3& m, vec3 v) { return MulColumn(m, v); }

// 4 x 4 column-major matrix: cols[c][r].
struct mat4 {
    // The builders below rely on this identity start for every entry they leave alone, including
    // the 1 in the last corner that keeps w unchanged.
    vec4 cols[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    constexpr mat4() = default;
    constexpr vec4& operator[](std::size_t c) { return cols[c]; }
    constexpr const vec4& operator[](std::size_t c) const { return cols[c]; }
    constexpr const float* data() const { return &cols[0].x; }
};

constexpr mat4 operator*(const mat4& a, const mat4& b) {
    mat4 r;
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of a times column of b: i walks the columns of a while it walks the rows of b,
            // because the first index is always the column.
            for (std::size_t i = 0; i < 4; ++i) s += a[i][row] * b[c][i];
            r[c][row] = s;
        }
    return r;
}

constexpr vec4 operator*(const mat4& m, vec4 v) {
    vec4 r;
    // The translation in column 3 is scaled by v.w, so it moves points (w = 1) and leaves
    // directions (w = 0) where they are.
    for (std::size_t row = 0; row < 4; ++row)
        r[row] = m[0][row] * v.x + m[1][row] * v.y + m[2][row] * v.z + m[3][row] * v.w;
    return r;
}

// Orthographic projection with the same conventions as glOrtho.
constexpr mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Opposite bounds must differ, as each pair's difference is a divisor. Passing bottom greater
    // than top is allowed and flips the picture vertically.
    mat4 m;
    // Scales the width to the clip range of length 2: for left 0 and right 800 this is 0.0025, so
    // x = 800 gives 2 before the shift in column 3.
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    // Negative because the view looks down -z: z = -zNear lands on -1 and z = -zFar on 1.
    m[2][2] = -2.0f / (zFar - zNear);
    // Moves the centre of the box to 0. With 0 and 800 it is -1, so x = 0 ends at -1 and x = 800
    // at 2 - 1 = 1.
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return m;
}

constexpr mat4 Translate(vec3 t) {
    mat4 m;
    // Replaces the whole last column, so w must be 1 here. Translating (1, 2, 3, 1) by (5, 0, 0)
    // gives (6, 2, 3, 1).
    m[3] = vec4(t, 1.0f);
    return m;
}

inline constexpr float kPi = 3.14159265358979323846f;
// The transform setters and the C++ trigonometric functions take radians, so degrees pass through
// here first: 90 becomes about 1.5708.
constexpr float Radians(float degrees) { return degrees * (kPi / 180.0f); }
constexpr float Degrees(float radians) { return radians * (180.0f / kPi); }
template <typename T>
constexpr T Clamp(T v, T lo, T hi) {
    // Needs lo <= hi. Clamp(12, 0, 10) fails the first test, passes 10 < 12 and gives 10. A float
    // NaN fails both tests and comes back unchanged.
    return v < lo ? lo : (hi < v ? hi : v);
}

} // namespace VOREN
