// Contact reports: begin, stay and end for every kind of pair, and what ends a contact.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace lk {
namespace {

using test::box;
using test::stepPhases;
using P = ContactPhase;
using Phases = std::vector<ContactPhase>;

// Static stands for a collider without a body, placed by setStaticTransform. The other two are
// carried by a body from createBody, so place() and moveTo() each need two paths.
enum class Holder { Dynamic, Kinematic, Static };

// One half of a pairing. Three holders times two trigger flags give the six sides that
// everyPairing() combines.
struct Side {
    Holder holder;
    bool trigger;
};

// Serves both the failure output, through PrintTo, and the test names, so the result must keep to
// characters gtest accepts in a name. {Kinematic, true} gives "KinematicTrigger".
std::string sideName(Side s) {
    const char* holder = s.holder == Holder::Dynamic     ? "Dynamic"
                         : s.holder == Holder::Kinematic ? "Kinematic"
                                                         : "Static";
    return std::string(holder) + (s.trigger ? "Trigger" : "Solid");
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Side.
// Without it a failing case would print as raw bytes.
void PrintTo(Side s, std::ostream* os) {
    *os << sideName(s);
}

// One collider of the given side, a unit box at `at`; dynamic bodies float (no gravity).
struct Placed {
    // Stays default-constructed for a Static side. moveTo() tests it to decide how the piece is
    // moved.
    BodyId body;
    ColliderId collider;
};

// Builds one side of a pair. A collider on a body takes its place from that body, while one
// without a body is created first and then positioned by its own transform.
Placed place(PhysicsWorld& world, Side side, Vec2 at, std::uint64_t userId) {
    Placed p;
    if (side.holder == Holder::Static) {
        p.collider = world.createCollider({}, box(1, 1), userId);
        world.setStaticTransform(p.collider, at, 0.0f, {1, 1});
    } else {
        BodyKind kind = side.holder == Holder::Dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
        // The last argument is what keeps a dynamic body floating. With gravity the pairs would
        // drift apart for reasons the test does not set.
        p.body = world.createBody(kind, at, 0.0f, 0.0f);
        p.collider = world.createCollider(p.body, box(1, 1), userId);
    }
    // Set before any step runs, so the first contact already has the final kind.
    world.setTrigger(p.collider, side.trigger);
    return p;
}

// Moves a piece by whichever route place() used for it.
void moveTo(PhysicsWorld& world, const Placed& p, Vec2 at) {
    if (p.body) {
        world.setTransform(p.body, at, 0.0f);
        // Two solid dynamic boxes push each other while they overlap. Velocity left over from that
        // would carry the body away from the spot it was just put on.
        world.setVelocity(p.body, {});
    } else {
        world.setStaticTransform(p.collider, at, 0.0f, {1, 1});
    }
}

using Pairing = std::pair<Side, Side>;

// Lists unordered pairs, each side also with itself: 6 sides give 6 + 5 + 4 + 3 + 2 + 1 = 21
// pairings.
std::vector<Pairing> everyPairing() {
    std::vector<Side> sides;
    for (Holder h : {Holder::Dynamic, Holder::Kinematic, Holder::Static}) {
        for (bool trigger : {false, true}) sides.push_back({h, trigger});
    }
    std::vector<Pairing> pairings;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Starting at i and not 0 leaves out mirrored pairs, which would add B_A beside A_B.
        for (std::size_t j = i; j < sides.size(); ++j) pairings.emplace_back(sides[i], sides[j]);
    }
    return pairings;
}

class ContactsForEveryPairing : public ::testing::TestWithParam<Pairing> {};

// Follows one pair through overlap, separation and a second meeting. The expectations are the same
// for all 21 pairings; the kind of contact is the one thing that depends on the sides.
TEST_P(ContactsForEveryPairing, BeginOnceStayWhileTouchingEndOnceAfterSeparation) {
    const auto [sideA, sideB] = GetParam();
    PhysicsWorld world;
    Placed a = place(world, sideA, {0, 0}, 1);
    // The boxes are one unit wide and their centres 0.6 apart, so they overlap by 0.4.
    Placed b = place(world, sideB, {0.6f, 0}, 2);
    // Creating overlapping colliders reports nothing by itself; events come out of a step.
    EXPECT_TRUE(world.contactEvents().empty());

    // Shapes overlapping when created begin at the first step.
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    // One trigger side is enough to make the whole contact a trigger contact.
    const ContactKind expected =
        sideA.trigger || sideB.trigger ? ContactKind::Trigger : ContactKind::Solid;
    // An ASSERT, because the lines below index the first event and must not run on an empty list.
    ASSERT_EQ(world.contactEvents().size(), 1u);
    EXPECT_EQ(world.contactEvents()[0].kind, expected);
    EXPECT_EQ(world.contactEvents()[0].userA, 1u);

    // Two solid dynamic boxes are in this list too, so the 0.4 overlap must not be worked off
    // within these steps.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Stay});

    // b now spans 4.5 to 5.5, far from a, which is still near the origin.
    moveTo(world, b, {5, 0});
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::End});
    // End is given once; after it the pair is silent, not reported as apart again.
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{});

    // Coming back is a new contact.
    moveTo(world, a, {5.5f, 0});
    // a spans 5 to 6 and b 4.5 to 5.5. The phase is Begin and not Stay, so nothing of the ended
    // contact may be remembered.
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactsForEveryPairing, ::testing::ValuesIn(everyPairing()),
                         [](const ::testing::TestParamInfo<Pairing>& caseInfo) {
                             // Gives names such as "DynamicSolid_StaticTrigger". They must be
                             // unique within the suite, which holds because everyPairing() lists
                             // no pair twice.
                             return sideName(caseInfo.param.first) + "_" +
                                    sideName(caseInfo.param.second);
                         });

// Neither side can be pushed here, yet the solid contact still has to be reported.
TEST(Contacts, KinematicBoxMovedOntoStaticFloorReportsSolidContactWithoutPush) {
    PhysicsWorld world;
    ColliderId floor = world.createCollider({}, box(10, 1), 1);
    world.setStaticTransform(floor, {0, 0}, 0.0f, {1, 1});
    BodyId hook = world.createBody(BodyKind::Kinematic, {0, 3}, 0.0f);
    world.createCollider(hook, box(1, 1), 2);
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{});

    // The floor's top is at 0.5 and the hook's lower edge now at 0.4, so they overlap by 0.1.
    world.setTransform(hook, {0, 0.9f}, 0.0f);
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    EXPECT_EQ(world.contactEvents()[0].kind, ContactKind::Solid);
    // The hook stays exactly where it was put: the contact is reported but the overlap is not
    // resolved.
    EXPECT_FLOAT_EQ(world.position(hook).y, 0.9f);
}

// The body travels by velocity here, with no setTransform. The boxes overlap while its centre is
// between x = 1 and x = 3, which at 5 units per second is from 0.2 s to 0.6 s, so the 40 steps
// must cover more than that.
TEST(Contacts, KinematicBodyMovedByItsVelocityMeetsAStaticTrigger) {
    PhysicsWorld world;
    ColliderId place = world.createCollider({}, box(1, 1), 1);
    world.setStaticTransform(place, {2, 0}, 0.0f, {1, 1});
    world.setTrigger(place, true);
    BodyId piece = world.createBody(BodyKind::Kinematic, {0, 0}, 0.0f);
    world.createCollider(piece, box(1, 1), 2);
    world.setVelocity(piece, {5, 0});
    Phases seen;
    for (int i = 0; i < 40; ++i) {
        for (ContactPhase phase : stepPhases(world, 1, 2)) {
            // Folds a run of equal phases into one entry, so the number of Stay steps does not
            // matter. A second Begin or End later on would still show as an extra entry.
            if (seen.empty() || seen.back() != phase) seen.push_back(phase);
        }
    }
    EXPECT_EQ(seen, (Phases{P::Begin, P::Stay, P::End}));
}

// A box resting on the floor (solid) or sitting in a place (trigger) is switched to kinematic
// and back: the contact goes on with no end and no second begin.
class KindSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(KindSwitch, KeepsTheContact) {
    const bool trigger = GetParam();
    PhysicsWorld world;
    ColliderId floor = world.createCollider({}, box(10, 1), 1);
    world.setTrigger(floor, trigger);
    // Floor top 0.5 plus half a box puts the resting centre at 1.0; starting at 0.99 makes the
    // first step touch. Gravity holds the solid box down, but a trigger floor carries nothing and
    // the box would fall through, so that case has none.
    BodyId boxBody = world.createBody(BodyKind::Dynamic, {0, 0.99f}, 0.0f, trigger ? 0.0f : 1.0f);
    world.createCollider(boxBody, box(1, 1), 2);

    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Stay});
    world.setKind(boxBody, BodyKind::Kinematic);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Stay});
    world.setKind(boxBody, BodyKind::Dynamic);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Stay});
}

INSTANTIATE_TEST_SUITE_P(Contacts, KindSwitch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& caseInfo) {
                             return caseInfo.param ? std::string("Trigger") : std::string("Solid");
                         });

// The first two can be undone and the test restores them; the destroying ones are final.
enum class Removal { Disable, ZeroSize, DestroyCollider, DestroyBody };

struct RemovalCase {
    const char* name;
    Removal removal;
    // Whether the removed collider hangs on a kinematic body or has no body.
    bool onBody;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactEndsOn : public ::testing::TestWithParam<RemovalCase> {};

// The removal happens between two steps, and the next step has to deliver the End, even for a
// collider that no longer exists by then.
TEST_P(ContactEndsOn, RemovalAndTheOtherPartyHearsItInTheNextStep) {
    const RemovalCase& c = GetParam();
    PhysicsWorld world;
    // Spans -1 to 1 both ways, so the piece overlaps it at 0.5 on a body as well as at the origin
    // without one.
    ColliderId place = world.createCollider({}, box(2, 2), 1);
    world.setTrigger(place, true);
    BodyId body;
    ColliderId piece;
    if (c.onBody) {
        body = world.createBody(BodyKind::Kinematic, {0.5f, 0}, 0.0f);
        piece = world.createCollider(body, box(1, 1), 2);
    } else {
        piece = world.createCollider({}, box(1, 1), 2);
    }
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});

    switch (c.removal) {
        case Removal::Disable:
            world.setEnabled(piece, false);
            break;
        case Removal::ZeroSize:
            world.setBoxSize(piece, {0, 0});
            break;
        case Removal::DestroyCollider:
            world.destroyCollider(piece);
            break;
        case Removal::DestroyBody:
            if (body) {
                world.destroyBody(body);
            } else {
                world.destroyCollider(piece);
            }
            break;
    }
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::End});
    // The End still carries the kind of the contact, although the piece may already be destroyed.
    EXPECT_EQ(world.contactEvents()[0].kind, ContactKind::Trigger);
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{});

    if (c.removal == Removal::Disable) world.setEnabled(piece, true);
    if (c.removal == Removal::ZeroSize) world.setBoxSize(piece, {1, 1});
    // The End was already delivered, so restoring the piece starts a new contact and does not
    // resume the old one.
    if (c.removal == Removal::Disable || c.removal == Removal::ZeroSize) {
        EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactEndsOn,
    ::testing::Values(RemovalCase{"DisableOnBody", Removal::Disable, true},
                      RemovalCase{"DisableStatic", Removal::Disable, false},
                      RemovalCase{"ZeroSizeOnBody", Removal::ZeroSize, true},
                      RemovalCase{"ZeroSizeStatic", Removal::ZeroSize, false},
                      RemovalCase{"DestroyColliderOnBody", Removal::DestroyCollider, true},
                      RemovalCase{"DestroyColliderStatic", Removal::DestroyCollider, false},
                      RemovalCase{"DestroyBody", Removal::DestroyBody, true}),
    [](const ::testing::TestParamInfo<RemovalCase>& caseInfo) { return caseInfo.param.name; });

// What counts is the state a step finds. Changes that cancel out before the next step give neither
// End nor Begin.
TEST(Contacts, DisabledAndEnabledAgainBetweenStepsKeepsTheContact) {
    PhysicsWorld world;
    ColliderId place = world.createCollider({}, box(2, 2), 1);
    world.setTrigger(place, true);
    ColliderId piece = world.createCollider({}, box(1, 1), 2);
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    world.setEnabled(piece, false);
    world.setEnabled(piece, true);
    world.setBoxSize(piece, {0, 0});
    world.setBoxSize(piece, {1, 1});
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Stay});
}

TEST(Contacts, FlippingTheTriggerFlagEndsTheSolidContactAndBeginsATriggerOne) {
    PhysicsWorld world;
    world.createCollider({}, box(2, 2), 1);
    ColliderId piece = world.createCollider({}, box(1, 1), 2);
    EXPECT_EQ(stepPhases(world, 1, 2), Phases{P::Begin});
    world.setTrigger(piece, true);
    // Both events come from one step, the End first. It carries the old kind and the Begin the new
    // one.
    EXPECT_EQ(stepPhases(world, 1, 2), (Phases{P::End, P::Begin}));
    EXPECT_EQ(world.contactEvents()[0].kind, ContactKind::Solid);
    EXPECT_EQ(world.contactEvents()[1].kind, ContactKind::Trigger);
}

// How two overlapping colliders are held; colliders of one body or one group never touch.
enum class Arrangement { SameBody, TwoBodies, BodyAndStatic, TwoStatics, TwoStaticsOfOneGroup };

struct ArrangementCase {
    const char* name;
    Arrangement arrangement;
    // Whether a Begin is expected at the first step.
    bool touch;
};

void PrintTo(const ArrangementCase& c, std::ostream* os) {
    *os << c.name;
}

class CollidersOfOneBody : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(CollidersOfOneBody, NeverTouchEachOther) {
    const ArrangementCase& c = GetParam();
    // A fresh world per flag, so no contact from the solid round reaches the trigger round.
    for (bool trigger : {false, true}) {
        PhysicsWorld world;
        // Both bodies are made for each arrangement. One left without a collider has nothing to
        // touch with, so it does not disturb the result.
        BodyId first = world.createBody(BodyKind::Kinematic, {0, 0}, 0.0f);
        BodyId second = world.createBody(BodyKind::Kinematic, {0, 0}, 0.0f);
        BodyId none;
        bool statics = c.arrangement == Arrangement::TwoStatics ||
                       c.arrangement == Arrangement::TwoStaticsOfOneGroup;
        BodyId holderA = statics ? none : first;
        BodyId holderB = c.arrangement == Arrangement::SameBody    ? first
                         : c.arrangement == Arrangement::TwoBodies ? second
                                                                   : none;
        // Collider a is in group 7. In the SameBody case b is in group 8, so sharing a body has to
        // be enough on its own to prevent the contact.
        std::uint64_t groupB = c.arrangement == Arrangement::TwoStaticsOfOneGroup ? 7 : 8;
        ColliderId a = world.createCollider(holderA, box(1, 1), 1, 7);
        // The offset leaves the two unit boxes overlapping by half, so a missing contact comes
        // from the arrangement and not from a gap.
        world.createCollider(holderB, box(1, 1, {0.5f, 0}), 2, groupB);
        world.setTrigger(a, trigger);
        EXPECT_EQ(stepPhases(world, 1, 2), c.touch ? Phases{P::Begin} : Phases{})
            << (trigger ? "trigger" : "solid");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, CollidersOfOneBody,
    ::testing::Values(ArrangementCase{"SameBody", Arrangement::SameBody, false},
                      ArrangementCase{"TwoBodies", Arrangement::TwoBodies, true},
                      ArrangementCase{"BodyAndStatic", Arrangement::BodyAndStatic, true},
                      ArrangementCase{"TwoStatics", Arrangement::TwoStatics, true},
                      ArrangementCase{"TwoStaticsOfOneGroup", Arrangement::TwoStaticsOfOneGroup,
                                      false}),
    [](const ::testing::TestParamInfo<ArrangementCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace lk
