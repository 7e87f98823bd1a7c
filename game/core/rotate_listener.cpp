// The rotate gesture.
#include "game/core/rotate_listener.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace lk {

void RotateListener::describe(TypeBuilder<RotateListener>& type) {
    type.base<Component>()
        .method("OnTouchDown", &RotateListener::OnTouchDown)
        .method("OnTouchDrag", &RotateListener::OnTouchDrag);
}

void RotateListener::OnTouchDown(Vec2 pos) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    itemPos = camera->worldToScreen(object().worldPosition()).xy();
    startRotation = object().localRotation();
    dragStart = pos - itemPos;
}

void RotateListener::OnTouchDrag(Vec2 pos) {
    const Collider2D* collider = object().getComponent<Collider2D>();
    if (!collider || !collider->enabled()) return;
    drag = pos - itemPos;
    // The shortest turn between two directions in the screen plane is about z; a half turn
    // (opposite directions) is taken about z as well. Either direction of zero length turns
    // nothing.
    float cross = dragStart.x * drag.y - dragStart.y * drag.x;
    float degrees = std::atan2(cross, dragStart.dot(drag)) * 180.0f / std::numbers::pi_v<float>;
    object().setLocalRotation(Quat::eulerZ(degrees) * startRotation);
}

}  // namespace lk
