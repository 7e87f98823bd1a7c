// Curve shapes: the flat-tangent cubic, held ends, steps and slopes.
#include "engine/anim/curve.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// Runs a table of curves through one parameterised test: each row pairs a curve and a time with
// the value evaluate must return there, to within 1e-5. The row's name does two jobs: it becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores, and
// PrintTo shows it when a case fails.
struct CurveCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, GivesTheExpectedValue) {
    EXPECT_NEAR(GetParam().curve.evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

const Curve kEase = Curve::easeInOut(0.2f, 4, 0.6f, 0);
// With both ends flat the segment follows 3t² - 2t³: t = 0.25 gives 0.1875 - 0.03125 = 0.15625,
// and 0.75 gives the rest up to 1.
const Curve kUnit = Curve::easeInOut(0, 0, 1, 1);
// Keys given without slopes are flat, so 0.1 s, halfway from 1 to 2, reads 1.5.
const Curve kScale({{0, 1}, {0.2f, 2}, {0.3f, 2}, {0.7f, 0.5f}});

INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    ::testing::Values(
        CurveCase{"BeforeFirstKeyHoldsStart", kEase, 0.0f, 4},
        CurveCase{"AtFirstKey", kEase, 0.2f, 4}, CurveCase{"AfterLastKeyHoldsEnd", kEase, 5.0f, 0},
        CurveCase{"MidpointIsHalfway", kUnit, 0.5f, 0.5f},
        CurveCase{"QuarterFollowsTheCubic", kUnit, 0.25f, 0.15625f},
        CurveCase{"ThreeQuartersMirrorsTheQuarter", kUnit, 0.75f, 0.84375f},
        CurveCase{"MidpointOfAShiftedSegment", kEase, 0.4f, 2},
        CurveCase{"FlatKeysHoldBetweenEqualValues", kScale, 0.25f, 2},
        CurveCase{"FlatKeysEaseInEachSegment", kScale, 0.1f, 1.5f},
        CurveCase{"LastSegmentEndsAtItsKey", kScale, 0.7f, 0.5f},
        CurveCase{"SingleKeyIsConstant", Curve::constant(1), 9.0f, 1},
        CurveCase{"EmptyCurveReadsZero", Curve(), 1.0f, 0},
        CurveCase{"StepHoldsUntilTheNextKey", Curve::step({{0, 0}, {0.5f, 1}}), 0.49f, 0},
        CurveCase{"StepTakesTheKeyAtItsTime", Curve::step({{0, 0}, {0.5f, 1}}), 0.5f, 1},
        // A slope of 1 per second at both ends of a 0-to-1 second segment is a straight line.
        CurveCase{"SlopesGiveALine", Curve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.25f, 0.25f},
        CurveCase{"KeysGivenOutOfOrderAreSorted", Curve({{1, 1}, {0, 0}}), 0.5f, 0.5f}),
    [](const ::testing::TestParamInfo<CurveCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace lk
