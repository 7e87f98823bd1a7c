// Raster sizes: whole pixels of the drawn size, within the side limit.
#include "engine/render/raster_policy.h"

#include <gtest/gtest.h>

#include <limits>

namespace lk {
namespace {

// Checks the rounding of a drawn size to a raster size, one table row per rule: nearest whole
// pixel, a 2048-pixel side limit, and a minimum of one pixel.
struct ExactCase {
    const char* name;
    Vec2 drawn;
    RasterSize expected;
};

class ExactRaster : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactRaster, IsTheDrawnSizeInWholePixels) {
    EXPECT_EQ(exactRasterFor(GetParam().drawn), GetParam().expected);
}

const float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// For CappedEvenly the longer side sets one factor for both, 2048 / 4096 = 0.5, so 1024 becomes
// 512. A side that is zero, rounds to zero or is not a number becomes 1 without touching the other
// side.
INSTANTIATE_TEST_SUITE_P(
    RasterPolicy, ExactRaster,
    ::testing::Values(ExactCase{"Whole", {540, 900}, {540, 900}},
                      ExactCase{"RoundedToNearest", {99.6f, 150.4f}, {100, 150}},
                      ExactCase{"AspectOfTheDraw", {300, 20}, {300, 20}},
                      ExactCase{"CappedEvenly", {4096, 1024}, {2048, 512}},
                      ExactCase{"AtLeastOnePixel", {0, 0.2f}, {1, 1}},
                      ExactCase{"NotANumber", {kNotANumber, 10}, {1, 10}}),
    [](const ::testing::TestParamInfo<ExactCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace lk
