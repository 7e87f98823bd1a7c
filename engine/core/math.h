// Small value types for positions, turns and colours, and the few helpers the game needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lk {

// Defines plain value types whose short operations are inline, while the longer quaternion and
// matrix work is only declared. Vec3 links them: Quat turns it, and Mat4 is built from it and maps
// it as a point or as a direction. Default values are neutral: zero vectors, the identity turn and
// matrix, opaque white. Operators return new values, except += and -= on the vectors, which change
// their left operand.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 4, 1.5) gives 5.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec2 normalized() const {
        float m = magnitude();
        // A vector this short becomes zero instead of being divided by almost nothing, so the
        // result is not certain to have length 1.
        return m > 1e-12f ? *this / m : Vec2{};
    }
    // Equality as the game means it: squared distance below 1e-10.
    bool approx(Vec2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Swapping the operands flips the sign: X cross Y is Z, Y cross X is -Z.
    constexpr Vec3 cross(Vec3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-12f ? *this / m : Vec3{};
    }
    // The limit is on the squared distance, so points less than 0.00001 apart count as equal.
    bool approx(Vec3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Unit quaternion for 3D turns; Euler angles are degrees applied Z, then X, then Y.
struct Quat {
    // w must start at 1: with all four at zero this would be no turn at all, and rotate relies on
    // unit length.
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(Vec3 degrees);
    static Quat eulerZ(float degrees) { return angleAxis(degrees, {0, 0, 1}); }
    // The shortest turn that carries direction `from` onto direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    // a * b turns by b first, then by a.
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // This is the conjugate, which is the inverse only while the quaternion has unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Euler degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    // Compares component by component, so q and -q are unequal although they turn alike.
    bool operator==(const Quat&) const = default;
};

// Colour with float channels, normally in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
    // Channels are multiplied without clamping, alpha included, so white leaves the other colour
    // unchanged.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color lerp(const Color& a, const Color& b, float t) {
        // The lk:: is needed: inside Color the name lerp finds this static member, which hides the
        // free functions.
        return {lk::lerp(a.r, b.r, t), lk::lerp(a.g, b.g, t), lk::lerp(a.b, b.b, t),
                lk::lerp(a.a, b.a, t)};
    }
};

// Colour with byte channels; conversion clamps each float channel to 0..1, times 255, rounded.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color32&) const = default;
    static Color32 from(const Color& c) {
        auto ch = [](float v) {
            // Clamping comes first so that the narrowing to a byte cannot wrap. 0.5 gives 127.5,
            // which lround takes away from zero to 128.
            return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
        };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    // Passing the result to from() gives the same bytes back. The other way round loses precision:
    // 0.5 becomes 128 and returns as about 0.502.
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Affine 3D transform as a column-major 4x4 matrix (last row 0 0 0 1).
struct Mat4 {
    // Column i starts at m[i * 4]: the three axes begin at m[0], m[4] and m[8], and the
    // translation is m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    // a * b applies b first, so a parent's matrix goes on the left of its child's.
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Mat4 inverseAffine() const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    // i must be 0 to 3, as nothing checks it. In a matrix from trs with a unit quaternion, the
    // length of columns 0 to 2 is the size of the scale on that axis.
    Vec3 column(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2]}; }
};

}  // namespace lk
