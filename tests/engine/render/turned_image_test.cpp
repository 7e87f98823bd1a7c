// Turning a picture into its bounding box: where its pixels land and what stays transparent.
#include "engine/render/turned_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lk {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

Rgba pixelOf(const RgbaImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

struct TurnCase {
    std::string name;
    double angleDegrees;
    int width, height;
    // The strip's pixels, from its left end, in the order they stand in the result.
    std::vector<Rgba> expected;
};

class TurnedImage : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedImage, PutsEveryPixelWhereTheTurnTakesIt) {
    // A strip of three: red, green, blue from left to right.
    const std::vector<std::uint8_t> strip{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    const RgbaImage turned = turnedImage(strip.data(), 3, 1, 12, GetParam().angleDegrees);
    ASSERT_EQ(turned.width, GetParam().width);
    ASSERT_EQ(turned.height, GetParam().height);
    std::vector<Rgba> found;
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) found.push_back(pixelOf(turned, x, y));
    }
    EXPECT_EQ(found, GetParam().expected);
}

const TurnCase kTurnCases[] = {
    {"NoTurnKeepsThePicture", 0.0, 3, 1, {kRed, kGreen, kBlue}},
    // Clockwise on a y-down output: the left end goes to the top.
    {"QuarterTurnClockwiseStandsItUp", 90.0, 1, 3, {kRed, kGreen, kBlue}},
    {"HalfTurnReversesIt", 180.0, 3, 1, {kBlue, kGreen, kRed}},
};

INSTANTIATE_TEST_SUITE_P(Angles, TurnedImage, ::testing::ValuesIn(kTurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST(TurnedImageCorners, AreTransparentOutsideAnEighthTurnedSquare) {
    const std::vector<std::uint8_t> opaque(10 * 10 * 4, 255);
    const RgbaImage turned = turnedImage(opaque.data(), 10, 10, 40, 45.0);
    ASSERT_EQ(turned.width, 16) << "the even side of the square stays even";
    EXPECT_EQ(pixelOf(turned, 0, 0)[3], 0);
    EXPECT_EQ(pixelOf(turned, 15, 15)[3], 0);
    EXPECT_EQ(pixelOf(turned, 8, 8), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace lk
