// Poses of scene objects in the physics plane and shapes carried into a body's frame.
#include "engine/physics/physics_pose.h"

#include <cassert>
#include <cmath>
#include <variant>

#include "engine/core/scene_object.h"

namespace lk {
namespace {

// The affine map of a frame change restricted to the plane: p -> linear * p + translation.
struct Affine2D {
    Vec2 column0{1.0f, 0.0f};
    Vec2 column1{0.0f, 1.0f};
    Vec2 translation;

    Vec2 point(Vec2 p) const { return column0 * p.x + column1 * p.y + translation; }
};

// Reads a matrix stored column by column and keeps the x and y parts of its x, y and translation
// columns. The z column is left out, so points are taken to lie at local z 0.
Affine2D planar(const Mat4& m) {
    return {{m.m[0], m.m[1]}, {m.m[4], m.m[5]}, {m.m[12], m.m[13]}};
}

}  // namespace

// Scale comes first, then the turn, then the shift: with scale (2, 1), a quarter turn and position
// (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
Vec2 Pose2D::apply(Vec2 local) const {
    const Vec2 s{local.x * scale.x, local.y * scale.y};
    const float c = std::cos(angle);
    const float n = std::sin(angle);
    return Vec2{c * s.x - n * s.y, n * s.x + c * s.y} + position;
}

// Projects the turned x axis onto the plane, so tilt counts too: half a turn about y alone reads
// as half a turn about z.
float angleAboutZ(const Quat& rotation) {
    const Vec3 x = rotation.rotate({1.0f, 0.0f, 0.0f});
    return std::atan2(x.y, x.x);
}

Pose2D worldPoseOf(const SceneObject& object) {
    const Vec3 scale = object.lossyScale();
    return {object.worldPosition().xy(), angleAboutZ(object.worldRotation()), scale.xy()};
}

ColliderShape shapeInBodyFrame(const ColliderShape& shape, const SceneObject& collider,
                               const SceneObject& bodyObject) {
    // Local transforms from the collider up to (not including) the body's object, then the
    // body object's own world scale, which the body cannot carry.
    Mat4 chain;
    for (const SceneObject* o = &collider; o != &bodyObject; o = o->parent()) {
        assert(o != nullptr && "the body's object must be the collider's own or an ancestor");
        // Each parent goes on the left, so the collider's own transform acts first. For a collider
        // on the body's own object the loop does not run.
        chain = Mat4::trs(o->localPosition(), o->localRotation(), o->localScale()) * chain;
    }
    const Vec3 bodyScale = bodyObject.lossyScale();
    Affine2D map = planar(chain);
    auto scaleByBody = [&](Vec2 v) { return Vec2{v.x * bodyScale.x, v.y * bodyScale.y}; };
    // Scaling the columns and the translation applies the body's scale after the chain: under a
    // body scale of (2, 1), a child at (3, 0) lands at (6, 0).
    map.column0 = scaleByBody(map.column0);
    map.column1 = scaleByBody(map.column1);
    map.translation = scaleByBody(map.translation);

    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        BoxShape out;
        out.offset = map.point(box->offset);
        // A box cannot hold a shear, so each side takes the length of its mapped axis and the turn
        // comes from the x axis alone.
        out.size = {box->size.x * map.column0.magnitude(), box->size.y * map.column1.magnitude()};
        out.angle = std::atan2(map.column0.y, map.column0.x) + box->angle;
        return out;
    }
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        CircleShape out;
        out.offset = map.point(circle->offset);
        out.radius = circle->radius * std::max(map.column0.magnitude(), map.column1.magnitude());
        return out;
    }
    PolygonShape out;
    // Points are mapped one by one, so shear is kept; a mirroring scale flips the winding, which
    // polygons may have either way.
    for (Vec2 p : std::get<PolygonShape>(shape).points) out.points.push_back(map.point(p));
    return out;
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    // With equal indexes, the std::get calls on `b` below cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* boxA = std::get_if<BoxShape>(&a)) {
        const auto& boxB = std::get<BoxShape>(b);
        return boxA->size == boxB.size && boxA->offset == boxB.offset && boxA->angle == boxB.angle;
    }
    if (const auto* circleA = std::get_if<CircleShape>(&a)) {
        const auto& circleB = std::get<CircleShape>(b);
        return circleA->radius == circleB.radius && circleA->offset == circleB.offset;
    }
    return std::get<PolygonShape>(a).points == std::get<PolygonShape>(b).points;
}

}  // namespace lk
