// Collider and rigid-body components in a running engine: contacts, bodies and hit tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/runtime/engine.h"

namespace lk {
namespace {

// One log shared by all ContactLog components. It outlives each test, so the fixture has to clear
// it.
std::vector<std::string>& contactLog() {
    static std::vector<std::string> log;
    return log;
}

// Writes "Receiver.TriggerBegin(Other)" and the like for every notification it gets.
class ContactLog : public Component {
public:
    static constexpr const char* kTypeName = "ContactLog";
    static void describe(TypeBuilder<ContactLog>& type) { type.base<Component>(); }

protected:
    // Reads both names at the moment of the call, so the receiver and the other object must still
    // be alive when a notification arrives, including an End after a removal.
    void note(const char* what, SceneObject& other) {
        contactLog().push_back(object().name() + "." + what + "(" + other.name() + ")");
    }
    void onCollisionBegin(SceneObject& o) override { note("CollisionBegin", o); }
    void onCollisionStay(SceneObject& o) override { note("CollisionStay", o); }
    void onCollisionEnd(SceneObject& o) override { note("CollisionEnd", o); }
    void onTriggerBegin(SceneObject& o) override { note("TriggerBegin", o); }
    void onTriggerStay(SceneObject& o) override { note("TriggerStay", o); }
    void onTriggerEnd(SceneObject& o) override { note("TriggerEnd", o); }
};

// Counts physics steps, so tests can wait for exactly one.
class StepCounter : public FrameSystem {
public:
    FrameSlot slot() const override { return FrameSlot::Probe; }
    // Runs once per physics step and not per frame; PhysicsScene::steps() relies on that
    // difference.
    void endPhysicsStep(World&) override { ++steps; }
    int steps = 0;
};

// Static means that piece() adds no RigidBody2D at all.
enum class Kind { Dynamic, Kinematic, Static };

const char* kindName(Kind k) {
    return k == Kind::Dynamic ? "Dynamic" : k == Kind::Kinematic ? "Kinematic" : "Static";
}

// A real engine with physics and a step counter. Tests build objects with piece(), let steps pass,
// and then compare the shared contact log with the lines they expect.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        // Runs for each test in the process, so registering the same components again must be
        // harmless.
        registerPhysicsComponents();
        World& w = engine.world();
        w.makeCurrent();
        // The engine takes ownership of the system; the pointer kept here is valid for as long as
        // the engine member lives.
        physics = &engine.add(std::make_unique<PhysicsSystem>(w));
        counter = &engine.add(std::make_unique<StepCounter>());
        // Drops what an earlier test in the same process left in the static log.
        contactLog().clear();
    }

    World& world() { return engine.world(); }

    // Runs 1/60 s frames until `n` more physics steps have happened.
    void steps(int n) {
        // A frame of 1/60 s is shorter than a step of 1/50 s, so a frame brings at most one step
        // and the loop stops exactly on the target. 50 steps take about 60 frames.
        const int target = counter->steps + n;
        while (counter->steps < target) engine.frame(1.0 / 60.0);
    }
    // The log of the next `n` steps only.
    std::vector<std::string> logOfSteps(int n) {
        // Clearing first drops anything logged before, such as the Begin lines of the set-up
        // steps.
        contactLog().clear();
        steps(n);
        return contactLog();
    }

    // Creates an object with a box collider, a ContactLog and, unless it is Static, a rigid body.
    // A Static piece below a parent with a body becomes part of that body.
    SceneObject& piece(const std::string& name, Vec3 position, Kind kind, bool trigger = false,
                       Vec2 size = {1, 1}, SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent);
        // Set after parenting and in world coordinates, so a child's position is given the same
        // way as a root's.
        o.setWorldPosition(position);
        if (kind != Kind::Static) {
            auto* body = o.addComponent<RigidBody2D>();
            body->isKinematic = kind == Kind::Kinematic;
            // Pieces float by default, which keeps them where a test puts them. Tests about
            // falling set the scale back to 1.
            body->gravityScale = 0.0f;
        }
        auto* box = o.addComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        // Each piece listens, so a contact between two pieces normally writes two lines, one from
        // either side.
        o.addComponent<ContactLog>();
        return o;
    }

    Engine engine;
    // Both point to systems owned by the engine and are filled in by the constructor.
    StepCounter* counter = nullptr;
    PhysicsSystem* physics = nullptr;
};

using Pairing = std::tuple<Kind, Kind, bool, bool>;

// {Dynamic, Kinematic, false, true} gives "DynamicSolid_KinematicTrigger". The tuple holds both
// kinds first and then both flags, so the name has to interleave them.
std::string pairingName(const ::testing::TestParamInfo<Pairing>& info) {
    const auto [a, b, triggerA, triggerB] = info.param;
    return std::string(kindName(a)) + (triggerA ? "Trigger" : "Solid") + "_" + kindName(b) +
           (triggerB ? "Trigger" : "Solid");
}

class ContactPairings : public PhysicsScene, public ::testing::WithParamInterface<Pairing> {};

// Covers the way from a physics contact to the components: both objects must be told, each with
// the other as argument.
TEST_P(ContactPairings, OverlapBeginsAtFirstStepOnBothSidesThenStays) {
    const auto [kindA, kindB, triggerA, triggerB] = GetParam();
    piece("A", {0, 0, 0}, kindA, triggerA);
    // Offset on both axes, the unit boxes still overlap by 0.5 by 0.75.
    piece("B", {0.5f, 0.25f, 0}, kindB, triggerB);
    // One trigger side turns the notifications of both sides into trigger ones, also for the side
    // that is solid itself.
    const std::string what = triggerA || triggerB ? "Trigger" : "Collision";
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"A." + what + "Begin(B)", "B." + what + "Begin(A)"}));
    // Two solid dynamic sides are pushed apart, so only the others must still touch.
    if (what == "Trigger" || kindA != Kind::Dynamic || kindB != Kind::Dynamic) {
        EXPECT_EQ(logOfSteps(1),
                  (std::vector<std::string>{"A." + what + "Stay(B)", "B." + what + "Stay(A)"}));
    }
}

// The first six are the six pairings of kinds with both sides solid, the next six repeat them with
// one trigger, and the last three have triggers on both sides.
INSTANTIATE_TEST_SUITE_P(EveryBodyKindAndFlag, ContactPairings,
                         ::testing::Values(Pairing{Kind::Dynamic, Kind::Dynamic, false, false},
                                           Pairing{Kind::Dynamic, Kind::Kinematic, false, false},
                                           Pairing{Kind::Dynamic, Kind::Static, false, false},
                                           Pairing{Kind::Kinematic, Kind::Kinematic, false, false},
                                           Pairing{Kind::Kinematic, Kind::Static, false, false},
                                           Pairing{Kind::Static, Kind::Static, false, false},
                                           Pairing{Kind::Dynamic, Kind::Dynamic, true, false},
                                           Pairing{Kind::Dynamic, Kind::Kinematic, false, true},
                                           Pairing{Kind::Dynamic, Kind::Static, false, true},
                                           Pairing{Kind::Kinematic, Kind::Kinematic, true, false},
                                           Pairing{Kind::Kinematic, Kind::Static, false, true},
                                           Pairing{Kind::Static, Kind::Static, true, false},
                                           Pairing{Kind::Kinematic, Kind::Static, true, true},
                                           Pairing{Kind::Static, Kind::Static, true, true},
                                           Pairing{Kind::Dynamic, Kind::Static, true, true}),
                         pairingName);

// A piece moved by its transform, as in a drag, has to begin and end contacts without any
// velocity.
TEST_F(PhysicsScene, DraggedKinematicPieceBeginsAndEndsOverStaticTrigger) {
    SceneObject& piece1 = piece("Piece", {-5, 0, 0}, Kind::Kinematic);
    piece("Place", {0, 0, 0}, Kind::Static, true);
    EXPECT_TRUE(logOfSteps(2).empty());
    // The piece spans -1 to 0 and the place -0.5 to 0.5, so they overlap by half a unit.
    piece1.setWorldPosition({-0.5f, 0, 0});
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Piece.TriggerBegin(Place)", "Place.TriggerBegin(Piece)"}));
    // Jumps right across the place. The next step finds the two apart and gives one End to either
    // side.
    piece1.setWorldPosition({5, 0, 0});
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Piece.TriggerEnd(Place)", "Place.TriggerEnd(Piece)"}));
    EXPECT_TRUE(logOfSteps(2).empty());
}

TEST_F(PhysicsScene, DynamicBodyFallsAndWritesBackKeepingZ) {
    SceneObject& ball = piece("Ball", {2, 10, 3}, Kind::Dynamic);
    ball.getComponent<RigidBody2D>()->gravityScale = 1.0f;
    steps(50);  // One second.
    const Vec3 p = ball.worldPosition();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    // Free fall for 1 s is 4.905 units. The tolerance allows for stepping: an integrator that
    // updates velocity before position falls about 0.1 further.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.3f);
    // Physics works in x and y; writing the body's position back must leave the object's z alone.
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    EXPECT_LT(ball.getComponent<RigidBody2D>()->velocity().y, -9.0f);
}

TEST_F(PhysicsScene, BodySwitchingKindWhileRestingKeepsItsContact) {
    piece("Floor", {0, 0, 0}, Kind::Static, false, {10, 1});
    // The crate's lower edge is at 1.0 and the floor's top at 0.5. Falling that half unit takes
    // about a third of a second, so 60 steps leave time to come to rest.
    SceneObject& crate = piece("Crate", {0, 1.5f, 0}, Kind::Dynamic);
    auto* body = crate.getComponent<RigidBody2D>();
    body->gravityScale = 1.0f;
    steps(60);
    // Removes the Begin of the landing, so any Begin found later was caused by a switch of kind.
    contactLog().clear();
    body->setKinematic(true);
    // Checked before the next step: becoming kinematic must drop the velocity at once.
    EXPECT_EQ(body->velocity(), Vec2{});
    steps(5);
    body->setKinematic(false);
    steps(5);
    for (const std::string& line : contactLog()) {
        EXPECT_EQ(line.find("Begin"), std::string::npos) << line;
        EXPECT_EQ(line.find("End"), std::string::npos) << line;
    }
    // An empty log would pass the loop above without proving anything. The Stay lines show that
    // the contact was really there.
    EXPECT_FALSE(contactLog().empty());
}

TEST_F(PhysicsScene, ForceActsForOneStepOnly) {
    SceneObject& puck = piece("Puck", {0, 0, 0}, Kind::Dynamic);
    auto* body = puck.getComponent<RigidBody2D>();
    body->addForce({5, 0});
    // Forces given before the same step add up: 5 + 5 = 10.
    body->addForce({5, 0});
    steps(1);
    // Mass 1 (unit box, density 1): 10 units of force for 0.02 s.
    EXPECT_NEAR(body->velocity().x, 0.2f, 1e-4f);
    // With no gravity the speed must stay at 0.2. If the force were kept, these three steps would
    // raise it to 0.8.
    steps(3);
    EXPECT_NEAR(body->velocity().x, 0.2f, 1e-4f);
}

// The first two silence the visitor's whole object; the last two take away its collider and leave
// the object active.
enum class Removal { Deactivate, DestroyObject, DestroyCollider, DisableCollider };

class ContactRemoval : public PhysicsScene, public ::testing::WithParamInterface<Removal> {};

// Place stays untouched, so it must hear the End in each case. Whether the visitor hears it too
// depends on whether its object is still active.
TEST_P(ContactRemoval, EndsContactAndTellsEveryPartyThatCanHear) {
    piece("Place", {0, 0, 0}, Kind::Static, true);
    SceneObject& visitor = piece("Visitor", {0.5f, 0, 0}, Kind::Kinematic);
    steps(1);
    // Leaves out the Begin lines, so the log holds what the removal caused.
    contactLog().clear();
    switch (GetParam()) {
        case Removal::Deactivate:
            visitor.setActive(false);
            break;
        case Removal::DestroyObject:
            world().destroy(visitor);
            break;
        case Removal::DestroyCollider:
            // Destroys the collider component alone; the object and its ContactLog live on.
            world().destroy(*visitor.getComponent<Collider2D>());
            break;
        case Removal::DisableCollider:
            visitor.getComponent<Collider2D>()->setEnabled(false);
            break;
    }
    // More steps than the End needs, so that a repeated End or a late Stay would show up in the
    // log.
    steps(3);
    std::vector<std::string> expected{"Place.TriggerEnd(Visitor)"};
    // The collider's own object still hears of the end while it is active.
    if (GetParam() == Removal::DestroyCollider || GetParam() == Removal::DisableCollider) {
        expected.push_back("Visitor.TriggerEnd(Place)");
    }
    EXPECT_EQ(contactLog(), expected);
}

std::string removalName(const ::testing::TestParamInfo<Removal>& info) {
    switch (info.param) {
        case Removal::Deactivate:
            return "Deactivate";
        case Removal::DestroyObject:
            return "DestroyObject";
        case Removal::DestroyCollider:
            return "DestroyCollider";
        case Removal::DisableCollider:
            return "DisableCollider";
    }
    // The cases above return for each enumerator; this gives the remaining path a value.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EachWay, ContactRemoval,
                         ::testing::Values(Removal::Deactivate, Removal::DestroyObject,
                                           Removal::DestroyCollider, Removal::DisableCollider),
                         removalName);

// The object may be freed before the step that reports the End. The End must still reach Place,
// and the log line needs the name of the object that is gone.
TEST_F(PhysicsScene, DestroyedInAFrameWithoutStepStillEndsOnce) {
    piece("Place", {0, 0, 0}, Kind::Static, true);
    SceneObject& visitor = piece("Visitor", {0.5f, 0, 0}, Kind::Kinematic);
    steps(1);
    contactLog().clear();
    // Frames of 1/60 s and steps of 1/50 s: some frames have no step, and the object is freed
    // at the end of the frame it was destroyed in. Try every phase of that rhythm.
    for (int i = 0; i < 6; ++i) {
        // The object from the round before was destroyed, so each later round needs a new one.
        // Place remains throughout.
        SceneObject& v = i == 0 ? visitor : piece("Visitor", {0.5f, 0, 0}, Kind::Kinematic);
        // Lets the new visitor's contact begin; without a contact there would be no End to wait
        // for.
        steps(1);
        // Six frames last as long as five steps, 0.1 s, so after that the rhythm repeats. Zero to
        // five extra frames shift the destroy through the whole of it.
        for (int k = 0; k < i; ++k) engine.frame(1.0 / 60.0);
        contactLog().clear();
        world().destroy(v);
        // The first step brings the End; the second would reveal a duplicate.
        steps(2);
        EXPECT_EQ(contactLog(), (std::vector<std::string>{"Place.TriggerEnd(Visitor)"}))
            << "after " << i << " extra frames";
    }
}

TEST_F(PhysicsScene, ReactivatedColliderBeginsAgain) {
    piece("Place", {0, 0, 0}, Kind::Static, true);
    SceneObject& visitor = piece("Visitor", {0.5f, 0, 0}, Kind::Kinematic);
    steps(1);
    visitor.setActive(false);
    // A step has to see the visitor inactive. Without it the contact would never have ended and
    // the next line would be Stay, not Begin.
    steps(1);
    visitor.setActive(true);
    EXPECT_EQ(logOfSteps(1), (std::vector<std::string>{"Place.TriggerBegin(Visitor)",
                                                       "Visitor.TriggerBegin(Place)"}));
}

// The hook has a collider and no body of its own, so it rides on the crate's body. The two boxes
// overlap from the start, which would be reported at once if colliders of one body could touch.
TEST_F(PhysicsScene, ChildColliderMovesWithItsBodyAndNeverTouchesItsSiblings) {
    SceneObject& crate = piece("Crate", {0, 5, 0}, Kind::Dynamic);
    crate.getComponent<RigidBody2D>()->gravityScale = 1.0f;
    SceneObject& hook = piece("Hook", {0, 4.6f, 0}, Kind::Static, true, {0.5f, 0.5f}, &crate);
    piece("Detector", {0, 0, 0}, Kind::Static, true, {4, 0.2f});
    // Checked first, because the rest of the test means nothing if the hook did not join the
    // crate's body.
    ASSERT_EQ(hook.getComponent<Collider2D>()->attachedBody(), crate.getComponent<RigidBody2D>());
    // 1.2 s of fall is about 7 units, enough to carry both boxes through the detector, which is a
    // trigger and does not stop them.
    steps(60);
    std::vector<std::string> begins;
    for (const std::string& line : contactLog()) {
        if (line.find("Begin") != std::string::npos) begins.push_back(line);
    }
    // The crate's own box (0.5 higher) reaches the detector after the hook does.
    ASSERT_GE(begins.size(), 2u);
    EXPECT_EQ(begins[0], "Hook.TriggerBegin(Detector)");
    EXPECT_EQ(begins[1], "Detector.TriggerBegin(Hook)");
    for (const std::string& line : contactLog()) {
        // rfind with position 0 matches at the start alone, so this asks whether the line was
        // received by Hook and also names Crate.
        EXPECT_EQ(line.find("(Crate)") != std::string::npos && line.rfind("Hook", 0) == 0, false)
            << line;
    }
    // The child's own transform must follow the body down, not just its collider.
    EXPECT_LT(hook.worldPosition().y, 1.0f);
}

// Without a body there is nothing to tie the two colliders together but the object that holds
// them.
TEST_F(PhysicsScene, StaticCollidersOfOneObjectNeverTouchEachOther) {
    SceneObject& shelf = piece("Shelf", {0, 0, 0}, Kind::Static, true);
    // A smaller box inside the first one, so the two overlap completely.
    shelf.addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    // Spans -0.3 to 0.7 in x and so overlaps both the shelf's wide box and its narrow one.
    piece("Cup", {0.2f, 0, 0}, Kind::Static, true);
    std::vector<std::string> log = logOfSteps(1);
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("(Shelf)") != std::string::npos && line.rfind("Shelf", 0) == 0, false)
            << line;
    }
    // Each of the shelf's two colliders meets the cup once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cup.TriggerBegin(Shelf)"), 2);
}

// The item's collider goes from having no body to hanging on the handle's body. That change of
// holder must not show as an End and a Begin.
TEST_F(PhysicsScene, ReparentingUnderABodyKeepsTheContact) {
    piece("Place", {0, 0, 0}, Kind::Static, true);
    // A body without a collider, so the handle can't add contacts of its own to the log.
    SceneObject& handle = world().createObject("Handle");
    handle.addComponent<RigidBody2D>()->isKinematic = true;
    SceneObject& item = piece("Item", {0.5f, 0, 0}, Kind::Static);
    steps(1);
    contactLog().clear();
    item.setParent(&handle, true);
    steps(2);
    EXPECT_EQ(item.getComponent<Collider2D>()->attachedBody(), handle.getComponent<RigidBody2D>());
    // Two steps with two receivers make four Stay lines, and nothing else may be among them.
    EXPECT_EQ(contactLog(),
              (std::vector<std::string>{"Place.TriggerStay(Item)", "Item.TriggerStay(Place)",
                                        "Place.TriggerStay(Item)", "Item.TriggerStay(Place)"}));
    // Only the handle is moved. The End shows that the item's collider now follows its new parent.
    handle.setWorldPosition({10, 0, 0});
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Place.TriggerEnd(Item)", "Item.TriggerEnd(Place)"}));
}

// Each change is made and asked about without a step in between, and mostly undone before the next
// one, so each check stands by itself.
TEST_F(PhysicsScene, HitTestTakesNearestZAndSkipsWhatCannotBeHit) {
    SceneObject& back = piece("Back", {0, 0, 5}, Kind::Static, false, {4, 4});
    SceneObject& front = piece("Front", {0, 0, 1}, Kind::Static, true);
    EXPECT_EQ(physics->hitTest({0, 0}), &front);
    // Lists what lies under the point from near to far: z = 1 before z = 5.
    EXPECT_EQ(physics->objectsAt({0, 0}), (std::vector<SceneObject*>{&front, &back}));
    // x = 1.5 is outside the front box, which ends at 0.5, but inside the back one, which reaches
    // 2.
    EXPECT_EQ(physics->hitTest({1.5f, 0}), &back);
    EXPECT_EQ(physics->hitTest({3, 0}), nullptr);

    front.setLayer(PhysicsWorld::kIgnoreRayLayer);
    EXPECT_EQ(physics->hitTest({0, 0}), &back);
    // Back on a layer that can be hit; otherwise the checks below would pass for the wrong reason.
    front.setLayer(0);

    front.getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(physics->hitTest({0, 0}), &back);
    front.getComponent<Collider2D>()->setEnabled(true);
    EXPECT_EQ(physics->hitTest({0, 0}), &front);

    front.getComponent<BoxCollider2D>()->setSize({0, 0});
    EXPECT_EQ(physics->hitTest({0, 0}), &back);
    front.getComponent<BoxCollider2D>()->setSize({1, 1});
    EXPECT_EQ(physics->hitTest({0, 0}), &front);

    front.setActive(false);
    EXPECT_EQ(physics->hitTest({0, 0}), &back);
    front.setActive(true);

    // Moved by its transform, with no physics step in between.
    front.setWorldPosition({1.5f, 0, 1});
    // The front box now spans 1 to 2, so the origin is free of it while x = 1.5 hits it.
    EXPECT_EQ(physics->hitTest({0, 0}), &back);
    EXPECT_EQ(physics->hitTest({1.5f, 0}), &front);
}

TEST_F(PhysicsScene, HitTestTiesGoToSortingOrderThenLaterInSceneOrder) {
    SceneObject& first = piece("First", {0, 0, 0}, Kind::Static);
    SceneObject& second = piece("Second", {0, 0, 0}, Kind::Static);
    // Same depth and same sorting order: the object later in scene order wins.
    EXPECT_EQ(physics->hitTest({0, 0}), &second);
    first.setParent(&second);  // A child comes after its parent in scene order.
    EXPECT_EQ(physics->hitTest({0, 0}), &first);
    // Gives Second the higher order. First is now the later one in the scene, so a hit on Second
    // shows that sorting order is compared before scene order.
    physics->setSortingOrderOf([&](SceneObject& o) { return &o == &second ? 3 : 0; });
    EXPECT_EQ(physics->hitTest({0, 0}), &second);
}

// Covers switching a collider off, asking what lies beneath, and switching it on again within one
// call. No step sees the gap, so the contact must go on.
TEST_F(PhysicsScene, HitThroughObjectInsideOneCallKeepsItsContact) {
    SceneObject& lid = piece("Lid", {0, 0, 0}, Kind::Static, true);
    SceneObject& box = piece("Box", {0, 0, 2}, Kind::Kinematic);
    steps(1);
    contactLog().clear();
    auto* collider = lid.getComponent<Collider2D>();
    collider->setEnabled(false);
    SceneObject* under = physics->hitTest({0, 0});
    collider->setEnabled(true);
    // The lid is nearer, at z = 0 against 2, so the box can be found only while the lid is off.
    EXPECT_EQ(under, &box);
    EXPECT_EQ(physics->hitTest({0, 0}), &lid);
    // Stay on both sides: the short gap gave neither an End nor a new Begin.
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Lid.TriggerStay(Box)", "Box.TriggerStay(Lid)"}));
}

TEST_F(PhysicsScene, ZeroSizeBoxTouchesNothingUntilRestored) {
    SceneObject& slot = piece("Slot", {0, 0, 0}, Kind::Static, true);
    piece("Item", {0.2f, 0, 0}, Kind::Kinematic);
    steps(1);
    slot.getComponent<BoxCollider2D>()->setSize({0, 0});
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Slot.TriggerEnd(Item)", "Item.TriggerEnd(Slot)"}));
    // The contact ended one step ago; an empty box must not keep reporting.
    EXPECT_TRUE(logOfSteps(1).empty());
    slot.getComponent<BoxCollider2D>()->setSize({1, 1});
    EXPECT_EQ(logOfSteps(1),
              (std::vector<std::string>{"Slot.TriggerBegin(Item)", "Item.TriggerBegin(Slot)"}));
}

// A collider the filter turns down has to vanish from contacts and from hit tests alike.
TEST_F(PhysicsScene, FilteredCollidersAreNeitherHitNorTouched) {
    piece("Button", {0, 0, 0}, Kind::Static, true);
    piece("Piece", {0.2f, 0, 1}, Kind::Kinematic);
    physics->setColliderFilter([](const Collider2D& c) { return c.object().name() != "Button"; });
    EXPECT_TRUE(logOfSteps(2).empty());
    // x = -0.4 is over the button alone, as the piece starts at -0.3.
    EXPECT_EQ(physics->hitTest({-0.4f, 0}), nullptr);
    // Both boxes cover this point and the button is nearer, so getting the piece shows that the
    // button was skipped.
    EXPECT_EQ(physics->hitTest({0.2f, 0})->name(), "Piece");
}

// What stays across a scene change beside a room of touching colliders being unloaded.
enum class Keeper { None, TouchingTheRoom, FilteredOut };

class RoomUnload : public PhysicsScene, public ::testing::WithParamInterface<Keeper> {};

// Unloads a room in the middle of its contacts and checks three things: who hears an End, what the
// next room touches, and that no collider of the old room can still be hit.
TEST_P(RoomUnload, LeavesAWorldTheNextRoomTouchesAndHitsIn) {
    const Keeper keeper = GetParam();
    if (keeper != Keeper::None) {
        // Spans -0.2 to 0.8 and so overlaps each of the three pieces of the room.
        SceneObject& kept = piece("Keeper", {0.3f, 0, 0}, Kind::Static, true);
        world().keepAcrossLoads(kept);
    }
    if (keeper == Keeper::FilteredOut) {
        // Set before the first step, so the keeper has no contacts at the time of the unload.
        physics->setColliderFilter(
            [](const Collider2D& c) { return c.object().name() != "Keeper"; });
    }
    piece("Place", {0, 0, 0}, Kind::Static, true);
    piece("Visitor", {0.5f, 0, 0}, Kind::Kinematic);
    piece("Faller", {-0.5f, 0, 0}, Kind::Dynamic);
    steps(2);
    contactLog().clear();

    // Newcomer is made while the next scene is set up. It spans -0.1 to 0.9 and overlaps the
    // keeper, if there is one.
    world().requestSceneChange("Next", [this](World&) {
        piece("Newcomer", {0.4f, 0, 0}, Kind::Kinematic, true);
    });
    // One frame has to be enough to carry out the change; the checks below do not wait any longer.
    engine.frame(1.0 / 60.0);
    // The frame's own step may still report stays; the ends are what the unload gave.
    std::vector<std::string> heard;
    std::copy_if(contactLog().begin(), contactLog().end(), std::back_inserter(heard),
                 [](const std::string& line) { return line.find("End(") != std::string::npos; });
    // Sorted because the order in which the contacts of an unloaded room end is not part of what
    // is tested.
    std::sort(heard.begin(), heard.end());
    // The unloaded room hears nothing; only what stays hears its contacts end.
    if (keeper == Keeper::TouchingTheRoom) {
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"Keeper.TriggerEnd(Faller)", "Keeper.TriggerEnd(Place)",
                                            "Keeper.TriggerEnd(Visitor)"}));
    } else {
        // Without a keeper nobody is left to hear, and a filtered keeper was touching nothing.
        // front() is evaluated only when the check fails, so never on an empty list.
        EXPECT_TRUE(heard.empty()) << heard.front();
    }

    // An empty filter lets all colliders in again, so a keeper that was filtered out begins its
    // contact with Newcomer now.
    physics->setColliderFilter({});
    std::vector<std::string> next = logOfSteps(1);
    std::sort(next.begin(), next.end());
    if (keeper == Keeper::None) {
        EXPECT_TRUE(next.empty()) << next.front();
    } else {
        EXPECT_EQ(next, (std::vector<std::string>{"Keeper.TriggerBegin(Newcomer)",
                                                  "Newcomer.TriggerBegin(Keeper)"}));
    }
    // x = 0.85 is past the keeper's edge at 0.8 and inside Newcomer's at 0.9, so the answer does
    // not depend on the keeper.
    ASSERT_NE(physics->hitTest({0.85f, 0}), nullptr);
    EXPECT_EQ(physics->hitTest({0.85f, 0})->name(), "Newcomer");
    // Faller covered this point before the change. A hit here would mean its collider outlived the
    // room.
    EXPECT_EQ(physics->hitTest({-0.9f, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachKeeper, RoomUnload,
                         ::testing::Values(Keeper::None, Keeper::TouchingTheRoom,
                                           Keeper::FilteredOut),
                         [](const ::testing::TestParamInfo<Keeper>& caseInfo) {
                             switch (caseInfo.param) {
                                 case Keeper::None:
                                     return "NothingKept";
                                 case Keeper::TouchingTheRoom:
                                     return "KeptPieceTouchingTheRoom";
                                 case Keeper::FilteredOut:
                                     return "KeptPieceFilteredOut";
                             }
                             return "Unknown";
                         });

// Checks that parent scale, child rotation and collider offset are combined in the right order.
TEST_F(PhysicsScene, ScaledAndTurnedShapesReportWorldBoundsAndCentres) {
    SceneObject& parent = world().createObject("Parent");
    parent.setWorldPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    SceneObject& child = world().createObject("Child", &parent);
    child.setLocalEulerAngles({0, 0, 90});
    auto* box = child.addComponent<BoxCollider2D>();
    box->size = {2, 1};
    box->offset = {1, 0};
    // Locally the box spans 0 to 2 in x and -0.5 to 0.5 in y. The quarter turn makes that -0.5 to
    // 0.5 and 0 to 2, the scale of 2 makes it -1 to 1 and 0 to 4, and the parent's position moves
    // x to 9 to 11.
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.min.x, 9.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 4.0f, 1e-4f);
    // The offset (1, 0) turns to (0, 1) and doubles to (0, 2).
    EXPECT_NEAR(box->worldCenter().y, 2.0f, 1e-4f);
    EXPECT_EQ(physics->hitTest({10, 3.5f}), &child);
    EXPECT_EQ(physics->hitTest({11.5f, 1}), nullptr);

    auto* polygon = world().createObject("Wedge").addComponent<PolygonCollider2D>();
    polygon->points = {{0, 0}, {3, 0}, {0, 3}};
    // The centre is the triangle's centroid, (0 + 3 + 0) / 3 = 1. The middle of its bounds would
    // be 1.5.
    EXPECT_NEAR(polygon->worldCenter().x, 1.0f, 1e-4f);
    EXPECT_NEAR(polygon->worldCenter().y, 1.0f, 1e-4f);
}

// Runs without the fixture, so it has to register the components itself and can't rely on another
// test having done so.
TEST(PhysicsRegistration, ComponentsAreFoundByName) {
    registerPhysicsComponents();
    for (const char* name :
         {"Collider2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "RigidBody2D"}) {
        EXPECT_NE(TypeRegistry::findByName(name), nullptr) << name;
    }
    // The common base is registered so that it can be looked up, but it must not be created on its
    // own.
    EXPECT_FALSE(TypeRegistry::findByName("Collider2D")->canCreate());
}

}  // namespace
}  // namespace lk
