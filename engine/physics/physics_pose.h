// Where a scene object stands in the 2D physics plane, and shapes carried between frames.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace lk {

class SceneObject;

// Position and turn about z (radians) of an object in the world plane, and its lossy x/y scale.
// A local point p lands at position + turn(scale * p), as the object's transform places it.
struct Pose2D {
    Vec2 position;
    float angle = 0.0f;
    Vec2 scale{1.0f, 1.0f};

    Vec2 apply(Vec2 local) const;
    bool operator==(const Pose2D&) const = default;
};

Pose2D worldPoseOf(const SceneObject& object);

// The turn about z of a rotation, in radians: the direction its x axis points to.
float angleAboutZ(const Quat& rotation);

// `shape`, given in `collider`'s own frame, expressed in the frame of the rigid body on
// `bodyObject` (an ancestor of `collider`, or the same object): bodies have a position and a
// turn but no scale, so every scale on the way is baked into the shape. Built from the local
// transforms between the two objects, so it does not change while the body moves.
ColliderShape shapeInBodyFrame(const ColliderShape& shape, const SceneObject& collider,
                               const SceneObject& bodyObject);

bool sameShape(const ColliderShape& a, const ColliderShape& b);

}  // namespace lk
