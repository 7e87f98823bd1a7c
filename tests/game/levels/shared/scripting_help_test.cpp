// The angle that the rooms' ready-made steps offer between two points.
#include <gtest/gtest.h>

#include <ostream>

#include "game/levels/shared/scripting_help.h"

namespace lk::leveltest {
namespace {

// Runs a table of point pairs through ScriptingHelp::AngleBetweenVector2 and compares the
// direction from the first point to the second, in degrees, with a fixed value.
struct AngleCase {
    const char* name;
    Vec2 from, to;
    float degrees;
    friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }
};

class AngleBetweenPoints : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenPoints, IsMeasuredFromTheXAxisAndNegativeBelow) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(ScriptingHelp::AngleBetweenVector2(c.from, c.to), c.degrees, 1e-4f);
}

// StraightLeft pins the edge of the range to +180, since -180 would miss the tolerance. OnePlace
// has no direction and still has to give 0. From (1, 1) to (2, 2) the difference is (1, 1), hence
// 45; the angle between the two as vectors from the origin would be 0.
INSTANTIATE_TEST_SUITE_P(Cases, AngleBetweenPoints,
                         ::testing::Values(AngleCase{"StraightDown", {0, 0}, {0, -1}, -90},
                                           AngleCase{"StraightLeft", {0, 0}, {-1, 0}, 180},
                                           AngleCase{"OnePlace", {2, 3}, {2, 3}, 0},
                                           AngleCase{
                                               "UpAndRightAwayFromTheOrigin", {1, 1}, {2, 2}, 45},
                                           AngleCase{"DownAndLeft", {0, 0}, {-1, -1}, -135}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lk::leveltest
