// The 2D physics world: bodies, colliders, the fixed step, contact reports and the point query.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_event.h"

namespace lk {

// Weak handles: slot index plus generation. A default (zero) handle is empty; a handle whose
// body or collider was destroyed is stale, and using it logs an error and does nothing.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ColliderId&) const = default;
};

// Dynamic bodies are moved by gravity, forces and collisions and write their pose back;
// kinematic bodies go where setTransform puts them (plus their velocity) and feel nothing.
enum class BodyKind { Dynamic, Kinematic };

// Units: world units, seconds, radians; mass comes from density 1 per square world unit.
//
// Contacts. The world decides itself, after every step, which pairs of colliders touch,
// whatever their bodies: trigger against anything, trigger against trigger, kinematic or
// static against static, as well as dynamic against anything. The simulation only pushes solid
// colliders apart when at least one side is dynamic; every other solid pair is reported without
// any push. Colliders of one body or of one group never touch each other; other static
// (body-less) colliders are independent and touch each other. A pair gets Begin in the step it
// starts touching, Stay in each later step while it touches, and End once in the first step after
// it stops.
//
// What ends a contact: a real separation, or a collider that is disabled, shrunk to zero size
// or destroyed (destroying a body destroys its colliders). Their End events are in the next
// step's contactEvents(). State is judged at the step: a collider disabled and enabled again
// (or shrunk and restored) between two steps keeps its contacts if it still overlaps. Switching a
// body between dynamic and kinematic, moving it or rebuilding its shapes keeps contacts too.
// Colliders created or enabled over others begin touching at the first step after that.
class PhysicsWorld {
public:
    static constexpr float kGravity = -9.81f;
    // Colliders on this layer are never found by hitTest.
    static constexpr int kIgnoreRayLayer = 2;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Destroys every body and collider at once, as destroying each would (their ends come in
    // the next step's events), but without the work of taking each out of the simulation.
    void clear();

    BodyId createBody(BodyKind kind, Vec2 position, float angleRadians, float gravityScale = 1.0f);
    // Destroys the body's colliders with it.
    void destroyBody(BodyId body);
    bool isAlive(BodyId body) const;

    // A real switch leaves the body at rest (velocity and pending forces cleared).
    void setKind(BodyId body, BodyKind kind);
    BodyKind kind(BodyId body) const;
    void setGravityScale(BodyId body, float scale);
    // Forces add up until the next step, act during that one step, and are then cleared.
    // Kinematic bodies ignore them.
    void addForce(BodyId body, Vec2 force);
    // Teleports the body; for a kinematic body this is how it follows its transform. Call it
    // before the step (and before hit tests) whenever the transform moved.
    void setTransform(BodyId body, Vec2 position, float angleRadians);
    Vec2 position(BodyId body) const;
    float angle(BodyId body) const;
    Vec2 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec2 velocity);
    float angularVelocity(BodyId body) const;
    void setAngularVelocity(BodyId body, float radiansPerSecond);

    // A collider on `body` is given in the body's frame; with an empty `body` it is static and
    // given in its own frame, placed by setStaticTransform (at the origin until then).
    // A shape with a problem (see shapeProblem) logs an error and gives an empty handle.
    // New colliders are solid, enabled, on layer 0, at depth 0, with draw order 0. Colliders
    // that share a non-zero `group` (those of one scene object) never touch each other.
    ColliderId createCollider(BodyId body, const ColliderShape& shape, std::uint64_t userId,
                              std::uint64_t group = 0);
    void destroyCollider(ColliderId collider);
    bool isAlive(ColliderId collider) const;
    // Moves a collider to another body (or, with an empty `body`, makes it static at the
    // origin) and keeps its contacts: re-parenting a piece must not end what it touches. Its
    // shape and scale are kept and now read in the new frame.
    void setBody(ColliderId collider, BodyId body);

    // Places a static collider: `scale` (world scale, per axis) applies to its shape.
    void setStaticTransform(ColliderId collider, Vec2 position, float angleRadians, Vec2 scale);
    // Scale of the shape of any collider, in its body's frame (or its own for static ones).
    void setScale(ColliderId collider, Vec2 scale);
    // Replaces the shape; a shape with a problem logs an error and changes nothing.
    bool setShape(ColliderId collider, const ColliderShape& shape);
    // Only for box colliders. A size of (0, 0) removes the collider from contacts and hit tests
    // until a real size comes back.
    void setBoxSize(ColliderId collider, Vec2 size);
    Vec2 boxSize(ColliderId collider) const;
    void setTrigger(ColliderId collider, bool trigger);
    void setEnabled(ColliderId collider, bool enabled);
    void setLayer(ColliderId collider, int layer);
    // How error lines name a collider, by its user id: "the collider of \"Room/Drawer\"", say.
    // Without it, or when it answers with nothing, they give the id.
    void setColliderNames(std::function<std::string(std::uint64_t userId)> nameOf);
    // World depth for the hit test: smaller is nearer the camera.
    void setDepth(ColliderId collider, float z);
    // Breaks hit-test ties at equal depth: higher is drawn on top and wins.
    void setDrawOrder(ColliderId collider, int drawOrder);

    // One fixed step of `dt` seconds (the game uses 0.02), then the contact pass.
    void step(float dt);
    // The events of the last step, in the order ContactTracker documents.
    const std::vector<ContactEvent>& contactEvents() const;

    // Among enabled, non-zero-size colliders (triggers included) under `point` on any layer but
    // kIgnoreRayLayer and deeper than `cameraZ`, the one with the smallest depth; at equal depth
    // the higher draw order, then the later created. Sees the current poses without a step.
    std::optional<std::uint64_t> hitTest(
        Vec2 point, float cameraZ = -std::numeric_limits<float>::infinity()) const;
    // Every enabled, non-zero-size collider under `point`, on every layer, in hitTest's order.
    std::vector<std::uint64_t> collidersAt(Vec2 point) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
