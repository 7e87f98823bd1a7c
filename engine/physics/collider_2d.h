// 2D collider components: the box, circle and polygon areas that touch and that touches hit.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace lk {

class RigidBody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The base of the 2D colliders. A collider follows its object's world transform (position,
// turn about z, lossy x/y scale). It belongs to the rigid body on its own object or its
// nearest ancestor and moves with it; without one it is static. It exists in the physics world
// only while it is enabled and its object is active.
class Collider2D : public Component {
public:
    static constexpr const char* kTypeName = "Collider2D";
    static void describe(TypeBuilder<Collider2D>& type);

    bool isTrigger = false;
    // Centre of the shape in the object's own frame, before its scale.
    Vec2 offset;

    // The enabled rigid body on this object or its nearest ancestor; null for a static collider.
    RigidBody2D* attachedBody() const;
    // Where the shape lies now, from the current transforms (no physics step needed).
    Bounds2D bounds() const;
    // Centre of the box or circle, or area centroid of the polygon, offset included.
    Vec2 worldCenter() const;

    // The shape in the object's own frame, offset included, before its transform.
    virtual ColliderShape localShape() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

class BoxCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    static void describe(TypeBuilder<BoxCollider2D>& type);

    // In the object's own units. (0, 0) is allowed: while zero the box is never hit and
    // touches nothing, and it comes back when a real size returns.
    Vec2 size{1.0f, 1.0f};
    void setSize(Vec2 newSize) { size = newSize; }

    ColliderShape localShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    static void describe(TypeBuilder<CircleCollider2D>& type);

    // Scaled by the larger of the object's x and y scale.
    float radius = 0.5f;

    ColliderShape localShape() const override;
};

// A convex polygon of 3 to 8 points in either winding; `offset` moves every point.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "PolygonCollider2D";
    static void describe(TypeBuilder<PolygonCollider2D>& type);

    std::vector<Vec2> points;

    ColliderShape localShape() const override;
};

}  // namespace lk
