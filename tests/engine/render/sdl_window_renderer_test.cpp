// The window back end under SDL's dummy video driver: it opens, draws and maps the mouse.
#include "engine/render/sdl_window_renderer.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// Opens a window renderer, draws one full-view quad through the usual begin, submit and end calls,
// then checks the letterbox, the mapping from window to view and fullscreen switching. Where no
// window can be opened, the test is skipped with the reason.
TEST(WindowRenderer, OpensDrawsAndMapsWindowCornersToTheView) {
    RenderResult result;
    WindowSettings window;
    window.vsync = false;
    auto renderer = SdlWindowRenderer::create({}, window, result);
    if (!renderer) GTEST_SKIP() << "no window here: " << result.error;

    DrawList list;
    list.addSolid({cornersOf({0, 0, 540, 900}), {1, 0, 0, 1}});
    renderer->beginFrame({0, 0, 0, 1});
    renderer->submit(list);
    renderer->endFrame();

    Letterbox box = renderer->letterbox();
    EXPECT_GT(box.width, 0);
    // The view is 540 x 900, and 540 / 900 = 0.6; whole-pixel sides need the small tolerance.
    EXPECT_NEAR(static_cast<float>(box.width) / static_cast<float>(box.height), 0.6f, 0.01f);
    Vec2 topLeft = renderer->windowToView(0, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    // Window y runs down and view y runs up, so the window's top edge maps to 900.
    EXPECT_NEAR(topLeft.y, 900, 1e-3);
    Vec2 bottomRight = renderer->windowToView(540, 900);
    EXPECT_NEAR(bottomRight.x, 540, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    EXPECT_EQ(renderer->viewSize(), (Vec2{540, 900}));

    bool before = renderer->isFullscreen();
    renderer->toggleFullscreen();
    renderer->toggleFullscreen();
    EXPECT_EQ(renderer->isFullscreen(), before);
}

}  // namespace
}  // namespace lk
