// The ray hit test: in a 2D world a point query under the screen point, nearest the camera.
#include "game/core/hit_testing.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"

namespace lk {

SceneObject* rayHitTest(const Camera& camera, Vec2 screenPos) {
    PhysicsSystem* physics = PhysicsSystem::current();
    if (!physics) return nullptr;
    Vec3 world = worldPointUnder(camera, screenPos);
    return physics->hitTest(world.xy(), world.z);
}

Vec3 worldPointUnder(const Camera& camera, Vec2 screenPos) {
    return camera.screenToWorld(Vec3(screenPos, 0));
}

}  // namespace lk
