// The frame-rate readout: shown and hidden by its toggle, drawn over the world, averaged over a
// second of real time.
#include "engine/render/fps_overlay.h"

#include <gtest/gtest.h>

#include "render_scene_fixture.h"

namespace lk {
namespace {

// Checks the frame-rate overlay by toggling it in a scene, running frames and reading what the
// renderer recorded. The fixture supplies a camera and one sprite, so a frame holds one item
// without the overlay and three with it: sprite, box, text. Toggling creates the overlay when
// there is none and afterwards hides or shows it. Later tests feed frames of known length to check
// the average, and try each corner of the view.
class FpsOverlayScene : public testing::RenderScene {
protected:
    FpsOverlayScene() {
        addCamera();
        // The high sorting order makes the sprite a real rival: the overlay has to be drawn after
        // it all the same.
        addSprite("wall", {0, 0, 0}).sortingOrder = 1000;
    }

    // Returns null when nothing was drawn or when the last item is not text. The pointer leads
    // into the renderer's own items, so take it after the last frame that is run.
    const TextItem* overlayText() const {
        const auto& items = renderer.frameItems();
        if (items.empty()) return nullptr;
        return std::get_if<TextItem>(&items.back().content);
    }

    // Null until the first toggle, and again once the overlay's object has been destroyed.
    FpsOverlay* overlay() { return world().findFirst<FpsOverlay>(); }
};

TEST_F(FpsOverlayScene, IsOffUntilToggledThenDrawsABoxAndTextOverTheWorld) {
    frame();
    EXPECT_EQ(overlay(), nullptr);
    ASSERT_EQ(renderer.frameItems().size(), 1u);

    EXPECT_TRUE(FpsOverlay::toggle(world()));
    frames(2);
    const auto& items = renderer.frameItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<SpriteItem>(items[0].content));
    const auto* box = std::get_if<SolidItem>(&items[1].content);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->color.a, 1.0f);
    const TextItem* text = overlayText();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("FPS"), std::string::npos) << text->text;
    EXPECT_EQ(text->color, (Color{1, 1, 1, 1}));
}

TEST_F(FpsOverlayScene, ToggleHidesAndShowsTheSameOverlay) {
    ASSERT_TRUE(FpsOverlay::toggle(world()));
    frame();
    std::size_t objects = world().objectCount();

    // The return value tells whether the overlay is now shown, so hiding gives false.
    EXPECT_FALSE(FpsOverlay::toggle(world()));
    frame();
    EXPECT_EQ(renderer.frameItems().size(), 1u);
    EXPECT_EQ(overlayText(), nullptr);

    EXPECT_TRUE(FpsOverlay::toggle(world()));
    frame();
    EXPECT_NE(overlayText(), nullptr);
    // An unchanged object count shows that the hidden overlay was reused and no second one was
    // created.
    EXPECT_EQ(world().objectCount(), objects);
}

TEST_F(FpsOverlayScene, DestroyedOverlayLeavesNoDrawingBehind) {
    ASSERT_TRUE(FpsOverlay::toggle(world()));
    frame();
    // Destroying the object directly skips toggle(), so the overlay's drawing has to end with it.
    // Toggling afterwards must bring up a working overlay again.
    world().destroy(overlay()->object());
    frames(2);
    EXPECT_EQ(renderer.frameItems().size(), 1u);
    EXPECT_TRUE(FpsOverlay::toggle(world()));
    frame();
    EXPECT_NE(overlayText(), nullptr);
}

TEST_F(FpsOverlayScene, AveragesOverTheLastSecondOfRealTime) {
    ASSERT_TRUE(FpsOverlay::toggle(world()));
    // 120 frames of 1/60 second make two seconds, enough to fill the one-second window.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);
    EXPECT_NEAR(overlay()->framesPerSecond(), 60.0f, 1.0f);

    // A second and a half of slow frames: the fast ones have left the window.
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 20.0);
    // An average over the whole run would be 150 frames in 3.5 seconds, about 43; only a sliding
    // window gives 20.
    EXPECT_NEAR(overlay()->framesPerSecond(), 20.0f, 1.0f);
    frame();
    const TextItem* text = overlayText();
    ASSERT_NE(text, nullptr);
    // Searching backwards from position 0 can match only at the start, so this asks for text
    // beginning with "2" without fixing the remaining digits.
    EXPECT_EQ(text->text.rfind("2", 0), 0u) << text->text;
}

TEST_F(FpsOverlayScene, KeepsCountingWhileGameTimeIsStopped) {
    ASSERT_TRUE(FpsOverlay::toggle(world()));
    // A time scale of 0 stops game time, so the overlay has to measure with real frame times: 90
    // frames over three seconds are still 30 per second.
    world().time().setTimeScale(0);
    for (int i = 0; i < 90; ++i) engine.frame(1.0 / 30.0);
    EXPECT_NEAR(overlay()->framesPerSecond(), 30.0f, 1.0f);
}

struct CornerCase {
    FpsOverlay::Corner corner;
    bool right;
    bool top;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << (c.top ? "top " : "bottom ") << (c.right ? "right" : "left");
}

class FpsOverlayCorners : public FpsOverlayScene,
                          public ::testing::WithParamInterface<CornerCase> {};

TEST_P(FpsOverlayCorners, BoxSitsInsideTheViewAtItsCornerWithTheTextInside) {
    ASSERT_TRUE(FpsOverlay::toggle(world()));
    overlay()->corner = GetParam().corner;
    frames(3);
    const auto& items = renderer.frameItems();
    ASSERT_EQ(items.size(), 3u);
    const auto& box = std::get<SolidItem>(items[1].content);
    const TextItem* text = overlayText();
    ASSERT_NE(text, nullptr);
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards, so a box at
    // the top has the larger y.
    Vec2 low = box.corners[0];
    Vec2 high = box.corners[2];
    Vec2 view = renderer.viewSize();
    EXPECT_GT(low.x, 0);
    EXPECT_GT(low.y, 0);
    EXPECT_LT(high.x, view.x);
    EXPECT_LT(high.y, view.y);
    EXPECT_EQ(high.x > view.x / 2, GetParam().right);
    EXPECT_EQ(high.y > view.y / 2, GetParam().top);
    // Together with the check on the upper edge, this keeps the box wholly in one half of the
    // view's height.
    EXPECT_EQ(low.y > view.y / 2, GetParam().top);
    Vec2 measured = renderer.measureText(text->text, text->sizePx);
    EXPECT_GE(high.x - low.x, measured.x);
    EXPECT_GE(high.y - low.y, measured.y);
    EXPECT_EQ(text->box.x, low.x);
    EXPECT_EQ(text->box.y, low.y);
}

INSTANTIATE_TEST_SUITE_P(Corners, FpsOverlayCorners,
                         ::testing::Values(CornerCase{FpsOverlay::Corner::TopLeft, false, true},
                                           CornerCase{FpsOverlay::Corner::TopRight, true, true},
                                           CornerCase{FpsOverlay::Corner::BottomLeft, false, false},
                                           CornerCase{FpsOverlay::Corner::BottomRight, true,
                                                      false}));

}  // namespace
}  // namespace lk
