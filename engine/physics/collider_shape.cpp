// Validation of collider shapes and their scaled outlines; pure geometry, no physics library.
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lk {
namespace {

// Below these a box or circle has no outline. The area floor keeps the physics library's mass
// computation, which refuses polygons of (almost) no area, out of trouble.
constexpr float kMinSide = 1e-3f;
constexpr float kMinEdge = 1e-4f;
constexpr float kMinArea = 5e-7f;
constexpr float kMinRadius = 1e-4f;
// Relative size of a cross product below which three points count as on one line.
constexpr float kCollinear = 1e-5f;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// False for NaN too.
bool withinReach(float x) {
    return std::fabs(x) <= kMaxColliderUnits;
}

bool withinReach(Vec2 v) {
    return withinReach(v.x) && withinReach(v.y);
}

const std::string kTooLarge =
    " reaches past " + std::to_string(static_cast<int>(kMaxColliderUnits)) + " world units";

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 scaled(Vec2 v, Vec2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

std::string pointName(std::size_t i) {
    return "point " + std::to_string(i);
}

// Turns `points` into a counter-clockwise strictly convex outline, dropping points that lie on
// a straight edge. Returns the problem when the points do not make a convex polygon.
std::string convexOutline(const Vec2* points, std::size_t count, ShapeOutline& out) {
    if (count < 3 || count > static_cast<std::size_t>(kMaxPolygonPoints)) {
        return "a polygon needs 3 to " + std::to_string(kMaxPolygonPoints) + " points, not " +
               std::to_string(count);
    }
    float area2 = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (!finite(points[i])) return pointName(i) + " is not a finite number";
        Vec2 edge = points[(i + 1) % count] - points[i];
        if (edge.magnitude() < kMinEdge) {
            return pointName(i) + " and the next one coincide";
        }
        area2 += cross(points[i], points[(i + 1) % count]);
    }
    if (std::fabs(area2) * 0.5f < kMinArea) return "the polygon has no area";
    const float winding = area2 > 0.0f ? 1.0f : -1.0f;

    // Every corner must turn the same way and the turns must add up to one full circle; a
    // star turns the same way at every corner but goes round twice.
    float turning = 0.0f;
    std::array<Vec2, kMaxPolygonPoints> kept{};
    int keptCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 in = points[i] - points[(i + count - 1) % count];
        Vec2 outEdge = points[(i + 1) % count] - points[i];
        float c = cross(in, outEdge) * winding;
        float d = in.dot(outEdge);
        turning += std::atan2(c, d);
        bool straight = std::fabs(c) <= kCollinear * in.magnitude() * outEdge.magnitude();
        if (straight && d > 0.0f) continue;
        if (c <= 0.0f) return "the polygon is not convex at " + pointName(i);
        kept[static_cast<std::size_t>(keptCount++)] = points[i];
    }
    if (std::fabs(turning - 2.0f * std::numbers::pi_v<float>) > 0.1f) {
        return "the polygon crosses itself";
    }
    out.kind = ShapeOutline::Kind::Polygon;
    out.count = keptCount;
    for (int i = 0; i < keptCount; ++i) {
        int from = winding > 0.0f ? i : keptCount - 1 - i;
        out.points[static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(from)];
    }
    return {};
}

ShapeOutline boxOutline(const BoxShape& box, Vec2 scale) {
    ShapeOutline out;
    if (std::fabs(box.size.x * scale.x) < kMinSide || std::fabs(box.size.y * scale.y) < kMinSide) {
        return out;
    }
    const float c = std::cos(box.angle);
    const float s = std::sin(box.angle);
    const Vec2 half = box.size * 0.5f;
    const Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 turned{c * corners[i].x - s * corners[i].y, s * corners[i].x + c * corners[i].y};
        points[i] = scaled(box.offset + turned, scale);
    }
    if (!convexOutline(points, 4, out).empty()) return {};
    return out;
}

// The outline before its reach is checked.
ShapeOutline outlineOf(const ColliderShape& shape, Vec2 scale) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) return boxOutline(*box, scale);
    ShapeOutline out;
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        float radius = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        if (radius < kMinRadius) return out;
        out.kind = ShapeOutline::Kind::Circle;
        out.center = scaled(circle->offset, scale);
        out.radius = radius;
        return out;
    }
    const auto& polygon = std::get<PolygonShape>(shape);
    std::array<Vec2, kMaxPolygonPoints> points{};
    std::size_t count = std::min(polygon.points.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) points[i] = scaled(polygon.points[i], scale);
    // A polygon scaled down to (almost) nothing has no outline, like a zero-size box.
    if (!convexOutline(points.data(), polygon.points.size() > points.size() ? 0 : count, out)
             .empty()) {
        return {};
    }
    return out;
}

}  // namespace

std::string shapeProblem(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!finite(box->size) || !finite(box->offset) || !std::isfinite(box->angle)) {
            return "the box has a value that is not a finite number";
        }
        if (box->size.x < 0.0f || box->size.y < 0.0f) return "the box has a negative size";
        if (!withinReach(box->size) || !withinReach(box->offset)) return "the box" + kTooLarge;
        return {};
    }
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        if (!std::isfinite(circle->radius) || !finite(circle->offset)) {
            return "the circle has a value that is not a finite number";
        }
        if (circle->radius < 0.0f) return "the circle has a negative radius";
        if (!withinReach(circle->radius) || !withinReach(circle->offset)) {
            return "the circle" + kTooLarge;
        }
        return {};
    }
    const auto& polygon = std::get<PolygonShape>(shape);
    ShapeOutline unused;
    std::string problem = convexOutline(polygon.points.data(), polygon.points.size(), unused);
    if (!problem.empty()) return problem;
    for (Vec2 p : polygon.points) {
        if (!withinReach(p)) return "the polygon" + kTooLarge;
    }
    return {};
}

ShapeOutline scaledOutline(const ColliderShape& shape, Vec2 scale) {
    ShapeOutline out = outlineOf(shape, scale);
    bool fits = withinReach(out.center) && withinReach(out.radius);
    for (int i = 0; i < out.count; ++i) {
        fits = fits && withinReach(out.points[static_cast<std::size_t>(i)]);
    }
    if (fits) return out;
    ShapeOutline none;
    none.tooLarge = true;
    return none;
}

}  // namespace lk
