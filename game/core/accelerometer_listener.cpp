// The tilt push.
#include "game/core/accelerometer_listener.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/core/extra_manager.h"

namespace lk {

// Turns tilt, or held arrow keys in desktop mode, into a force on the object's own 2D body each
// frame. Both inputs are scaled by `power` before the switched-off axes are cleared.
void AccelerometerListener::describe(TypeBuilder<AccelerometerListener>& type) {
    type.base<Component>()
        .field("isX", &AccelerometerListener::isX)
        .field("isY", &AccelerometerListener::isY)
        .field("power", &AccelerometerListener::power);
}

void AccelerometerListener::onCreate() {
    // Read once, so changing the flag after creation does not reach this component.
    isDesktop = ExtraManager::isDesktop();
}

void AccelerometerListener::update() {
    const Input* input = InputSystem::current();
    if (!input) return;
    if (isDesktop) {
        // Cleared every frame, so releasing the keys ends the push.
        force = {0, 0};
        // The later test wins when opposite keys are both held.
        if (input->keyHeld(Key::Left)) force.x = -power;
        if (input->keyHeld(Key::Right)) force.x = power;
        if (input->keyHeld(Key::Up)) force.y = power;
        if (input->keyHeld(Key::Down)) force.y = -power;
    } else {
        Vec3 a = input->acceleration();
        // With `power` 10, an acceleration of (0.5, -0.2) gives a force of (5, -2).
        force = {a.x * power, a.y * power};
    }
    if (!isX) force.x = 0;
    if (!isY) force.y = 0;

    RigidBody2D* body = object().getComponent<RigidBody2D>();
    if (!body) {
        // Limits the error to one log entry per component, since update would otherwise repeat it
        // every frame.
        if (!reportedNoBody_) {
            log::error("AccelerometerListener on \"" + object().name() + "\": no 2D rigid body");
            reportedNoBody_ = true;
        }
        return;
    }
    body->addForce(force);
}

}  // namespace lk
