// Bodies at rest: a box left lying long enough to sleep still answers every change made to the
// world around it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace lk {
namespace {

using test::box;
using test::kStep;

// A unit box resting on a wide floor whose top is at y = 0, with a pusher, a trigger and a
// kinematic platform parked out of the way.
struct RestingBox {
    // Members are initialised in the order they are declared, so the world must stay first: every
    // handle below comes from it.
    PhysicsWorld world;
    ColliderId floor = world.createCollider({}, box(10, 1), 1);
    // The box starts with its underside at 0.6 - 0.5 = 0.1, so it drops a little and has to settle
    // by itself.
    BodyId body = world.createBody(BodyKind::Dynamic, {0, 0.6f}, 0.0f);
    ColliderId pusher = world.createCollider({}, box(1, 1), 3);
    ColliderId trigger = world.createCollider({}, box(1, 1), 4);
    BodyId platform = world.createBody(BodyKind::Kinematic, {20, 0}, 0.0f);

    RestingBox() {
        world.setStaticTransform(floor, {0, -0.5f}, 0.0f, {1, 1});
        world.createCollider(body, box(1, 1), 2);
        world.setStaticTransform(pusher, {-20, 0}, 0.0f, {1, 1});
        // Made a trigger before the first step, so it never pushes the box while that settles. At
        // x = 0.7 it reaches from 0.2 to 1.2 and overlaps the box, whose right side is at 0.5.
        world.setTrigger(trigger, true);
        world.setStaticTransform(trigger, {0.7f, 0.5f}, 0.0f, {1, 1});
        world.createCollider(platform, box(1, 1), 5);
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) world.step(kStep);
    }
};

struct WakeCase {
    std::string name;
    // Makes a single change to the settled room. It must not step the world, or the box would get
    // more than the 25 steps the test allows.
    std::function<void(RestingBox&)> change;
    // Which way the box must have gone afterwards.
    Vec2 direction;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WakeCase. Failures then show the name instead of raw bytes.
void PrintTo(const WakeCase& wakeCase, std::ostream* out) {
    *out << wakeCase.name;
}

class BodiesAtRest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(BodiesAtRest, AnswerAChangeMadeAfterTheyCameToRest) {
    RestingBox room;
    // Three seconds lying still: far longer than any body needs to fall asleep.
    room.steps(150);
    const Vec2 rest = room.world.position(room.body);
    // Guards the premise: the box lies on the floor, its centre half a unit above y = 0.
    ASSERT_NEAR(rest.y, 0.5f, 0.02f);

    GetParam().change(room);
    room.steps(25);
    const Vec2 moved = room.world.position(room.body) - rest;
    // The dot product measures travel along the expected direction. A box still asleep gives 0,
    // and one pushed the wrong way gives a negative number.
    EXPECT_GT(moved.x * GetParam().direction.x + moved.y * GetParam().direction.y, 0.1f)
        << "moved by (" << moved.x << ", " << moved.y << ")";
}

const WakeCase kWakeCases[] = {
    {"FloorMovedAway",
     [](RestingBox& r) {
         r.world.setStaticTransform(r.floor, {30, -0.5f}, 0.0f, {1, 1});
     },
     {0, -1}},
    {"FloorDisabled", [](RestingBox& r) { r.world.setEnabled(r.floor, false); }, {0, -1}},
    {"FloorShrunkToNothing",
     [](RestingBox& r) {
         r.world.setBoxSize(r.floor, {0, 0});
     },
     {0, -1}},
    {"StaticPusherMovedIntoIt",
     [](RestingBox& r) {
         // The pusher's right side comes to -0.7 + 0.5 = -0.2, which is 0.3 inside the box, so
         // solving the overlap drives the box to the right.
         r.world.setStaticTransform(r.pusher, {-0.7f, 0.5f}, 0.0f, {1, 1});
     },
     {1, 0}},
    {"StaticColliderCreatedOverIt",
     [](RestingBox& r) {
         ColliderId made = r.world.createCollider({}, box(1, 1), 6);
         // Created at the origin and moved before any step runs, so only the place at the box's
         // right side counts.
         r.world.setStaticTransform(made, {0.7f, 0.5f}, 0.0f, {1, 1});
     },
     {-1, 0}},
    {"OverlappingTriggerTurnedSolid",
     [](RestingBox& r) { r.world.setTrigger(r.trigger, false); },
     {-1, 0}},
    {"GravityTurnedAround", [](RestingBox& r) { r.world.setGravityScale(r.body, -1.0f); }, {0, 1}},
    {"KinematicPlatformTeleportedIntoIt",
     [](RestingBox& r) {
         r.world.setTransform(r.platform, {-0.7f, 0.5f}, 0.0f);
     },
     {1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Wakes, BodiesAtRest, ::testing::ValuesIn(kWakeCases),
                         [](const ::testing::TestParamInfo<WakeCase>& caseInfo) {
                             // The name becomes part of the test name, so it must be unique and
                             // hold no spaces.
                             return caseInfo.param.name;
                         });

TEST(BodiesAtRestOnABody, FallWhenTheBodyUnderThemIsTeleportedAway) {
    PhysicsWorld world;
    ColliderId floor = world.createCollider({}, box(10, 1), 1);
    world.setStaticTransform(floor, {0, -0.5f}, 0.0f, {1, 1});
    BodyId platform = world.createBody(BodyKind::Kinematic, {0, 2}, 0.0f);
    world.createCollider(platform, box(3, 0.2f), 2);
    // The platform's top is at 2 + 0.1 = 2.1, so a centre at 2.6 puts the box exactly on it.
    BodyId lying = world.createBody(BodyKind::Dynamic, {0, 2.6f}, 0.0f);
    world.createCollider(lying, box(1, 1), 3);
    for (int i = 0; i < 150; ++i) world.step(kStep);
    ASSERT_NEAR(world.position(lying).y, 2.6f, 0.02f);

    world.setTransform(platform, {20, 2}, 0.0f);
    // The fall of 2.1 units takes about 0.65 seconds; 50 steps are one second and leave time to
    // settle.
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_NEAR(world.position(lying).y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace lk
