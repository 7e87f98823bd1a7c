// 2D collider components: fields, world-space extent, and registration with the physics system.
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_pose.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"

namespace lk {
namespace {

// The area centroid of a polygon; the mean of its points when it has no area.
Vec2 centroidOf(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    float area = 0.0f;
    Vec2 sum;
    const Vec2 origin = points[0];
    // Splits the polygon into a fan of triangles around the first point and weights each
    // triangle's centroid by its signed area. The square (0,0), (2,0), (2,2), (0,2) gives two
    // triangles of area 2 and a sum of (4, 4), hence the centre (1, 1). Writing i + 1 < size()
    // also avoids unsigned wrap-around.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 p = points[i] - origin;
        const Vec2 q = points[i + 1] - origin;
        const float triangle = 0.5f * (p.x * q.y - p.y * q.x);
        area += triangle;
        sum += (p + q) * (triangle / 3.0f);
    }
    // Clockwise points make both area and sum negative, so the quotient is the same. Near zero the
    // division would blow up, so points on a line, or fewer than three, use the mean.
    if (std::fabs(area) > 1e-12f) return origin + sum / area;
    Vec2 mean;
    for (Vec2 p : points) mean += p;
    return mean / static_cast<float>(points.size());
}

}  // namespace

void Collider2D::describe(TypeBuilder<Collider2D>& type) {
    type.base<Component>()
        .field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .within(-kMaxColliderUnits, kMaxColliderUnits)
        .maxPerScene(kMaxSceneColliders);
}

RigidBody2D* Collider2D::attachedBody() const {
    // Asked for every collider at every physics step, so it walks without collecting.
    const TypeInfo& bodyType = TypeRegistry::of<RigidBody2D>();
    // Starts at the collider's own object and goes up, so the nearest enabled body wins. A
    // disabled or destroyed body is passed over and the search continues to the parents. Null
    // means no body was found.
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        for (Component* c : o->components()) {
            if (!c->destroyed() && c->enabled() && c->type().isA(bodyType)) {
                return static_cast<RigidBody2D*>(c);
            }
        }
    }
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    const Pose2D pose = worldPoseOf(object());
    const ColliderShape shape = localShape();
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        // A circle stays a circle under uneven scale by taking the larger axis without its sign:
        // radius 0.5 at scale (2, -3) becomes 1.5.
        const float r = circle->radius * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
        const Vec2 c = pose.apply(circle->offset);
        return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    }
    std::vector<Vec2> corners;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        const Vec2 half = box->size * 0.5f;
        // All four corners are needed, because after the pose is applied any of them may be the
        // extreme one.
        for (Vec2 sign : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            corners.push_back(box->offset + Vec2{half.x * sign.x, half.y * sign.y});
        }
    } else {
        corners = std::get<PolygonShape>(shape).points;
    }
    // A polygon without points gives a zero-size box at the offset, and corners[0] below is not
    // touched.
    if (corners.empty()) {
        const Vec2 c = pose.apply(offset);
        return {c, c};
    }
    // Seeded from a real corner; starting from zero would stretch the box to include the world
    // origin.
    Bounds2D b{pose.apply(corners[0]), pose.apply(corners[0])};
    for (Vec2 local : corners) {
        const Vec2 p = pose.apply(local);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 Collider2D::worldCenter() const {
    const Pose2D pose = worldPoseOf(object());
    const ColliderShape shape = localShape();
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
        // The points from localShape() already contain the offset, so it must not be added again.
        // For a box or circle the offset itself is the centre.
        return pose.apply(centroidOf(polygon->points));
    }
    return pose.apply(offset);
}

void Collider2D::onEnable() {
    // Since onDisable leaves the collider registered, addCollider can be called for one the system
    // already has. In a world without a physics system this does nothing.
    if (auto* system = world().service<PhysicsSystem>()) system->addCollider(*this);
}

void Collider2D::onDisable() {
    // The collider stays registered: the next sync takes it out of contacts and hit tests, and
    // one disabled and enabled again before that keeps what it touches.
}

void Collider2D::onDestroy() {
    // This, not onDisable, is where the collider leaves the physics system, before the object it
    // refers to is gone.
    if (auto* system = world().service<PhysicsSystem>()) system->removeCollider(*this);
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& type) {
    type.base<Collider2D>().field("size", &BoxCollider2D::size).within(0.0f, kMaxColliderUnits);
}

ColliderShape BoxCollider2D::localShape() const {
    // The box gets no rotation of its own; turning comes from the object's pose.
    return BoxShape{size, offset, 0.0f};
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& type) {
    type.base<Collider2D>()
        .field("radius", &CircleCollider2D::radius)
        .within(0.0f, kMaxColliderUnits);
}

ColliderShape CircleCollider2D::localShape() const {
    return CircleShape{radius, offset};
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& type) {
    type.base<Collider2D>()
        .field("points", &PolygonCollider2D::points)
        .within(-kMaxColliderUnits, kMaxColliderUnits)
        .lengthWithin(3, kMaxPolygonPoints);
}

ColliderShape PolygonCollider2D::localShape() const {
    PolygonShape shape;
    shape.points.reserve(points.size());
    // The offset is baked into each point because PolygonShape is given no separate offset, unlike
    // the box and circle shapes.
    for (Vec2 p : points) shape.points.push_back(p + offset);
    return shape;
}

}  // namespace lk
