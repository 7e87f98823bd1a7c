// The 2D rigid body component: its fields and its hand-over to the physics system.
#include "engine/physics/rigid_body_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace lk {

// Hands the body to the physics system on enable and takes it back on disable or destroy. Velocity
// is read and written in the physics world while the body has an id there, otherwise in velocity_.
// Without a physics system, the calls just work on the component's own fields.
void RigidBody2D::describe(TypeBuilder<RigidBody2D>& type) {
    type.base<Component>()
        .field("isKinematic", &RigidBody2D::isKinematic)
        .field("gravityScale", &RigidBody2D::gravityScale);
}

void RigidBody2D::setKinematic(bool kinematic) {
    // Setting the current kind again must not reset the velocity.
    if (kinematic == isKinematic) return;
    isKinematic = kinematic;
    // With no live body, a stored (3, 0) then reads back as (0, 0).
    velocity_ = {};
    if (auto* system = world().service<PhysicsSystem>()) system->bodyKindChanged(*this);
}

Vec2 RigidBody2D::velocity() const {
    auto* system = world().service<PhysicsSystem>();
    // An empty id covers both a missing system and a body not added.
    const BodyId id = system != nullptr ? system->bodyIdOf(*this) : BodyId{};
    return id ? system->physicsWorld().velocity(id) : velocity_;
}

void RigidBody2D::setVelocity(Vec2 velocity) {
    auto* system = world().service<PhysicsSystem>();
    const BodyId id = system != nullptr ? system->bodyIdOf(*this) : BodyId{};
    if (id) {
        system->physicsWorld().setVelocity(id, velocity);
    } else {
        velocity_ = velocity;
    }
}

void RigidBody2D::onEnable() {
    if (auto* system = world().service<PhysicsSystem>()) system->addBody(*this);
}

void RigidBody2D::onDisable() {
    if (auto* system = world().service<PhysicsSystem>()) system->removeBody(*this);
}

// Removal here does not rely on onDisable having run first.
void RigidBody2D::onDestroy() {
    if (auto* system = world().service<PhysicsSystem>()) system->removeBody(*this);
}

}  // namespace lk
