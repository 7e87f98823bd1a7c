// The window's back end as the machine and the --renderer option decide it, without a window.
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// Checks the choice between OpenGL and software drawing from plain values, so no window or
// graphics card is needed. Each row gives whether a device is present, the OpenGL renderer string
// and the user's request, and the parameterised test compares the resulting choice. A second test
// covers the words that are parsed into such a request.
struct ChoiceCase {
    const char* name;
    bool gpuDevicePresent;
    const char* glRenderer;
    RendererRequest request;
    WindowBackEnd expected;
};

class RendererChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoice, FollowsTheMachineUnlessOverridden) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseWindowBackEnd({c.gpuDevicePresent, c.glRenderer}, c.request), c.expected);
}

constexpr auto kAuto = RendererRequest::Auto;
constexpr auto kGl = WindowBackEnd::OpenGl;
constexpr auto kSoft = WindowBackEnd::Software;

// Under Auto, a missing device means software whatever the string says, and an empty string on a
// present device still means OpenGL. Software rasterisers are recognised inside longer strings and
// in capitals. An explicit request wins over both facts, even OpenGL without a device.
INSTANTIATE_TEST_SUITE_P(
    Machines, RendererChoice,
    ::testing::Values(
        ChoiceCase{"NoDevice", false, "", kAuto, kSoft},
        ChoiceCase{"NoDeviceEvenWithACardName", false, "AMD Radeon RX 6600", kAuto, kSoft},
        ChoiceCase{"CardBeforeItsStringIsRead", true, "", kAuto, kGl},
        ChoiceCase{"Card", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAuto, kGl},
        ChoiceCase{"LlvmpipeOnADevice", true, "llvmpipe (LLVM 15.0.6, 256 bits)", kAuto, kSoft},
        ChoiceCase{"SoftpipeInCapitals", true, "SOFTPIPE", kAuto, kSoft},
        ChoiceCase{"OldSoftwareRasterizer", true, "Software Rasterizer", kAuto, kSoft},
        ChoiceCase{"OpenGlAskedOnNoDevice", false, "", RendererRequest::OpenGl, kGl},
        ChoiceCase{"OpenGlAskedOnLlvmpipe", true, "llvmpipe", RendererRequest::OpenGl, kGl},
        ChoiceCase{"SoftwareAskedOnACard", true, "NVIDIA GeForce GTX 1080",
                   RendererRequest::Software, kSoft}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(RendererRequestWord, ReadsTheThreeWordsAndNothingElse) {
    EXPECT_EQ(parseRendererRequest("auto"), RendererRequest::Auto);
    EXPECT_EQ(parseRendererRequest("opengl"), RendererRequest::OpenGl);
    EXPECT_EQ(parseRendererRequest("software"), RendererRequest::Software);
    // Matching is exact: other capitals, an empty word or an unknown one give no request at all.
    EXPECT_EQ(parseRendererRequest("OpenGL"), std::nullopt);
    EXPECT_EQ(parseRendererRequest(""), std::nullopt);
    EXPECT_EQ(parseRendererRequest("vulkan"), std::nullopt);
}

}  // namespace
}  // namespace lk
