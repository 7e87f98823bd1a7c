// Rigid bodies: gravity, resting, forces for one step, kind switches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace lk {
namespace {

using test::box;
using test::kStep;

// Steps small worlds and reads back positions, velocities, contact phases and the log's error
// count. Each test builds its own PhysicsWorld, so nothing but the log carries over between them.
// Changes such as forces and gravity scale show in the motion only after step(), while a kind
// switch and a destroyed body are checked at once.
TEST(Bodies, DynamicBoxFallsAndRestsOnStaticFloorWithOneBegin) {
    PhysicsWorld world;
    world.createCollider({}, box(10, 1), 1);
    BodyId falling = world.createBody(BodyKind::Dynamic, {0, 3}, 0.0f);
    world.createCollider(falling, box(1, 1), 2);

    int begins = 0;
    int ends = 0;
    // Keeps the starting height through the whole loop, so fell means the box was below 3 at least
    // once.
    float previousY = world.position(falling).y;
    bool fell = false;
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        fell = fell || world.position(falling).y < previousY;
        for (ContactPhase phase : test::phasesOf(world, 1, 2)) {
            begins += phase == ContactPhase::Begin;
            ends += phase == ContactPhase::End;
        }
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(begins, 1);
    // An end here would mean that the box bounced off or lost its contact while resting.
    EXPECT_EQ(ends, 0);
    // The floor stays centred on the origin, so its top is at 0.5 and the box rests with its
    // centre at 0.5 + 0.5.
    EXPECT_NEAR(world.position(falling).y, 1.0f, 0.02f);
    EXPECT_NEAR(world.velocity(falling).y, 0.0f, 0.01f);
}

TEST(Bodies, ForcesAddUpUntilTheNextStepAndActForThatStepOnly) {
    PhysicsWorld world;
    BodyId body = world.createBody(BodyKind::Dynamic, {0, 0}, 0.0f, 0.0f);
    world.createCollider(body, box(1, 1), 1);  // density 1: mass 1
    world.addForce(body, {10, 0});
    world.addForce(body, {10, 0});
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, 20.0f * kStep, 1e-5f);
    world.step(kStep);
    // Forces kept for a second step would double this to 40 * kStep.
    EXPECT_NEAR(world.velocity(body).x, 20.0f * kStep, 1e-5f);
}

TEST(Bodies, KinematicBodiesIgnoreGravityAndForces) {
    PhysicsWorld world;
    BodyId body = world.createBody(BodyKind::Kinematic, {1, 2}, 0.0f);
    world.createCollider(body, box(1, 1), 1);
    world.addForce(body, {100, 100});
    world.step(kStep);
    EXPECT_EQ(world.position(body), Vec2(1, 2));
    EXPECT_EQ(world.velocity(body), Vec2());
}

TEST(Bodies, SwitchingKindLeavesTheBodyAtRest) {
    PhysicsWorld world;
    BodyId body = world.createBody(BodyKind::Dynamic, {0, 0}, 0.0f);
    world.createCollider(body, box(1, 1), 1);
    world.setVelocity(body, {3, 4});
    world.setKind(body, BodyKind::Kinematic);
    EXPECT_EQ(world.velocity(body), Vec2());
    // Gives the kinematic body a speed first, so that the switch back has something to clear.
    world.setVelocity(body, {3, 4});
    world.setKind(body, BodyKind::Dynamic);
    EXPECT_EQ(world.velocity(body), Vec2());
    EXPECT_EQ(world.kind(body), BodyKind::Dynamic);
}

TEST(Bodies, GravityScaleTurnsGravityAround) {
    PhysicsWorld world;
    BodyId body = world.createBody(BodyKind::Dynamic, {0, 0}, 0.0f);
    world.createCollider(body, box(1, 1), 1);
    world.setGravityScale(body, -1.0f);
    world.step(kStep);
    // One step under the turned gravity adds 9.81 * kStep upwards; the normal scale would give the
    // same amount downwards.
    EXPECT_NEAR(world.velocity(body).y, 9.81f * kStep, 1e-4f);
}

TEST(Bodies, StaleHandlesLogAndDoNothing) {
    PhysicsWorld world;
    BodyId body = world.createBody(BodyKind::Dynamic, {0, 0}, 0.0f);
    ColliderId collider = world.createCollider(body, box(1, 1), 1);
    world.destroyBody(body);
    EXPECT_FALSE(world.isAlive(body));
    EXPECT_FALSE(world.isAlive(collider));
    // Created after the destroy, so the world may reuse the old body's place. The old handle must
    // still differ from the new one.
    BodyId reused = world.createBody(BodyKind::Dynamic, {0, 0}, 0.0f);
    EXPECT_FALSE(body == reused);
    std::size_t errorsBefore = log::errorCount();
    world.addForce(body, {1, 1});
    world.setEnabled(collider, false);
    // One error for each of the two stale calls. The count is compared with an earlier reading
    // because the log is shared by the whole test program.
    EXPECT_EQ(log::errorCount(), errorsBefore + 2);
    world.step(kStep);
    EXPECT_TRUE(world.contactEvents().empty());
}

}  // namespace
}  // namespace lk
