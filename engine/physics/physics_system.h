// Carries the 2D collider and rigid-body components into the physics world, runs its fixed
// step, writes dynamic bodies back, sends contact notifications and answers point hit tests.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/physics_pose.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class Collider2D;
class RigidBody2D;
class SceneObject;

// A world service and frame system, given to the engine with Engine::add.
// Components find it through their world and register themselves when enabled; with no system
// in their world they do nothing.
//
// Transforms are read, not watched: before each physics step and each hit test the system
// compares every registered collider and body with what it last gave the physics world and
// passes on only what changed.
class PhysicsSystem : public FrameSystem, public WorldService {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of World::current(), or null.
    static PhysicsSystem* current();

    FrameSlot slot() const override { return FrameSlot::Physics; }
    // Sync, one fixed step, write-back of moved bodies, then the step's contact notifications.
    void physicsStep(World& world) override;

    // The scene object carrying the collider under `worldPoint` nearest the camera: enabled
    // colliders of active objects, triggers included, not on the ignore-ray layer, not of zero
    // size, deeper than `cameraZ`. Smallest world z of the collider's object wins; then the
    // higher sorting order, then the later object in scene order. Reads the current transforms.
    SceneObject* hitTest(Vec2 worldPoint, float cameraZ = -std::numeric_limits<float>::infinity());
    // Every such object under the point, each once, in hit order.
    std::vector<SceneObject*> objectsAt(Vec2 worldPoint,
                                        float cameraZ = -std::numeric_limits<float>::infinity());

    // Colliders for which `filter` says false are kept out of the physics world altogether
    // (UI click areas, which the UI kit tests itself). Takes effect at the next sync.
    void setColliderFilter(std::function<bool(const Collider2D&)> filter);
    // The draw order that breaks hit-test ties at equal depth (the renderer's sorting order);
    // 0 for every object until set.
    void setSortingOrderOf(std::function<int(SceneObject&)> sortingOrderOf);

    // Carries transform and flag changes to the physics world now (the step and hit tests do).
    void syncTransforms();

    PhysicsWorld& physicsWorld() { return physics_; }

    // Called by the components.
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(RigidBody2D& body);
    void removeBody(RigidBody2D& body);
    void bodyKindChanged(RigidBody2D& body);
    // Empty when the body is not (yet) in the physics world.
    BodyId bodyIdOf(const RigidBody2D& body) const;

private:
    struct ColliderEntry;
    struct BodyEntry {
        // Null once the body left the system; the entry goes at the next sync.
        RigidBody2D* component = nullptr;
        BodyId id;
        Pose2D pushed;
        // Pose in the physics world after the sync before a step, to see what the step moved.
        Vec2 positionBefore;
        float angleBefore = 0.0f;
        bool kinematic = false;
        float gravityScale = 1.0f;
        // The colliders attached to it now, in no order (see attach).
        std::vector<ColliderEntry*> colliders;
    };
    struct ColliderEntry {
        // Null once the collider left the system; the entry goes at the next sync.
        Collider2D* component = nullptr;
        std::uint64_t userId = 0;
        ColliderId id;
        BodyEntry* body = nullptr;    // The body it is attached to now; null when static.
        std::size_t placeInBody = 0;  // Its index in body->colliders.
        ColliderShape shape;          // As last given, in the host's frame.
        bool shapeKnown = false;
        // A shape the physics world refused; not offered again until it changes.
        bool refused = false;
        bool enabled = true;
        bool trigger = false;
        int layer = 0;
        Pose2D staticPose;
        bool poseKnown = false;
        // Pairs that began and have not ended yet, listed on both sides, so a removal visits
        // only its own; a collider has few partners, so a flat list beats a map.
        std::vector<std::pair<ColliderEntry*, ContactKind>> touching;
    };

    // How the physics world's error lines name a collider: its object's path and the file it
    // came from; nothing for an id no longer registered.
    std::string colliderName(std::uint64_t userId) const;
    void adoptExisting();
    void sync(bool forStep);
    void syncBody(BodyEntry& entry, bool forStep);
    void syncCollider(ColliderEntry& entry);
    void writeBack();
    void dispatch(const std::vector<ContactEvent>& events);
    void deliver(ContactPhase phase, ContactKind kind, SceneObject& receiver, SceneObject& other);
    BodyEntry* nearestBody(const Collider2D& collider);
    void dropPhysicsCollider(ColliderEntry& entry);
    void attach(ColliderEntry& entry, BodyEntry* body);
    void dropRemovedEntries();
    bool wipeIfOnlyLeavingRemain();
    void wipe();
    static void beginTouching(ColliderEntry& a, ColliderEntry& b, ContactKind kind);
    static void endTouching(ColliderEntry& a, ColliderEntry& b, ContactKind kind);

    World& world_;
    PhysicsWorld physics_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::unordered_map<const RigidBody2D*, BodyEntry*> bodyOf_;
    std::unordered_map<const Collider2D*, ColliderEntry*> colliderOf_;
    std::unordered_map<std::uint64_t, ColliderEntry*> byUserId_;
    // Entries left since the last sync, which sweeps them out in one pass.
    bool entriesRemoved_ = false;
    // How many entries at the front of colliders_ and bodies_ are known to be leaving or to be
    // out of the physics world, so the test for a wholesale wipe never looks at one twice.
    std::size_t leavingColliders_ = 0;
    std::size_t leavingBodies_ = 0;
    std::function<bool(const Collider2D&)> filter_;
    std::function<int(SceneObject&)> sortingOrderOf_;
    std::uint64_t nextUserId_ = 1;
    bool adopted_ = false;
};

// Makes the physics component classes known by name to scene files.
void registerPhysicsComponents();

}  // namespace lk
