// The point query behind touches: which collider a point hits, without a physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace lk {
namespace {

using test::box;

// Returns the id so that a case can wrap the call in a setter, such as setLayer. A smaller z is
// nearer.
ColliderId staticBox(PhysicsWorld& world, std::uint64_t userId, float z, Vec2 at = {}) {
    ColliderId c = world.createCollider({}, box(1, 1), userId);
    world.setStaticTransform(c, at, 0.0f, {1, 1});
    world.setDepth(c, z);
    return c;
}

// build fills an empty world; expected is the user id of the collider hit, or nullopt for a miss.
struct HitCase {
    const char* name;
    std::function<void(PhysicsWorld&)> build;
    Vec2 point;
    std::optional<std::uint64_t> expected;
    // Minus infinity puts no collider behind the camera, so cases that leave this out test depth
    // alone.
    float cameraZ = -std::numeric_limits<float>::infinity();
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsTheExpectedCollider) {
    const HitCase& c = GetParam();
    PhysicsWorld world;
    // No step runs between building and asking, so the query must see changes the simulation has
    // not processed yet.
    c.build(world);
    EXPECT_EQ(world.hitTest(c.point, c.cameraZ), c.expected);
}

const HitCase kHitCases[] = {
    {"NothingUnderThePoint", [](PhysicsWorld& w) { staticBox(w, 1, 0); }, {3, 3}, std::nullopt},
    {"NearestDepthWins",
     [](PhysicsWorld& w) {
         // Depths 5, -1 and 2: the lowest wins, whatever the order of creation.
         staticBox(w, 1, 5);
         staticBox(w, 2, -1);
         staticBox(w, 3, 2);
     },
     {0.2f, 0.2f},
     2},
    {"IgnoreRayLayerIsSkipped",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 5);
         // The ignored box is nearer, so a hit on box 1 shows that it was passed over.
         w.setLayer(staticBox(w, 2, 0), PhysicsWorld::kIgnoreRayLayer);
     },
     {0, 0},
     1},
    {"OtherLayersAreHit",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 5);
         w.setLayer(staticBox(w, 2, 0), 30);
     },
     {0, 0},
     2},
    {"TriggersAreHit",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 5);
         w.setTrigger(staticBox(w, 2, 0), true);
     },
     {0, 0},
     2},
    {"DisabledIsMissed",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 5);
         w.setEnabled(staticBox(w, 2, 0), false);
     },
     {0, 0},
     1},
    {"ZeroSizeIsMissed",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 5);
         // Box 2 is nearer but has no area, so the point goes through to box 1.
         w.setBoxSize(staticBox(w, 2, 0), {0, 0});
     },
     {0, 0},
     1},
    {"ZeroSizeRestoredIsHitAgain",
     [](PhysicsWorld& w) {
         ColliderId c = staticBox(w, 1, 0);
         w.setBoxSize(c, {0, 0});
         w.setBoxSize(c, {1, 1});
     },
     {0, 0},
     1},
    {"MovedStaticColliderIsSeenWithoutAStep",
     [](PhysicsWorld& w) {
         ColliderId c = staticBox(w, 1, 0);
         // The step lets the world settle with the box at the origin. The move comes after it, so
         // a query on stepped data would miss.
         w.step(test::kStep);
         w.setStaticTransform(c, {10, 0}, 0.0f, {1, 1});
     },
     {10.4f, 0.4f},
     1},
    {"StaticScaleAppliesToTheShape",
     [](PhysicsWorld& w) {
         // Scale 3 makes the half width 1.5, which takes in x = 1.4; unscaled it would end at 0.5.
         w.setStaticTransform(staticBox(w, 1, 0), {0, 0}, 0.0f, {3, 1});
     },
     {1.4f, 0},
     1},
    {"MovedBodyIsSeenWithoutAStep",
     [](PhysicsWorld& w) {
         BodyId b = w.createBody(BodyKind::Kinematic, {0, 0}, 0.0f);
         w.createCollider(b, box(1, 1), 1);
         w.setTransform(b, {-6, 0}, 0.0f);
     },
     {-6.4f, 0},
     1},
    {"BodyCollidersSitInTheBodyFrame",
     [](PhysicsWorld& w) {
         // A quarter turn takes the collider's offset (2, 0) to (0, 2), and the body's position
         // makes that (5, 2).
         BodyId b = w.createBody(BodyKind::Kinematic, {5, 0}, std::numbers::pi_v<float> / 2);
         w.createCollider(b, box(1, 1, {2, 0}), 1);
     },
     {5, 2},
     1},
    {"HigherDrawOrderWinsAtEqualDepth",
     [](PhysicsWorld& w) {
         // The higher order goes to the box created first, because creation order alone would pick
         // box 2.
         w.setDrawOrder(staticBox(w, 1, 0), 3);
         w.setDrawOrder(staticBox(w, 2, 0), 1);
     },
     {0, 0},
     1},
    {"LaterCreatedWinsWhenAllElseIsEqual",
     [](PhysicsWorld& w) {
         staticBox(w, 1, 0);
         staticBox(w, 2, 0);
     },
     {0, 0},
     2},
    {"BehindTheCameraIsMissed",
     [](PhysicsWorld& w) {
         // Depth -20 is nearest of all but lies behind the camera at -10, so box 2 is hit.
         staticBox(w, 1, -20);
         staticBox(w, 2, 0);
     },
     {0, 0},
     2,
     -10.0f},
    {"CircleUsesItsRadius",
     [](PhysicsWorld& w) {
         // (0.7, 0.7) is about 0.99 from the centre, just inside the radius of 1.
         w.createCollider({}, CircleShape{1.0f, {}}, 1);
     },
     {0.7f, 0.7f},
     1},
    {"CircleMissesOutsideItsRadius",
     [](PhysicsWorld& w) {
         // (0.75, 0.75) is about 1.06 from the centre. It lies inside the circle's bounding
         // square, so a bounds check alone would wrongly hit.
         w.createCollider({}, CircleShape{1.0f, {}}, 1);
     },
     {0.75f, 0.75f},
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Physics, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

// Unlike hitTest, this list keeps the ignored layer. Depths 0, 1 and 5 give the order 2, 3, 1.
TEST(PhysicsHitTest, CollidersAtListsEveryLayerInHitOrder) {
    PhysicsWorld world;
    staticBox(world, 1, 5);
    world.setLayer(staticBox(world, 2, 0), PhysicsWorld::kIgnoreRayLayer);
    staticBox(world, 3, 1);
    EXPECT_EQ(world.collidersAt({0, 0}), (std::vector<std::uint64_t>{2, 3, 1}));
}

}  // namespace
}  // namespace lk
