// The physics system: sync of components into the physics world, the step, write-back,
// contact notifications and point hit tests.
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace lk {
namespace {

// The step the game's physics was tuned for, in seconds of game time.
constexpr float kPhysicsStep = static_cast<float>(GameTime::kFixedStep);

// Where an object stands in scene order: its root's place, then its sibling index at each
// level. An ancestor's path is a prefix of its descendants' and so comes first.
std::vector<std::size_t> scenePath(const SceneObject& object) {
    std::vector<std::size_t> path;
    const SceneObject* o = &object;
    // Climbs from the object to its root, so the path is gathered backwards and reversed at the
    // end.
    for (; o->parent() != nullptr; o = o->parent()) {
        path.push_back(static_cast<std::size_t>(o->siblingIndex()));
    }
    const World& world = o->world();
    const auto& scene = world.sceneRoots();
    auto found = std::find(scene.begin(), scene.end(), o);
    std::size_t rootPlace = static_cast<std::size_t>(found - scene.begin());
    // Roots outside the scene's own list rank after all of them: with 5 scene roots, the second
    // kept root gets place 6.
    if (found == scene.end()) {
        const auto& kept = world.keptRoots();
        rootPlace = scene.size() +
                    static_cast<std::size_t>(std::find(kept.begin(), kept.end(), o) - kept.begin());
    }
    path.push_back(rootPlace);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    // The callback captures `this`, so the system must stay at one address for as long as the
    // physics world may ask for names.
    physics_.setColliderNames([this](std::uint64_t userId) { return colliderName(userId); });
}

// Builds the name on demand from the live object. The result is empty for an id that is unknown or
// whose component has been unregistered.
std::string PhysicsSystem::colliderName(std::uint64_t userId) const {
    auto found = byUserId_.find(userId);
    if (found == byUserId_.end() || found->second->component == nullptr) return {};
    const SceneObject& object = found->second->component->object();
    const std::string& file = object.sourceFile();
    return "the collider of \"" + object.hierarchyPath() + "\"" +
           (file.empty() ? std::string() : " (" + file + ")");
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    World* world = World::current();
    return world != nullptr ? world->service<PhysicsSystem>() : nullptr;
}

// The filter is asked again at each sync, so a collider it starts to reject loses its physics
// collider then, and one it accepts again gets a new one. Without a filter every collider passes.
void PhysicsSystem::setColliderFilter(std::function<bool(const Collider2D&)> filter) {
    filter_ = std::move(filter);
}

// Used by objectsAt to rank objects at equal depth; without it they all count as order 0.
void PhysicsSystem::setSortingOrderOf(std::function<int(SceneObject&)> sortingOrderOf) {
    sortingOrderOf_ = std::move(sortingOrderOf);
}

// Only registers the component; the next sync reads its shape, body and transform and creates the
// physics collider. Adding the same collider again changes nothing.
void PhysicsSystem::addCollider(Collider2D& collider) {
    if (colliderOf_.count(&collider) != 0) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->component = &collider;
    // Ids rise in the order of registration, and the sorts in removeCollider and removeBody use
    // them as that order.
    entry->userId = nextUserId_++;
    colliderOf_[&collider] = entry.get();
    byUserId_[entry->userId] = entry.get();
    // The entry lives on the heap, so the raw pointers in the maps, partner lists and body lists
    // survive growth of this vector.
    colliders_.push_back(std::move(entry));
}

void PhysicsSystem::removeCollider(Collider2D& collider) {
    auto found = colliderOf_.find(&collider);
    if (found == colliderOf_.end()) return;
    // When all that is left in the physics world is leaving, one wipe replaces the removals one by
    // one. It also clears this collider's registration, so `found` must not be used afterwards.
    if (collider.object().destroyed() && wipeIfOnlyLeavingRemain()) return;
    ColliderEntry& entry = *found->second;
    // The object is about to be freed, so the next step could not name it to its partners:
    // they hear of the end now, in the order of their user ids.
    std::vector<std::pair<ColliderEntry*, ContactKind>> partners;
    partners.swap(entry.touching);
    std::sort(partners.begin(), partners.end(),
              [](const auto& a, const auto& b) { return a.first->userId < b.first->userId; });
    // The entry's own list was emptied by the swap above, so this call only takes the entry out of
    // the partner's list.
    for (const auto& [partner, kind] : partners) endTouching(*partner, entry, kind);
    dropPhysicsCollider(entry);
    SceneObject& own = collider.object();
    // Unregistering comes before any handler runs, so dispatch finds no entry for this id and
    // cannot send the same end again.
    byUserId_.erase(entry.userId);
    colliderOf_.erase(found);
    // The null component marks the entry as removed; the memory is released by dropRemovedEntries
    // at the next sync, not here.
    entry.component = nullptr;
    entriesRemoved_ = true;
    for (const auto& [partner, kind] : partners) {
        // A partner unregistered since, by a handler of this loop or earlier in this
        // destruction pass, has already heard of the end.
        if (partner->component == nullptr) continue;
        SceneObject& other = partner->component->object();
        // Both sides are told, the partner first; deliver passes over a side whose object is
        // destroyed or inactive.
        deliver(ContactPhase::End, kind, other, own);
        deliver(ContactPhase::End, kind, own, other);
    }
}

// Registers the body without creating it in the physics world; syncBody does that with the values
// it finds then.
void PhysicsSystem::addBody(RigidBody2D& body) {
    if (bodyOf_.count(&body) != 0) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->component = &body;
    bodyOf_[&body] = entry.get();
    bodies_.push_back(std::move(entry));
}

void PhysicsSystem::removeBody(RigidBody2D& body) {
    auto found = bodyOf_.find(&body);
    if (found == bodyOf_.end()) return;
    if (body.object().destroyed() && wipeIfOnlyLeavingRemain()) return;
    BodyEntry& entry = *found->second;
    // Its colliders become static until the next sync finds them a new body; moving them
    // keeps their contacts, where destroying them with the body would end them.
    // In the order they were made, as the physics world made them.
    std::vector<ColliderEntry*> attached = entry.colliders;
    std::sort(attached.begin(), attached.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->userId < b->userId; });
    for (ColliderEntry* collider : attached) {
        // An empty body id makes the collider static. This has to happen before destroyBody below.
        if (collider->id) physics_.setBody(collider->id, {});
        attach(*collider, nullptr);
        // The stored shape was expressed in the lost body's frame and no static pose was sent, so
        // the next sync must send both afresh.
        collider->shapeKnown = false;
        collider->poseKnown = false;
    }
    if (entry.id) physics_.destroyBody(entry.id);
    // velocity_ holds a speed waiting for a physics body to be created. Clearing it keeps an old
    // value from being handed over if the component is registered again.
    body.velocity_ = {};
    bodyOf_.erase(found);
    entry.component = nullptr;
    entriesRemoved_ = true;
}

// Keeps entry.body, entry.placeInBody and the body's list in step, in constant time. Detaching A
// from [A, B, C] moves C to place 0 and leaves [C, B]; the list therefore has no fixed order, and
// removeBody sorts its copy.
void PhysicsSystem::attach(ColliderEntry& entry, BodyEntry* body) {
    if (entry.body == body) return;
    if (BodyEntry* old = entry.body) {
        ColliderEntry* last = old->colliders.back();
        old->colliders[entry.placeInBody] = last;
        last->placeInBody = entry.placeInBody;
        old->colliders.pop_back();
    }
    entry.body = body;
    if (body != nullptr) {
        entry.placeInBody = body->colliders.size();
        body->colliders.push_back(&entry);
    }
}

bool PhysicsSystem::wipeIfOnlyLeavingRemain() {
    // Leaving: already unregistered, or its object destroyed. An entry that is neither but has
    // nothing in the physics world (a filtered click area) would survive a wipe untouched.
    auto leaving = [](const auto& entry) {
        return entry->component == nullptr || entry->component->object().destroyed() || !entry->id;
    };
    // The position is kept between calls, so unloading many objects walks each list once in total
    // instead of once per object. An entry already passed keeps counting as leaving until the next
    // sync, which resets the positions.
    while (leavingColliders_ < colliders_.size() && leaving(colliders_[leavingColliders_])) {
        ++leavingColliders_;
    }
    while (leavingBodies_ < bodies_.size() && leaving(bodies_[leavingBodies_])) {
        ++leavingBodies_;
    }
    // One entry that stays is enough to make the caller go on with an ordinary removal.
    if (leavingColliders_ < colliders_.size() || leavingBodies_ < bodies_.size()) return false;
    wipe();
    return true;
}

void PhysicsSystem::wipe() {
    // A room being unloaded whole: every collider and body in the physics world is going, so
    // the world is emptied at once. Every partner is going too, and the destroyed hear nothing.
    physics_.clear();
    // A survivor is a registered component whose object is not destroyed. It had nothing in the
    // physics world, keeps its registration and is built by a later sync.
    bool survivors = false;
    for (const auto& entry : bodies_) {
        if (entry->component == nullptr) continue;
        // The handles died with the emptied world; an empty one makes syncBody create the body
        // anew.
        entry->id = {};
        entry->colliders.clear();
        if (!entry->component->object().destroyed()) {
            survivors = true;
            // Skipping the lines below leaves a survivor's waiting velocity in place for its
            // creation.
            continue;
        }
        entry->component->velocity_ = {};
        entry->component = nullptr;
    }
    for (const auto& entry : colliders_) {
        if (entry->component == nullptr) continue;
        entry->id = {};
        entry->body = nullptr;
        entry->touching.clear();
        entry->shapeKnown = false;
        // Forgetting the refusal lets the shape be offered once more to the emptied world.
        entry->refused = false;
        entry->poseKnown = false;
        if (!entry->component->object().destroyed()) {
            survivors = true;
            continue;
        }
        entry->component = nullptr;
    }
    if (survivors) {
        // The maps point into entries that bodies_ and colliders_ still own, so the null
        // components can be read here; the entries themselves go at the next sync.
        std::erase_if(bodyOf_, [](const auto& item) { return item.second->component == nullptr; });
        std::erase_if(colliderOf_,
                      [](const auto& item) { return item.second->component == nullptr; });
        std::erase_if(byUserId_,
                      [](const auto& item) { return item.second->component == nullptr; });
    } else {
        bodyOf_.clear();
        colliderOf_.clear();
        byUserId_.clear();
    }
    entriesRemoved_ = true;
}

void PhysicsSystem::dropRemovedEntries() {
    // These positions index the lists that shrink below, and the sync that follows may give passed
    // entries a physics id, so they restart even when nothing was removed.
    leavingColliders_ = 0;
    leavingBodies_ = 0;
    if (!entriesRemoved_) return;
    entriesRemoved_ = false;
    // std::erase_if keeps the remaining order, so the lists stay in order of registration.
    std::erase_if(colliders_, [](const auto& e) { return e->component == nullptr; });
    std::erase_if(bodies_, [](const auto& e) { return e->component == nullptr; });
}

namespace {

template <class List, class Entry>
auto findPartner(List& list, const Entry* partner) {
    return std::find_if(list.begin(), list.end(),
                        [partner](const auto& p) { return p.first == partner; });
}

}  // namespace

// Records the contact on both sides, with one record per partner: a repeated begin overwrites the
// kind instead of adding a second record that one end would leave behind.
void PhysicsSystem::beginTouching(ColliderEntry& a, ColliderEntry& b, ContactKind kind) {
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        auto found = findPartner(self->touching, other);
        if (found != self->touching.end()) {
            found->second = kind;
        } else {
            self->touching.emplace_back(other, kind);
        }
    }
}

void PhysicsSystem::endTouching(ColliderEntry& a, ColliderEntry& b, ContactKind kind) {
    auto found = findPartner(a.touching, &b);
    // An end of a kind other than the recorded one changes nothing, so a late solid end cannot
    // remove a trigger contact.
    if (found == a.touching.end() || found->second != kind) return;
    *found = a.touching.back();
    a.touching.pop_back();
    auto theirs = findPartner(b.touching, &a);
    // The other side has no record when removeCollider has already taken its list away.
    if (theirs == b.touching.end()) return;
    *theirs = b.touching.back();
    b.touching.pop_back();
}

void PhysicsSystem::bodyKindChanged(RigidBody2D& body) {
    auto found = bodyOf_.find(&body);
    // Without a physics body there is nothing to switch; syncBody reads isKinematic when it
    // creates one.
    if (found == bodyOf_.end() || !found->second->id) return;
    BodyEntry& entry = *found->second;
    entry.kinematic = body.isKinematic;
    physics_.setKind(entry.id, entry.kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
}

// Gives an empty id for a body that is not registered and for one that no sync has created yet.
BodyId PhysicsSystem::bodyIdOf(const RigidBody2D& body) const {
    auto found = bodyOf_.find(&body);
    return found == bodyOf_.end() ? BodyId{} : found->second->id;
}

void PhysicsSystem::adoptExisting() {
    // Components enabled before the system joined their world registered nowhere.
    adopted_ = true;
    world_.forEachObject(false, [&](SceneObject& object) {
        for (Component* c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            // The add methods ignore what is already registered, so components that came in by
            // themselves are not doubled.
            if (auto* body = dynamic_cast<RigidBody2D*>(c)) addBody(*body);
            if (auto* collider = dynamic_cast<Collider2D*>(c)) addCollider(*collider);
        }
    });
}

// Brings the physics world up to date without a step and leaves pending forces waiting.
void PhysicsSystem::syncTransforms() {
    sync(false);
}

// The order matters: removed entries go first because the loops dereference each component, and
// bodies precede colliders because a collider is created with its body's id.
void PhysicsSystem::sync(bool forStep) {
    if (!adopted_) adoptExisting();
    dropRemovedEntries();
    for (const auto& body : bodies_) syncBody(*body, forStep);
    for (const auto& collider : colliders_) syncCollider(*collider);
}

void PhysicsSystem::syncBody(BodyEntry& entry, bool forStep) {
    RigidBody2D& body = *entry.component;
    if (body.destroyed()) return;
    const Pose2D full = worldPoseOf(body.object());
    // The scale is fixed at 1 because a body has none. Rescaling the object thus does not count as
    // a move; it reaches the colliders through their shapes.
    const Pose2D pose{full.position, full.angle, {1.0f, 1.0f}};
    if (!entry.id) {
        entry.kinematic = body.isKinematic;
        entry.gravityScale = body.gravityScale;
        entry.id = physics_.createBody(entry.kinematic ? BodyKind::Kinematic : BodyKind::Dynamic,
                                       pose.position, pose.angle, entry.gravityScale);
        // A velocity set before the body existed is handed over once and then cleared.
        if (body.velocity_ != Vec2{}) physics_.setVelocity(entry.id, body.velocity_);
        body.velocity_ = {};
        entry.pushed = pose;
    } else if (!(pose == entry.pushed)) {
        // The pose differs from the last one exchanged only when something other than the step
        // moved the object, so an undisturbed body is never placed again.
        physics_.setTransform(entry.id, pose.position, pose.angle);
        entry.pushed = pose;
    }
    if (body.isKinematic != entry.kinematic) bodyKindChanged(body);
    if (body.gravityScale != entry.gravityScale) {
        entry.gravityScale = body.gravityScale;
        physics_.setGravityScale(entry.id, entry.gravityScale);
    }
    // A sync for a hit test stops here, or it would use up forces meant for the next step.
    if (!forStep) return;
    if (body.pendingForce_ != Vec2{}) physics_.addForce(entry.id, body.pendingForce_);
    body.pendingForce_ = {};
    // Read back from the physics world rather than from `pose`, so writeBack compares values from
    // one source and rounding does not look like movement.
    entry.positionBefore = physics_.position(entry.id);
    entry.angleBefore = physics_.angle(entry.id);
}

PhysicsSystem::BodyEntry* PhysicsSystem::nearestBody(const Collider2D& collider) {
    RigidBody2D* body = collider.attachedBody();
    if (body == nullptr) return nullptr;
    auto found = bodyOf_.find(body);
    // An enabled body not registered yet waits for its object's activation to finish.
    return found == bodyOf_.end() ? nullptr : found->second;
}

// Takes the collider out of the physics world but leaves it registered. With the flags reset, a
// later sync builds it from nothing; calling this on an entry without a physics collider is
// harmless, as happens at each sync for a filtered one.
void PhysicsSystem::dropPhysicsCollider(ColliderEntry& entry) {
    if (entry.id) physics_.destroyCollider(entry.id);
    entry.id = {};
    attach(entry, nullptr);
    entry.shapeKnown = false;
    entry.refused = false;
    entry.poseKnown = false;
}

// Compares the component with what was last sent and passes on the differences. Each stored value
// must be updated together with its physics call, or a change would be missed or sent again at
// every sync.
void PhysicsSystem::syncCollider(ColliderEntry& entry) {
    Collider2D& collider = *entry.component;
    if (filter_ && !filter_(collider)) {
        dropPhysicsCollider(entry);
        return;
    }
    if (!collider.isActiveAndEnabled()) {
        // The physics collider is switched off, not destroyed. Changes made meanwhile are picked
        // up by the comparisons once it is enabled again.
        if (entry.id && entry.enabled) physics_.setEnabled(entry.id, false);
        entry.enabled = false;
        return;
    }
    BodyEntry* body = nearestBody(collider);
    SceneObject& object = collider.object();
    // Under a body the shape arrives with every scale baked in; a static one stays in its own
    // frame and gets its scale with the static transform below.
    const ColliderShape shape =
        body != nullptr ? shapeInBodyFrame(collider.localShape(), object, body->component->object())
                        : collider.localShape();
    if (!entry.id) {
        // A refused shape is tried again only after the shape or the body changes, not at every
        // sync.
        if (entry.refused && entry.body == body && sameShape(shape, entry.shape)) return;
        // The colliders of one object never touch each other, with or without a body.
        const HandleId owner = object.handle();
        // The generation fills the upper 32 bits and the index the lower: generation 2 with index
        // 5 gives 8589934597. An index used again under a new generation thus makes a different
        // group.
        const std::uint64_t group =
            (static_cast<std::uint64_t>(owner.generation) << 32) | owner.index;
        entry.id = physics_.createCollider(body != nullptr ? body->id : BodyId{}, shape,
                                           entry.userId, group);
        // Attached even when creation was refused, because the retry check above compares the body
        // as well.
        attach(entry, body);
        entry.shape = shape;
        entry.shapeKnown = true;
        entry.refused = !entry.id;
        if (entry.refused) return;
        // The record starts as enabled, no trigger and layer 0, so the comparisons further down
        // send only what differs.
        entry.enabled = true;
        entry.trigger = false;
        entry.layer = 0;
        entry.poseKnown = false;
    } else {
        if (entry.body != body) {
            physics_.setBody(entry.id, body != nullptr ? body->id : BodyId{});
            // A body carries no scale: its shapes come scaled already.
            if (body != nullptr) physics_.setScale(entry.id, {1.0f, 1.0f});
            attach(entry, body);
            // The stored static pose is out of date after a change of body; if the collider is
            // static now, its transform is sent below.
            entry.poseKnown = false;
        }
        if (!entry.shapeKnown || !sameShape(shape, entry.shape)) {
            // A refused shape has been logged; it is not offered again until it changes.
            physics_.setShape(entry.id, shape);
            entry.shape = shape;
            entry.shapeKnown = true;
        }
        if (!entry.enabled) {
            physics_.setEnabled(entry.id, true);
            entry.enabled = true;
        }
    }
    if (collider.isTrigger != entry.trigger) {
        entry.trigger = collider.isTrigger;
        physics_.setTrigger(entry.id, entry.trigger);
    }
    if (object.layer() != entry.layer) {
        entry.layer = object.layer();
        physics_.setLayer(entry.id, entry.layer);
    }
    // A collider with a body moves with it, so only a static one needs its own pose, and only when
    // that pose changed.
    if (body == nullptr) {
        const Pose2D pose = worldPoseOf(object);
        if (!entry.poseKnown || !(pose == entry.staticPose)) {
            physics_.setStaticTransform(entry.id, pose.position, pose.angle, pose.scale);
            entry.staticPose = pose;
            entry.poseKnown = true;
        }
    }
}

// Copies the step's movement back to the objects. It relies on the positions and angles that
// syncBody stored just before the step.
void PhysicsSystem::writeBack() {
    for (const auto& entry : bodies_) {
        if (entry->component == nullptr) continue;
        RigidBody2D& body = *entry->component;
        if (!entry->id || body.destroyed()) continue;
        const Vec2 position = physics_.position(entry->id);
        const float angle = physics_.angle(entry->id);
        // A body that did not move leaves its object untouched, so repeated conversion cannot make
        // a resting object drift.
        if (position == entry->positionBefore && angle == entry->angleBefore) continue;
        SceneObject& object = body.object();
        // The plane has no depth, so the object keeps its own z.
        object.setWorldPosition({position.x, position.y, object.worldPosition().z});
        if (angle != entry->angleBefore) {
            // Turn by what the step turned, so any tilt about x and y stays as it was.
            const float turnDegrees = (angle - entry->angleBefore) * kRadToDeg;
            // Multiplying on the left turns about the world's z axis: from 0.1 to 0.2 radians adds
            // about 5.73 degrees. Normalizing keeps rounding errors from piling up over many
            // steps.
            object.setWorldRotation(
                (Quat::eulerZ(turnDegrees) * object.worldRotation()).normalized());
        }
        // What the next sync will read, so an unmoved object is not teleported back.
        const Pose2D full = worldPoseOf(object);
        entry->pushed = {full.position, full.angle, {1.0f, 1.0f}};
    }
}

// Write-back comes before dispatch so that handlers see the objects where the step left them.
void PhysicsSystem::physicsStep(World& /*world*/) {
    sync(true);
    physics_.step(kPhysicsStep);
    writeBack();
    // A copy, so the loop over the events does not depend on what handlers do to the physics
    // world.
    const std::vector<ContactEvent> events = physics_.contactEvents();
    dispatch(events);
}

void PhysicsSystem::dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        // Looked up anew for each event, since a handler of an earlier one may have unregistered
        // either side.
        auto a = byUserId_.find(e.userA);
        auto b = byUserId_.find(e.userB);
        // A side unregistered since: its partners were told of the end when it went.
        if (a == byUserId_.end() || b == byUserId_.end()) continue;
        // The records change before the handlers run, so a handler that removes one of the
        // colliders still makes removeCollider send the matching end. Stay leaves them as they
        // are.
        if (e.phase == ContactPhase::Begin) {
            beginTouching(*a->second, *b->second, e.kind);
        } else if (e.phase == ContactPhase::End) {
            endTouching(*a->second, *b->second, e.kind);
        }
        SceneObject& objectA = a->second->component->object();
        SceneObject& objectB = b->second->component->object();
        deliver(e.phase, e.kind, objectA, objectB);
        deliver(e.phase, e.kind, objectB, objectA);
    }
}

void PhysicsSystem::deliver(ContactPhase phase, ContactKind kind, SceneObject& receiver,
                            SceneObject& other) {
    // Activity is judged once, when the send starts; a receiver destroyed meanwhile is skipped.
    if (receiver.destroyed() || !receiver.activeInHierarchy()) return;
    // The list is copied as references because a handler may add or remove components while it is
    // being walked.
    const std::vector<ComponentRef> receivers(receiver.components().begin(),
                                              receiver.components().end());
    const bool trigger = kind == ContactKind::Trigger;
    const char* moment = nullptr;
    void (*hook)(Component&, SceneObject&) = nullptr;
    switch (phase) {
        case ContactPhase::Begin:
            moment = trigger ? "onTriggerBegin" : "onCollisionBegin";
            hook = trigger ? &ComponentHooks::onTriggerBegin : &ComponentHooks::onCollisionBegin;
            break;
        case ContactPhase::Stay:
            moment = trigger ? "onTriggerStay" : "onCollisionStay";
            hook = trigger ? &ComponentHooks::onTriggerStay : &ComponentHooks::onCollisionStay;
            break;
        case ContactPhase::End:
            moment = trigger ? "onTriggerEnd" : "onCollisionEnd";
            hook = trigger ? &ComponentHooks::onTriggerEnd : &ComponentHooks::onCollisionEnd;
            break;
    }
    for (const ComponentRef& ref : receivers) {
        Component* c = world_.resolveComponent(ref.id());
        // Checked just before each call, so a component that an earlier handler removed or
        // disabled is passed over.
        if (c == nullptr || !c->enabled()) continue;
        World::guarded(*c, moment, [&] { hook(*c, other); });
    }
}

std::vector<SceneObject*> PhysicsSystem::objectsAt(Vec2 worldPoint, float cameraZ) {
    // Hits are judged by the current transforms, even if objects moved since the last step.
    sync(false);
    struct Candidate {
        SceneObject* object;
        float z;
        int sortingOrder;
        std::size_t physicsOrder;
        std::vector<std::size_t> path;
    };
    std::vector<Candidate> candidates;
    const std::vector<std::uint64_t> ids = physics_.collidersAt(worldPoint);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto found = byUserId_.find(ids[i]);
        if (found == byUserId_.end()) continue;
        SceneObject& object = found->second->component->object();
        if (object.layer() == PhysicsWorld::kIgnoreRayLayer) continue;
        const float z = object.worldPosition().z;
        // Only objects strictly beyond the camera's z count. The negated test also drops a NaN
        // depth, which would give the sort below no consistent order.
        if (!(z > cameraZ)) continue;
        // The path is worked out once per candidate here, not at each comparison of the sort.
        candidates.push_back(
            {&object, z, sortingOrderOf_ ? sortingOrderOf_(object) : 0, i, scenePath(object)});
    }
    // Front to back: smaller z, then higher sorting order, then later in the scene. Path {0, 2}
    // comes before {0, 1}, and a child {0, 1} before its parent {0}. The physics order settles
    // ties such as two colliders on one object.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.path != b.path) return a.path > b.path;
        return a.physicsOrder < b.physicsOrder;
    });
    std::vector<SceneObject*> objects;
    for (const Candidate& c : candidates) {
        // An object hit through several colliders is listed once, at its frontmost place.
        if (std::find(objects.begin(), objects.end(), c.object) == objects.end()) {
            objects.push_back(c.object);
        }
    }
    return objects;
}

// Returns the frontmost object at the point, or null when nothing is hit.
SceneObject* PhysicsSystem::hitTest(Vec2 worldPoint, float cameraZ) {
    const std::vector<SceneObject*> objects = objectsAt(worldPoint, cameraZ);
    return objects.empty() ? nullptr : objects.front();
}

void registerPhysicsComponents() {
    TypeRegistry::of<Collider2D>();
    TypeRegistry::of<BoxCollider2D>();
    TypeRegistry::of<CircleCollider2D>();
    TypeRegistry::of<PolygonCollider2D>();
    TypeRegistry::of<RigidBody2D>();
}

}  // namespace lk
