// The ray hit test shared by the touch engine and the helper object, and the screen-to-world
// point of a pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace lk {

class SceneObject;

// The scene object whose 2D collider a ray from `camera` through the screen point (pixels,
// origin bottom left) meets first, or null. Layer 2 is never hit.
SceneObject* rayHitTest(const Camera& camera, Vec2 screenPos);

// The world point under a screen position at screen depth 0, that is at the camera's depth.
Vec3 worldPointUnder(const Camera& camera, Vec2 screenPos);

}  // namespace lk
