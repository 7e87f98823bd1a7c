// Fitting the portrait view into windows of other shapes, and mapping the mouse back.
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// Checks how a portrait view is fitted into a window, how mouse positions are mapped back into the
// view, and how large the window should open. Fitting works in drawable pixels while the mouse
// uses window units, and the two differ on high-density screens, so rows give both sizes. The view
// has y upwards and the window y downwards, so the mapping also flips the vertical axis.
struct WindowCase {
    const char* name;
    int windowW, windowH;  // window units (mouse coordinates)
    int outputW, outputH;  // drawable pixels
    Letterbox expected;    // in drawable pixels
};

// Test names carry the case name; printing it keeps the parameter dump readable.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxMapping : public ::testing::TestWithParam<WindowCase> {};

// The ratio of 540 to 900 is 0.6, which the fitted boxes and window sizes below keep.
const Vec2 kView{540, 900};

TEST_P(LetterboxMapping, KeepsAspectAndMapsViewCornersBack) {
    const WindowCase& c = GetParam();
    // The tighter side sets the scale and the spare space is halved into bars. For HighDpiWider, a
    // height of 1200 gives a width of 720, and (2000 - 720) / 2 = 640 is the left edge.
    Letterbox box = fitLetterbox(c.outputW, c.outputH, kView);
    EXPECT_EQ(box, c.expected);

    // The view's corners, taken from the drawn box back into window units, must map to the
    // view's own corners with y upwards.
    float toWindowX = static_cast<float>(c.windowW) / static_cast<float>(c.outputW);
    float toWindowY = static_cast<float>(c.windowH) / static_cast<float>(c.outputH);
    float left = static_cast<float>(box.x) * toWindowX;
    float right = static_cast<float>(box.x + box.width) * toWindowX;
    float top = static_cast<float>(box.y) * toWindowY;
    float bottom = static_cast<float>(box.y + box.height) * toWindowY;
    auto map = [&](float x, float y) {
        return windowToView({x, y}, c.windowW, c.windowH, c.outputW, c.outputH, kView);
    };
    EXPECT_NEAR(map(left, top).x, 0, 1e-3);
    EXPECT_NEAR(map(left, top).y, 900, 1e-3);
    EXPECT_NEAR(map(right, bottom).x, 540, 1e-3);
    EXPECT_NEAR(map(right, bottom).y, 0, 1e-3);
    Vec2 centre = map(static_cast<float>(c.windowW) / 2, static_cast<float>(c.windowH) / 2);
    EXPECT_NEAR(centre.x, 270, 1.0);
    EXPECT_NEAR(centre.y, 450, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxMapping,
    ::testing::Values(WindowCase{"DefaultWindow", 540, 900, 540, 900, {0, 0, 540, 900}},
                      WindowCase{"WiderBarsLeftAndRight", 1600, 900, 1600, 900, {530, 0, 540, 900}},
                      WindowCase{
                          "TallerBarsTopAndBottom", 540, 1300, 540, 1300, {0, 200, 540, 900}},
                      WindowCase{"HalfSize", 270, 450, 270, 450, {0, 0, 270, 450}},
                      WindowCase{"HighDpiDoublePixels", 540, 900, 1080, 1800, {0, 0, 1080, 1800}},
                      WindowCase{"HighDpiWider", 1000, 600, 2000, 1200, {640, 0, 720, 1200}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LetterboxMappingOutside, BarsMapOutsideTheView) {
    // Positions on the bars are not clamped to the view. Here the box starts at x = 530, so a
    // mouse at 10 gives -520.
    Vec2 leftBar = windowToView({10, 450}, 1600, 900, 1600, 900, kView);
    EXPECT_LT(leftBar.x, 0);
    // The box starts 200 down, so a mouse at 50 is 150 above it and maps to y = 1050.
    Vec2 topBar = windowToView({270, 50}, 540, 1300, 540, 1300, kView);
    EXPECT_GT(topBar.y, 900);
    // An output without size yields a default Letterbox.
    EXPECT_EQ(fitLetterbox(0, 0, kView), Letterbox{});
}

struct DisplayCase {
    const char* name;
    int usableWidth, usableHeight;
    WindowSize expected;
};

class WindowOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(WindowOnDisplay, OpensAtTheLargestPortraitSizeThatFits) {
    const DisplayCase& c = GetParam();
    WindowSize size = fitWindowToDisplay(c.usableWidth, c.usableHeight, kView);
    EXPECT_EQ(size, c.expected);
    EXPECT_LE(size.width, c.usableWidth);
    EXPECT_LE(size.height, c.usableHeight);
    // Whole pixels cannot always hit the ratio: 400 by 666 is 0.6006, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(size.width) / size.height, 0.6, 0.01);
}

// A display smaller than the view shrinks it by a fraction, rounded down: 690 * 0.6 = 414, and 400
// / 0.6 = 666.7 becomes 666. A larger display takes whole multiples only: 2100 / 900 is 2.33, so
// the factor is 2, and 1040 / 900 leaves it at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOnDisplay,
    ::testing::Values(DisplayCase{"LaptopScreenIsTooShort", 1280, 690, {414, 690}},
                      DisplayCase{"FullHdKeepsTheViewSize", 1920, 1040, {540, 900}},
                      DisplayCase{"ExactlyTheView", 540, 900, {540, 900}},
                      DisplayCase{"NarrowPortraitScreen", 400, 1200, {400, 666}},
                      DisplayCase{"TallScreenTakesTwiceTheView", 2560, 1800, {1080, 1800}},
                      DisplayCase{"FourKTakesTwice", 3840, 2100, {1080, 1800}},
                      DisplayCase{"HugeTakesThreeTimes", 5120, 2800, {1620, 2700}}),
    [](const auto& param) { return std::string(param.param.name); });

// Zero stands for an unknown display; scaling to it would give a window without size, so the
// view's own size is used.
TEST(WindowOnDisplayUnknown, AnUnknownDisplayGetsTheViewSize) {
    EXPECT_EQ(fitWindowToDisplay(0, 0, kView), (WindowSize{540, 900}));
}

}  // namespace
}  // namespace lk
