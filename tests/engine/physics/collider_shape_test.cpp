// Collider shape validation: convex polygons only, and bad shapes are refused without a crash.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace lk {
namespace {

// Runs a table of shapes through both shapeProblem() and PhysicsWorld::createCollider(), which
// must agree on what is accepted. Further tests look at the outline that scaledOutline() derives
// from a shape and a scale, and at a polygon collider inside a stepped world. Being accepted does
// not mean having an outline: a shape of size zero is valid, yet scaling to nothing yields the
// kind None.
struct ShapeCase {
    const char* name;
    ColliderShape shape;
    bool accepted;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapes, AreAcceptedOnlyWhenTheyMakeACollider) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(shapeProblem(c.shape).empty(), c.accepted) << shapeProblem(c.shape);

    // The world refuses the same shapes with one error line and an empty handle.
    PhysicsWorld world;
    // The error count below is compared with an absolute number, so errors left by earlier tests
    // must go first.
    log::clear();
    ColliderId id = world.createCollider({}, c.shape, 7);
    EXPECT_EQ(static_cast<bool>(id), c.accepted);
    EXPECT_EQ(log::errorCount(), c.accepted ? 0u : 1u);
    // Stepping also after a refusal shows that the refused shape left nothing behind that breaks
    // the world.
    world.step(test::kStep);
}

PolygonShape polygon(std::vector<Vec2> points) {
    return PolygonShape{std::move(points)};
}

// Eight and nine points mark the limit on both sides: the ninth, (1.8, 0.9), lies outside the edge
// it splits, so the polygon stays convex and only the count can refuse it. The star turns the same
// way at every corner but goes round twice, so checking the turns alone would let it pass. The
// arrow is dented at (0.5, 1). Zero sizes are accepted while negative ones are not.
const ShapeCase kShapeCases[] = {
    {"ClockwiseTriangle", polygon({{0, 0}, {0, 1}, {1, 0}}), true},
    {"SquareWithPointOnAnEdge", polygon({{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}), true},
    {"EightPoints",
     polygon({{2, 0},
              {1.4f, 1.4f},
              {0, 2},
              {-1.4f, 1.4f},
              {-2, 0},
              {-1.4f, -1.4f},
              {0, -2},
              {1.4f, -1.4f}}),
     true},
    {"TwoPoints", polygon({{0, 0}, {1, 0}}), false},
    {"NinePoints",
     polygon({{2, 0},
              {1.8f, 0.9f},
              {1.4f, 1.4f},
              {0, 2},
              {-1.4f, 1.4f},
              {-2, 0},
              {-1.4f, -1.4f},
              {0, -2},
              {1.4f, -1.4f}}),
     false},
    {"Arrow", polygon({{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}), false},
    {"PointsOnALine", polygon({{0, 0}, {1, 1}, {2, 2}}), false},
    {"RepeatedPoint", polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), false},
    {"Star", polygon({{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}),
     false},
    {"NotANumber", polygon({{0, 0}, {1, 0}, {0, std::nanf("")}}), false},
    {"ZeroSizeBox", BoxShape{{0, 0}, {}, 0}, true},
    {"NegativeBox", BoxShape{{-1, 1}, {}, 0}, false},
    {"ZeroCircle", CircleShape{0, {}}, true},
    {"NegativeCircle", CircleShape{-1, {}}, false},
};

INSTANTIATE_TEST_SUITE_P(Physics, ColliderShapes, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& caseInfo) {
                             // Used in the test name, so each case needs its own name without
                             // spaces or punctuation.
                             return caseInfo.param.name;
                         });

TEST(ColliderShapeOutline, ComesOutCounterClockwiseWithoutPointsOnEdges) {
    // The points go in clockwise, and (0.5, 1) lies on the top edge. Dropping it leaves the four
    // corners of a rectangle 2 by 1.
    ShapeOutline outline =
        scaledOutline(polygon({{0, 0}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0}}), {2, 1});
    ASSERT_EQ(outline.kind, ShapeOutline::Kind::Polygon);
    ASSERT_EQ(outline.count, 4);
    float area2 = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = outline.points[static_cast<std::size_t>(i)];
        Vec2 q = outline.points[static_cast<std::size_t>((i + 1) % 4)];
        // The shoelace sum is twice the signed area and positive only for counter-clockwise order.
        // Here it is 2 * (2 * 1) = 4; the input order would give -4.
        area2 += p.x * q.y - p.y * q.x;
    }
    EXPECT_NEAR(area2, 4.0f, 1e-5f);
}

TEST(ColliderShapeOutline, ShapesScaledToNothingHaveNoOutline) {
    // A zero on one axis is enough: it flattens the triangle onto a line.
    EXPECT_EQ(scaledOutline(polygon({{0, 0}, {1, 0}, {0, 1}}), {0, 1}).kind,
              ShapeOutline::Kind::None);
    // A height of 1e-5 already counts as nothing, so the test for it is not just against exact
    // zero.
    EXPECT_EQ(scaledOutline(BoxShape{{1, 1}, {}, 0}, {1, 1e-5f}).kind, ShapeOutline::Kind::None);
    EXPECT_EQ(scaledOutline(CircleShape{1, {}}, {0, 0}).kind, ShapeOutline::Kind::None);
    // Mirroring keeps the outline valid.
    EXPECT_EQ(scaledOutline(polygon({{0, 0}, {1, 0}, {0, 1}}), {-1, 1}).kind,
              ShapeOutline::Kind::Polygon);
}

TEST(ColliderShapeOutline, PolygonColliderTouchesAndIsHit) {
    PhysicsWorld world;
    // The long edge is the line x + y = 2, which the circle positions below are measured against.
    world.createCollider({}, polygon({{0, 0}, {2, 0}, {0, 2}}), 1);
    ColliderId other = world.createCollider({}, CircleShape{0.3f, {}}, 2);
    world.setStaticTransform(other, {0.8f, 0.8f}, 0.0f, {1, 1});
    world.step(test::kStep);
    EXPECT_EQ(test::phasesOf(world, 1, 2), std::vector<ContactPhase>{ContactPhase::Begin});
    // Near the long edge, inside the triangle's bounding box but clear of the triangle.
    ColliderId outside = world.createCollider({}, CircleShape{0.3f, {}}, 3);
    // The centre is (2.8 - 2) / 1.414, about 0.57, away from the long edge, more than the radius
    // of 0.3. A test on bounding boxes alone would report a contact.
    world.setStaticTransform(outside, {1.4f, 1.4f}, 0.0f, {1, 1});
    world.step(test::kStep);
    EXPECT_EQ(test::phasesOf(world, 1, 2), std::vector<ContactPhase>{ContactPhase::Stay});
    EXPECT_TRUE(test::phasesOf(world, 1, 3).empty());
    // The answer holds the numbers given to createCollider, not handles. The circle around (0.8,
    // 0.8) is about 0.7 away, so only the triangle is hit.
    EXPECT_EQ(world.collidersAt({0.3f, 0.3f}), std::vector<std::uint64_t>{1});
    // Inside the triangle's bounding box, but beyond the long edge since 1.9 + 1.9 is more than 2.
    EXPECT_TRUE(world.collidersAt({1.9f, 1.9f}).empty());
}

}  // namespace
}  // namespace lk
