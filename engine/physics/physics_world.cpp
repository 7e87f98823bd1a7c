// The physics world on Box2D: bodies, colliders as fixtures, the step, and the overlap pass.
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/contact_tracker.h"

namespace lk {
namespace {

constexpr std::uint32_t kNoBody = 0xffffffffu;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.4f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2PolygonShape polygonFrom(const ShapeOutline& outline) {
    // The outline is already counter-clockwise and strictly convex, so the fields are filled
    // directly: b2PolygonShape::Set would weld close points and could turn a small but valid
    // polygon into a degenerate one.
    b2PolygonShape polygon;
    polygon.m_count = outline.count;
    float area = 0.0f;
    b2Vec2 centroid(0.0f, 0.0f);
    const b2Vec2 origin = toB2(outline.points[0]);
    for (int i = 0; i < outline.count; ++i) {
        const b2Vec2 p = toB2(outline.points[static_cast<std::size_t>(i)]);
        const b2Vec2 q = toB2(outline.points[static_cast<std::size_t>((i + 1) % outline.count)]);
        polygon.m_vertices[i] = p;
        b2Vec2 normal = b2Cross(q - p, 1.0f);
        normal.Normalize();
        polygon.m_normals[i] = normal;
        const float triangle = 0.5f * b2Cross(p - origin, q - origin);
        area += triangle;
        centroid += (triangle / 3.0f) * (p + q - 2.0f * origin);
    }
    polygon.m_centroid = origin + (1.0f / area) * centroid;
    return polygon;
}

bool unturned(const b2Fixture* f) {
    const b2Rot& q = f->GetBody()->GetTransform().q;
    return q.s == 0.0f && q.c == 1.0f;
}

bool fixturesTouch(const b2Fixture* a, const b2Fixture* b) {
    // Touching as Box2D means it for a solid contact: the manifold has points.
    b2Manifold manifold;
    manifold.pointCount = 0;
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    const bool circleA = a->GetType() == b2Shape::e_circle;
    const bool circleB = b->GetType() == b2Shape::e_circle;
    const auto* shapeA = a->GetShape();
    const auto* shapeB = b->GetShape();
    if (circleA && circleB) {
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shapeA), xa,
                         static_cast<const b2CircleShape*>(shapeB), xb);
    } else if (circleA) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeB), xb,
                                  static_cast<const b2CircleShape*>(shapeA), xa);
    } else if (circleB) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeA), xa,
                                  static_cast<const b2CircleShape*>(shapeB), xb);
    } else {
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(shapeA), xa,
                          static_cast<const b2PolygonShape*>(shapeB), xb);
    }
    return manifold.pointCount > 0;
}

// Gathers the fixtures whose broad-phase boxes overlap a query box.
class FixtureGatherer : public b2QueryCallback {
public:
    explicit FixtureGatherer(std::vector<b2Fixture*>& out) : out_(out) { out_.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// Triggers never push anything and the contact pass finds their overlaps itself, so the
// simulation is spared the work of tracking them.
class SolidOnlyFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return !a->IsSensor() && !b->IsSensor() && b2ContactFilter::ShouldCollide(a, b);
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        b2Body* body = nullptr;
        std::uint32_t generation = 0;
        BodyKind kind = BodyKind::Dynamic;
        // Where the last contact pass saw it, to tell whether a step moved it before it slept.
        b2Vec2 passPosition{0.0f, 0.0f};
        float passAngle = 0.0f;
        // In no order; each collider knows its place here, so leaving is a swap with the last.
        std::vector<std::uint32_t> colliders;
    };

    struct Collider {
        std::uint32_t generation = 0;
        bool alive = false;
        std::uint32_t seq = 0;
        std::uint64_t userId = 0;
        std::uint32_t bodySlot = kNoBody;
        std::uint32_t placeInBody = 0;
        std::uint64_t group = 0;
        // The static body that carries an independent collider; owned by the b2World.
        b2Body* ownBody = nullptr;
        // Null while the collider is disabled or too small to have a shape.
        b2Fixture* fixture = nullptr;
        ColliderShape shape;
        Vec2 scale{1.0f, 1.0f};
        bool trigger = false;
        bool enabled = true;
        int layer = 0;
        float z = 0.0f;
        int drawOrder = 0;
        // The outline is a rectangle along the axes of its frame.
        bool axisBox = false;
        // Its scaled shape reached too far and that was logged; logged again once it fits.
        bool reportedTooLarge = false;
        std::uint32_t examinedPass = 0;
        bool queued = false;
    };

    // Declared before the world that points at it.
    SolidOnlyFilter solidOnly;
    // Held by pointer so clear can drop it whole.
    std::unique_ptr<b2World> world = makeWorld();
    std::vector<Body> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<Collider> colliders;
    std::function<std::string(std::uint64_t)> nameOfCollider;
    std::vector<std::uint32_t> freeColliders;
    // Colliders changed or moved by hand since the last pass.
    std::vector<std::uint32_t> dirty;
    std::vector<std::uint32_t> examining;
    ContactTracker tracker;
    std::uint32_t pass = 0;
    std::uint32_t nextSeq = 1;
    // Only dynamic bodies can be pushed awake, so without any the wake queries are skipped.
    std::size_t dynamicBodies = 0;
    mutable std::vector<b2Fixture*> scratch;

    // Bodies at rest sleep, which spares the simulation their work; the simulation wakes a
    // body only for what it sees itself (a touching neighbour awake, a force, a new velocity),
    // so every change made from outside wakes the bodies it may concern (see wake*).
    std::unique_ptr<b2World> makeWorld() {
        auto made = std::make_unique<b2World>(b2Vec2(0.0f, kGravity));
        made->SetContactFilter(&solidOnly);
        return made;
    }

    // Wakes the bodies in contact with `b`, which a teleport or a moved static collider would
    // otherwise leave resting on or against nothing.
    static void wakeTouching(b2Body* b) {
        for (b2ContactEdge* edge = b->GetContactList(); edge != nullptr; edge = edge->next) {
            edge->other->SetAwake(true);
        }
    }

    // Wakes the collider's own body and every body with a fixture overlapping it: a collider
    // that appears, grows, turns solid or moves into a sleeping body must push it.
    void wakeOverlapping(const Collider& c) {
        if (c.fixture == nullptr) return;
        b2Body* own = c.fixture->GetBody();
        own->SetAwake(true);
        if (dynamicBodies == 0) return;
        b2AABB bounds;
        c.fixture->GetShape()->ComputeAABB(&bounds, own->GetTransform(), 0);
        FixtureGatherer gatherer(scratch);
        world->QueryAABB(&gatherer, bounds);
        for (b2Fixture* other : scratch) other->GetBody()->SetAwake(true);
    }

    Body* body(BodyId id, const char* operation) {
        if (id.generation != 0 && id.index < bodies.size() &&
            bodies[id.index].generation == id.generation && bodies[id.index].body != nullptr) {
            return &bodies[id.index];
        }
        log::error(std::string("physics: ") + operation + " on a body that does not exist");
        return nullptr;
    }
    const Body* body(BodyId id, const char* operation) const {
        return const_cast<Impl*>(this)->body(id, operation);
    }
    Collider* collider(ColliderId id, const char* operation) {
        if (id.generation != 0 && id.index < colliders.size() &&
            colliders[id.index].generation == id.generation && colliders[id.index].alive) {
            return &colliders[id.index];
        }
        log::error(std::string("physics: ") + operation + " on a collider that does not exist");
        return nullptr;
    }
    const Collider* collider(ColliderId id, const char* operation) const {
        return const_cast<Impl*>(this)->collider(id, operation);
    }

    // How error lines name a collider: as the owner of its user ids says, else by the id.
    std::string colliderName(std::uint64_t userId) const {
        if (nameOfCollider) {
            if (std::string name = nameOfCollider(userId); !name.empty()) return name;
        }
        return "collider " + std::to_string(userId);
    }

    b2Body* host(const Collider& c) {
        return c.bodySlot == kNoBody ? c.ownBody : bodies[c.bodySlot].body;
    }

    void markDirty(std::uint32_t slot) {
        Collider& c = colliders[slot];
        if (c.queued) return;
        c.queued = true;
        dirty.push_back(slot);
    }

    // Creates, replaces or drops the collider's fixture to match its flags, shape and scale.
    void rebuild(std::uint32_t slot) {
        Collider& c = colliders[slot];
        b2Body* hostBody = host(c);
        if (c.fixture != nullptr) {
            hostBody->DestroyFixture(c.fixture);
            c.fixture = nullptr;
        }
        c.axisBox = false;
        markDirty(slot);
        if (!c.enabled) return;
        const ShapeOutline outline = scaledOutline(c.shape, c.scale);
        if (outline.tooLarge && !c.reportedTooLarge) {
            log::error("physics: " + colliderName(c.userId) +
                       " left out: scaled, its shape reaches past " +
                       std::to_string(static_cast<int>(kMaxColliderUnits)) + " world units");
        }
        c.reportedTooLarge = outline.tooLarge;
        if (outline.kind == ShapeOutline::Kind::None) return;

        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (outline.kind == ShapeOutline::Kind::Circle) {
            circle.m_p = toB2(outline.center);
            circle.m_radius = outline.radius;
            def.shape = &circle;
        } else {
            polygon = polygonFrom(outline);
            def.shape = &polygon;
            c.axisBox = outline.count == 4 &&
                        std::all_of(polygon.m_normals, polygon.m_normals + 4,
                                    [](b2Vec2 n) { return n.x == 0.0f || n.y == 0.0f; });
        }
        def.density = kDensity;
        def.friction = kFriction;
        def.restitution = 0.0f;
        def.isSensor = c.trigger;
        def.userData.pointer = slot;
        c.fixture = hostBody->CreateFixture(&def);
        wakeOverlapping(c);
    }

    // `leave` is false only when the whole body goes and clears its list itself.
    void destroyColliderSlot(std::uint32_t slot, bool leave) {
        Collider& c = colliders[slot];
        tracker.removeCollider({c.seq, slot, c.userId});
        if (c.ownBody != nullptr) {
            world->DestroyBody(c.ownBody);
        } else if (c.fixture != nullptr) {
            bodies[c.bodySlot].body->DestroyFixture(c.fixture);
        }
        if (leave) leaveBody(slot);
        c = Collider{.generation = c.generation + 1};
        freeColliders.push_back(slot);
    }

    void joinBody(std::uint32_t slot, std::uint32_t bodySlot) {
        Collider& c = colliders[slot];
        c.bodySlot = bodySlot;
        if (bodySlot == kNoBody) return;
        auto& list = bodies[bodySlot].colliders;
        c.placeInBody = static_cast<std::uint32_t>(list.size());
        list.push_back(slot);
    }

    void leaveBody(std::uint32_t slot) {
        Collider& c = colliders[slot];
        if (c.bodySlot == kNoBody) return;
        auto& list = bodies[c.bodySlot].colliders;
        std::uint32_t last = list.back();
        list[c.placeInBody] = last;
        colliders[last].placeInBody = c.placeInBody;
        list.pop_back();
        c.bodySlot = kNoBody;
    }

    bool examined(std::uint32_t slot) const { return colliders[slot].examinedPass == pass; }

    // Looks for every partner of the collider in `slot` and reports those it touches. A pair of
    // two examined colliders is tested once, from the side created first.
    void findPartners(std::uint32_t slot) {
        const Collider& c = colliders[slot];
        if (c.fixture == nullptr) return;
        b2AABB bounds;
        c.fixture->GetShape()->ComputeAABB(&bounds, c.fixture->GetBody()->GetTransform(), 0);
        const bool upright = c.axisBox && unturned(c.fixture);
        FixtureGatherer gatherer(scratch);
        world->QueryAABB(&gatherer, bounds);
        for (b2Fixture* other : scratch) {
            const auto otherSlot = static_cast<std::uint32_t>(other->GetUserData().pointer);
            const Collider& o = colliders[otherSlot];
            if (otherSlot == slot) continue;
            if (c.bodySlot != kNoBody && c.bodySlot == o.bodySlot) continue;
            if (c.group != 0 && c.group == o.group) continue;
            if (examined(otherSlot) && o.seq < c.seq) continue;
            // The tree holds enlarged boxes; the exact ones rule out most candidates cheaply,
            // and settle the question for two upright boxes (their boxes include the skin
            // the simulation keeps around polygons, as its touching test does).
            b2AABB otherBounds;
            other->GetShape()->ComputeAABB(&otherBounds, other->GetBody()->GetTransform(), 0);
            if (!b2TestOverlap(bounds, otherBounds)) continue;
            const bool settled = upright && o.axisBox && unturned(other);
            if (!settled && !fixturesTouch(c.fixture, other)) continue;
            const ContactKind kind =
                c.trigger || o.trigger ? ContactKind::Trigger : ContactKind::Solid;
            tracker.touching({c.seq, slot, c.userId}, {o.seq, otherSlot, o.userId}, kind);
        }
    }

    // Whether the simulation may have moved the body in the step just taken.
    static bool simulated(Body& b) {
        if (b.kind == BodyKind::Dynamic) {
            // A step can move a body and then put it to sleep, so the pose decides too.
            const b2Vec2 position = b.body->GetPosition();
            const float angle = b.body->GetAngle();
            const bool moved = b.body->IsAwake() || position.x != b.passPosition.x ||
                               position.y != b.passPosition.y || angle != b.passAngle;
            b.passPosition = position;
            b.passAngle = angle;
            return moved;
        }
        const b2Vec2 v = b.body->GetLinearVelocity();
        return v.x != 0.0f || v.y != 0.0f || b.body->GetAngularVelocity() != 0.0f;
    }

    // Examines the colliders that changed or moved since the last pass: queued ones and those
    // of bodies the simulation moves. Pairs of two unexamined colliders keep their state.
    void contactPass() {
        ++pass;
        examining.clear();
        auto examine = [this](std::uint32_t slot) {
            Collider& c = colliders[slot];
            c.queued = false;
            if (!c.alive || c.examinedPass == pass) return;
            c.examinedPass = pass;
            examining.push_back(slot);
        };
        for (std::uint32_t slot : dirty) examine(slot);
        dirty.clear();
        for (Body& b : bodies) {
            if (b.body == nullptr || !simulated(b)) continue;
            for (std::uint32_t slot : b.colliders) examine(slot);
        }
        for (std::uint32_t slot : examining) findPartners(slot);
        tracker.finishPass([this](std::uint32_t slot) { return examined(slot); });
    }

    // Candidates for the point query in hit order: smallest depth, then highest draw order,
    // then the one created last.
    std::vector<const Collider*> under(Vec2 point) const {
        const b2Vec2 p = toB2(point);
        b2AABB box;
        box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
        box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
        FixtureGatherer gatherer(scratch);
        world->QueryAABB(&gatherer, box);
        std::vector<const Collider*> found;
        for (b2Fixture* fixture : scratch) {
            if (!fixture->TestPoint(p)) continue;
            found.push_back(&colliders[static_cast<std::size_t>(fixture->GetUserData().pointer)]);
        }
        std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
            if (a->z != b->z) return a->z < b->z;
            if (a->drawOrder != b->drawOrder) return a->drawOrder > b->drawOrder;
            return a->seq > b->seq;
        });
        return found;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::clear() {
    Impl& w = *impl_;
    w.tracker.clear();
    for (std::uint32_t slot = 0; slot < w.colliders.size(); ++slot) {
        Impl::Collider& c = w.colliders[slot];
        if (!c.alive) continue;
        c = Impl::Collider{.generation = c.generation + 1};
        w.freeColliders.push_back(slot);
    }
    for (std::uint32_t slot = 0; slot < w.bodies.size(); ++slot) {
        Impl::Body& b = w.bodies[slot];
        if (b.body == nullptr) continue;
        b.body = nullptr;
        b.colliders.clear();
        w.freeBodies.push_back(slot);
    }
    w.dynamicBodies = 0;
    w.dirty.clear();
    // Dropping the simulation whole frees its bodies, fixtures and contacts in bulk instead of
    // unlinking each from its neighbours and the broad phase.
    w.world = w.makeWorld();
}

BodyId PhysicsWorld::createBody(BodyKind kind, Vec2 position, float angleRadians,
                                float gravityScale) {
    if (!finite(position) || !std::isfinite(angleRadians) || !std::isfinite(gravityScale)) {
        log::error(
            "physics: createBody with a position, angle or gravity scale that is not a "
            "finite number; using zero");
        position = {};
        angleRadians = 0.0f;
        gravityScale = std::isfinite(gravityScale) ? gravityScale : 1.0f;
    }
    b2BodyDef def;
    def.type = kind == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = toB2(position);
    def.angle = angleRadians;
    def.gravityScale = gravityScale;
    std::uint32_t slot;
    if (impl_->freeBodies.empty()) {
        slot = static_cast<std::uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    } else {
        slot = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    }
    Impl::Body& body = impl_->bodies[slot];
    body.generation += 1;
    body.kind = kind;
    body.body = impl_->world->CreateBody(&def);
    body.passPosition = def.position;
    body.passAngle = def.angle;
    if (kind == BodyKind::Dynamic) ++impl_->dynamicBodies;
    return {slot, body.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    Impl::Body* body = impl_->body(id, "destroyBody");
    if (body == nullptr) return;
    for (std::uint32_t slot : body->colliders) impl_->destroyColliderSlot(slot, false);
    impl_->world->DestroyBody(body->body);
    if (body->kind == BodyKind::Dynamic) --impl_->dynamicBodies;
    body->body = nullptr;
    body->colliders.clear();
    impl_->freeBodies.push_back(id.index);
}

bool PhysicsWorld::isAlive(BodyId id) const {
    return id.generation != 0 && id.index < impl_->bodies.size() &&
           impl_->bodies[id.index].generation == id.generation &&
           impl_->bodies[id.index].body != nullptr;
}

void PhysicsWorld::setKind(BodyId id, BodyKind kind) {
    Impl::Body* body = impl_->body(id, "setKind");
    if (body == nullptr || body->kind == kind) return;
    if (kind == BodyKind::Dynamic) {
        ++impl_->dynamicBodies;
    } else {
        --impl_->dynamicBodies;
    }
    body->kind = kind;
    body->body->SetType(kind == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    body->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->body->SetAngularVelocity(0.0f);
    body->body->SetAwake(true);
    for (std::uint32_t slot : body->colliders) impl_->markDirty(slot);
}

BodyKind PhysicsWorld::kind(BodyId id) const {
    const Impl::Body* body = impl_->body(id, "kind");
    return body != nullptr ? body->kind : BodyKind::Kinematic;
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
    Impl::Body* body = impl_->body(id, "setGravityScale");
    if (body == nullptr) return;
    if (!std::isfinite(scale)) {
        log::error("physics: setGravityScale with a scale that is not a finite number");
        return;
    }
    body->body->SetGravityScale(scale);
    body->body->SetAwake(true);
}

void PhysicsWorld::addForce(BodyId id, Vec2 force) {
    Impl::Body* body = impl_->body(id, "addForce");
    if (body == nullptr) return;
    if (!finite(force)) {
        log::error("physics: addForce with a force that is not a finite number");
        return;
    }
    body->body->ApplyForceToCenter(toB2(force), true);
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angleRadians) {
    Impl::Body* body = impl_->body(id, "setTransform");
    if (body == nullptr) return;
    if (!finite(position) || !std::isfinite(angleRadians)) {
        log::error("physics: setTransform with a position or angle that is not a finite number");
        return;
    }
    // Followers of a transform that stands still are told their pose every step; telling the
    // simulation only real moves keeps them out of its broad phase and out of the contact pass.
    if (fromB2(body->body->GetPosition()) == position && body->body->GetAngle() == angleRadians) {
        return;
    }
    Impl::wakeTouching(body->body);
    body->body->SetTransform(toB2(position), angleRadians);
    body->body->SetAwake(true);
    for (std::uint32_t slot : body->colliders) {
        impl_->markDirty(slot);
        impl_->wakeOverlapping(impl_->colliders[slot]);
    }
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const Impl::Body* body = impl_->body(id, "position");
    return body != nullptr ? fromB2(body->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::angle(BodyId id) const {
    const Impl::Body* body = impl_->body(id, "angle");
    return body != nullptr ? body->body->GetAngle() : 0.0f;
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const Impl::Body* body = impl_->body(id, "velocity");
    return body != nullptr ? fromB2(body->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    Impl::Body* body = impl_->body(id, "setVelocity");
    if (body == nullptr) return;
    if (!finite(velocity)) {
        log::error("physics: setVelocity with a velocity that is not a finite number");
        return;
    }
    body->body->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::angularVelocity(BodyId id) const {
    const Impl::Body* body = impl_->body(id, "angularVelocity");
    return body != nullptr ? body->body->GetAngularVelocity() : 0.0f;
}

void PhysicsWorld::setAngularVelocity(BodyId id, float radiansPerSecond) {
    Impl::Body* body = impl_->body(id, "setAngularVelocity");
    if (body == nullptr) return;
    if (!std::isfinite(radiansPerSecond)) {
        log::error("physics: setAngularVelocity with a value that is not a finite number");
        return;
    }
    body->body->SetAngularVelocity(radiansPerSecond);
}

ColliderId PhysicsWorld::createCollider(BodyId bodyId, const ColliderShape& shape,
                                        std::uint64_t userId, std::uint64_t group) {
    if (const std::string problem = shapeProblem(shape); !problem.empty()) {
        log::error("physics: " + impl_->colliderName(userId) + " not created: " + problem);
        return {};
    }
    std::uint32_t bodySlot = kNoBody;
    if (bodyId) {
        if (impl_->body(bodyId, "createCollider") == nullptr) return {};
        bodySlot = bodyId.index;
    }
    std::uint32_t slot;
    if (impl_->freeColliders.empty()) {
        slot = static_cast<std::uint32_t>(impl_->colliders.size());
        impl_->colliders.emplace_back();
    } else {
        slot = impl_->freeColliders.back();
        impl_->freeColliders.pop_back();
    }
    Impl::Collider& c = impl_->colliders[slot];
    c.generation += 1;
    c.alive = true;
    c.seq = impl_->nextSeq++;
    c.userId = userId;
    c.group = group;
    c.shape = shape;
    impl_->joinBody(slot, bodySlot);
    if (bodySlot == kNoBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        c.ownBody = impl_->world->CreateBody(&def);
    }
    impl_->rebuild(slot);
    return {slot, c.generation};
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    Impl::Collider* c = impl_->collider(id, "destroyCollider");
    if (c == nullptr) return;
    impl_->destroyColliderSlot(id.index, true);
}

bool PhysicsWorld::isAlive(ColliderId id) const {
    return id.generation != 0 && id.index < impl_->colliders.size() &&
           impl_->colliders[id.index].generation == id.generation &&
           impl_->colliders[id.index].alive;
}

void PhysicsWorld::setBody(ColliderId id, BodyId bodyId) {
    Impl::Collider* c = impl_->collider(id, "setBody");
    if (c == nullptr) return;
    std::uint32_t bodySlot = kNoBody;
    if (bodyId) {
        if (impl_->body(bodyId, "setBody") == nullptr) return;
        bodySlot = bodyId.index;
    }
    if (bodySlot == c->bodySlot) return;
    if (c->ownBody != nullptr) {
        impl_->world->DestroyBody(c->ownBody);
        c->ownBody = nullptr;
        c->fixture = nullptr;
    } else {
        if (c->fixture != nullptr) impl_->bodies[c->bodySlot].body->DestroyFixture(c->fixture);
        c->fixture = nullptr;
        impl_->leaveBody(id.index);
    }
    impl_->joinBody(id.index, bodySlot);
    if (bodySlot == kNoBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        c->ownBody = impl_->world->CreateBody(&def);
    }
    impl_->rebuild(id.index);
}

void PhysicsWorld::setStaticTransform(ColliderId id, Vec2 position, float angleRadians,
                                      Vec2 scale) {
    Impl::Collider* c = impl_->collider(id, "setStaticTransform");
    if (c == nullptr) return;
    if (c->ownBody == nullptr) {
        log::error("physics: setStaticTransform on " + impl_->colliderName(c->userId) +
                   ", which moves with its body");
        return;
    }
    if (!finite(position) || !std::isfinite(angleRadians) || !finite(scale)) {
        log::error("physics: setStaticTransform on " + impl_->colliderName(c->userId) +
                   " with a value that is not a finite number");
        return;
    }
    Impl::wakeTouching(c->ownBody);
    c->ownBody->SetTransform(toB2(position), angleRadians);
    impl_->wakeOverlapping(*c);
    impl_->markDirty(id.index);
    if (!(scale == c->scale)) {
        c->scale = scale;
        impl_->rebuild(id.index);
    }
}

void PhysicsWorld::setScale(ColliderId id, Vec2 scale) {
    Impl::Collider* c = impl_->collider(id, "setScale");
    if (c == nullptr || scale == c->scale) return;
    if (!finite(scale)) {
        log::error("physics: setScale on " + impl_->colliderName(c->userId) +
                   " with a value that is not a finite number");
        return;
    }
    c->scale = scale;
    impl_->rebuild(id.index);
}

bool PhysicsWorld::setShape(ColliderId id, const ColliderShape& shape) {
    Impl::Collider* c = impl_->collider(id, "setShape");
    if (c == nullptr) return false;
    if (const std::string problem = shapeProblem(shape); !problem.empty()) {
        log::error("physics: " + impl_->colliderName(c->userId) + " keeps its shape: " + problem);
        return false;
    }
    c->shape = shape;
    impl_->rebuild(id.index);
    return true;
}

void PhysicsWorld::setBoxSize(ColliderId id, Vec2 size) {
    Impl::Collider* c = impl_->collider(id, "setBoxSize");
    if (c == nullptr) return;
    auto* box = std::get_if<BoxShape>(&c->shape);
    if (box == nullptr) {
        log::error("physics: setBoxSize on " + impl_->colliderName(c->userId) +
                   ", which is not a box");
        return;
    }
    BoxShape resized = *box;
    resized.size = size;
    setShape(id, resized);
}

Vec2 PhysicsWorld::boxSize(ColliderId id) const {
    const Impl::Collider* c = impl_->collider(id, "boxSize");
    if (c == nullptr) return {};
    const auto* box = std::get_if<BoxShape>(&c->shape);
    return box != nullptr ? box->size : Vec2{};
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    Impl::Collider* c = impl_->collider(id, "setTrigger");
    if (c == nullptr || c->trigger == trigger) return;
    c->trigger = trigger;
    if (c->fixture != nullptr) {
        c->fixture->SetSensor(trigger);
        c->fixture->Refilter();
        impl_->wakeOverlapping(*c);
    }
    impl_->markDirty(id.index);
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Impl::Collider* c = impl_->collider(id, "setEnabled");
    if (c == nullptr || c->enabled == enabled) return;
    c->enabled = enabled;
    impl_->rebuild(id.index);
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    if (Impl::Collider* c = impl_->collider(id, "setLayer")) c->layer = layer;
}

void PhysicsWorld::setColliderNames(std::function<std::string(std::uint64_t userId)> nameOf) {
    impl_->nameOfCollider = std::move(nameOf);
}

void PhysicsWorld::setDepth(ColliderId id, float z) {
    if (Impl::Collider* c = impl_->collider(id, "setDepth")) c->z = z;
}

void PhysicsWorld::setDrawOrder(ColliderId id, int drawOrder) {
    if (Impl::Collider* c = impl_->collider(id, "setDrawOrder")) c->drawOrder = drawOrder;
}

void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        log::error("physics: step with a time that is not a finite, non-negative number");
        dt = 0.0f;
    }
    impl_->tracker.beginPass();
    impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
    impl_->contactPass();
}

const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const {
    return impl_->tracker.events();
}

std::optional<std::uint64_t> PhysicsWorld::hitTest(Vec2 point, float cameraZ) const {
    if (!finite(point)) return std::nullopt;
    for (const Impl::Collider* c : impl_->under(point)) {
        if (c->layer != kIgnoreRayLayer && c->z > cameraZ) return c->userId;
    }
    return std::nullopt;
}

std::vector<std::uint64_t> PhysicsWorld::collidersAt(Vec2 point) const {
    std::vector<std::uint64_t> ids;
    if (!finite(point)) return ids;
    for (const Impl::Collider* c : impl_->under(point)) ids.push_back(c->userId);
    return ids;
}

}  // namespace lk
