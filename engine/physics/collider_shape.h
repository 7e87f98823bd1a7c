// Collider shapes as scene data describes them, their validation, and their scaled outlines.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace lk {

// A box of `size` centred at `offset`, turned by `angle` radians about its centre. A box with a
// side of zero is legal: it exists but has no outline, so it is never hit and never touches.
struct BoxShape {
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
    float angle = 0.0f;
};

struct CircleShape {
    float radius = 0.5f;
    Vec2 offset;
};

// A convex polygon of 3 to 8 points, in either winding. Points on a straight edge are allowed.
struct PolygonShape {
    std::vector<Vec2> points;
};

using ColliderShape = std::variant<BoxShape, CircleShape, PolygonShape>;

inline constexpr int kMaxPolygonPoints = 8;
// No size, offset or point of a shape, scaled or not, reaches further: past it the physics
// library's mass and bounds computations overflow.
inline constexpr float kMaxColliderUnits = 10000.0f;
// A scene holding more colliders is refused when it is read.
inline constexpr int kMaxSceneColliders = 20000;

// Why `shape` cannot become a collider, in words for a log line; empty when it can.
std::string shapeProblem(const ColliderShape& shape);

// A shape after scaling, in the frame it was given in: a circle, a counter-clockwise strictly
// convex polygon, or nothing when the shape is too small to exist (a zero-size box).
struct ShapeOutline {
    enum class Kind { None, Circle, Polygon };
    Kind kind = Kind::None;
    Vec2 center;
    float radius = 0.0f;
    std::array<Vec2, kMaxPolygonPoints> points{};
    int count = 0;
    // Kind None because the scaled shape reaches past kMaxColliderUnits.
    bool tooLarge = false;
};

// `scale` multiplies offsets, sizes and points per axis; a circle takes the larger axis.
// Expects a shape without a problem. A scaled shape that reaches past kMaxColliderUnits (or
// overflows) has no outline either, and says so.
ShapeOutline scaledOutline(const ColliderShape& shape, Vec2 scale);

}  // namespace lk
