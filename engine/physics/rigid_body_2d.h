// The 2D rigid body component: makes its object's colliders (and its children's) move as one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

// Dynamic bodies are moved by gravity, forces and collisions, and their position (x, y) and
// turn about z are written back into the object's transform after each physics step. Kinematic
// bodies follow their transform (code, tweens, a moving parent) and feel nothing. A body takes
// part while it is enabled and its object active; a disabled one leaves its colliders static
// (or to the next body up).
class RigidBody2D : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody2D";
    static void describe(TypeBuilder<RigidBody2D>& type);

    bool isKinematic = false;
    float gravityScale = 1.0f;

    // A real switch keeps the body's contacts and leaves it at rest.
    void setKinematic(bool kinematic);
    void setGravityScale(float scale) { gravityScale = scale; }
    // Forces add up until the next physics step, act during that one step, then are cleared.
    void addForce(Vec2 force) { pendingForce_ += force; }
    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    Vec2 pendingForce_;
    // The velocity while the body is not in the physics world.
    Vec2 velocity_;
};

}  // namespace lk
