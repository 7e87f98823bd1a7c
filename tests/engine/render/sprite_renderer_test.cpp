// Sprites as the null back end receives them: bounds, draw order, colour, turns and flips.
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/text_label.h"
#include "render_scene_fixture.h"

namespace lk {
namespace {

using testing::RenderScene;

// Both lookups are checked: at() throws if fewer than i + 1 items were drawn, and std::get throws
// if item i is not a sprite, so a wrong frame fails the test instead of reading garbage. The
// reference points into the renderer's list for the last frame, so fetch it again after another
// frame().
const SpriteItem& spriteAt(const NullRenderer& r, std::size_t i) {
    return std::get<SpriteItem>(r.frameItems().at(i).content);
}

// Corners 0 and 1 share a horizontal edge, and 0 and 3 a vertical one. The absolute value keeps a
// mirrored sprite's width positive. Only one axis is compared, so the result is the true length
// only while the sprite is not turned in the screen plane.
float width(const Corners& c) {
    return std::fabs(c[1].x - c[0].x);
}
float height(const Corners& c) {
    return std::fabs(c[3].y - c[0].y);
}

TEST_F(RenderScene, SpriteBoundsFollowNaturalSizeAndScaleAtOnce) {
    // white_square.svg has a 100 x 100 viewBox: one world unit a side.
    SpriteRenderer& sprite = addSprite("box", {1, 2, 0});
    Bounds b = sprite.bounds();
    EXPECT_TRUE(b.center().approx({1, 2, 0}));
    EXPECT_TRUE(b.size().approx({1, 1, 0}));

    // No frame runs in this test: bounds() has to work from the current transform and fields each
    // time it is called.
    sprite.object().setLocalScale({2, 3, 1});
    EXPECT_TRUE(sprite.bounds().size().approx({2, 3, 0}));

    sprite.object().setLocalRotation(Quat::eulerZ(90));
    // The box is axis-aligned, so a quarter turn of the 2 x 3 sprite swaps its sides to 3 x 2.
    EXPECT_TRUE(sprite.bounds().size().approx({3, 2, 0}));

    // The scale of 2 x 3 set above still applies, so the drawn size is 0.5 * 2 = 1 by 0.5 * 3 =
    // 1.5. With the pivot at the lower left corner the box starts at the object's position (1, 2)
    // and ends at (2, 3.5).
    sprite.size = {0.5f, 0.5f};
    sprite.pivot = {0, 0};
    sprite.object().setLocalRotation(Quat::identity());
    Bounds sized = sprite.bounds();
    EXPECT_TRUE(sized.min.approx({1, 2, 0}));
    EXPECT_TRUE(sized.max.approx({2, 3.5f, 0}));
}

// The sprites are created in the order top, near, far, the exact reverse of the expected drawing
// order, so creation order cannot make this pass. Sorting order decides first; among equals the
// smaller z is nearer and is drawn later. The colours serve as labels.
TEST_F(RenderScene, SpritesDrawBySortingOrderThenNearerInFront) {
    addCamera();
    SpriteRenderer& top = addSprite("top", {0, 0, 0});
    top.sortingOrder = 1;
    top.color = {1, 0, 0, 1};
    SpriteRenderer& near = addSprite("near", {0, 0, -1});
    near.color = {0, 1, 0, 1};
    SpriteRenderer& far = addSprite("far", {0, 0, 5});
    far.color = {0, 0, 1, 1};
    frame();

    ASSERT_EQ(renderer.frameItems().size(), 3u);
    EXPECT_EQ(spriteAt(renderer, 0).tint, far.color);
    EXPECT_EQ(spriteAt(renderer, 1).tint, near.color);
    EXPECT_EQ(spriteAt(renderer, 2).tint, top.color);
    EXPECT_EQ(spriteAt(renderer, 0).image, testing::kRenderData + "/white_square.svg");
}

TEST_F(RenderScene, DisabledSpritesAndInactiveObjectsDrawNothing) {
    addCamera();
    addSprite("disabled", {0, 0, 0}).setEnabled(false);
    addSprite("hidden", {0, 0, 0}).object().setActive(false);
    frame();
    EXPECT_TRUE(renderer.frameItems().empty());
}

TEST_F(RenderScene, MaterialColourMultipliesIntoSpriteColourAlphaIncluded) {
    addCamera();
    SpriteRenderer& sprite = addSprite("faded", {0, 0, 0});
    sprite.color = {0.5f, 1, 1, 1};
    // The alpha set here lands in the sprite's own colour, which then multiplies with the
    // material's: red 0.5 * 0.8 = 0.4, alpha 0.5 * 0.5 = 0.25.
    sprite.setAlpha(0.5f);
    sprite.materialColor = {0.8f, 1, 1, 0.5f};
    sprite.rasterFrozen = true;
    frame();

    const SpriteItem& item = spriteAt(renderer, 0);
    EXPECT_FLOAT_EQ(item.tint.r, 0.4f);
    EXPECT_FLOAT_EQ(item.tint.a, 0.25f);
    EXPECT_FALSE(item.allowRerasterise);
}

TEST_F(RenderScene, SpriteTurnedAboutYDrawsForeshortened) {
    addCamera();
    SpriteRenderer& sprite = addSprite("card", {0, 0, 0});
    sprite.object().setLocalRotation(Quat::angleAxis(60, {0, 1, 0}));
    frame();
    // One unit is 90 px under this camera, and a 60 degree turn leaves cos 60 = 0.5 of the width:
    // 45 px.
    EXPECT_NEAR(width(spriteAt(renderer, 0).corners), 45, 1e-2f);
    EXPECT_NEAR(height(spriteAt(renderer, 0).corners), 90, 1e-2f);

    sprite.object().setLocalRotation(Quat::angleAxis(90, {0, 1, 0}));
    frame();
    // Edge on, the sprite has almost no width but is still submitted; if it were skipped, spriteAt
    // would throw.
    EXPECT_LT(width(spriteAt(renderer, 0).corners), 1e-2f);
    EXPECT_NEAR(height(spriteAt(renderer, 0).corners), 90, 1e-2f);
}

TEST_F(RenderScene, FlipsMirrorTheImageAndNegativeScaleMirrorsTheCorners) {
    addCamera();
    SpriteRenderer& flipped = addSprite("flipped", {-1, 0, 0});
    flipped.flipX = true;
    SpriteRenderer& mirrored = addSprite("mirrored", {1, 0, 0});
    // Fixes the drawing order, so that index 0 below is the flipped sprite and index 1 the
    // mirrored one.
    mirrored.sortingOrder = 1;
    mirrored.object().setLocalScale({-1, 1, 1});
    frame();

    const SpriteItem& f = spriteAt(renderer, 0);
    // flipX swaps the texture coordinates and leaves the corners in left-to-right order, while a
    // negative scale swaps the corners themselves.
    EXPECT_FLOAT_EQ(f.uv.u0, 1);
    EXPECT_FLOAT_EQ(f.uv.u1, 0);
    EXPECT_LT(f.corners[0].x, f.corners[1].x);
    const SpriteItem& m = spriteAt(renderer, 1);
    EXPECT_GT(m.corners[0].x, m.corners[1].x);
}

TEST_F(RenderScene, TextLabelBoxIsProjectedAndSizedByTheCamera) {
    addCamera();
    SceneObject& o = world().createObject("label");
    o.setWorldPosition({1, 0, 0});
    TextLabel* label = o.addComponent<TextLabel>();
    label->text = "Найди ключ";
    label->size = {2, 1};
    label->alignment = TextLabel::Alignment::Left;
    frame();

    ASSERT_EQ(renderer.frameItems().size(), 1u);
    const auto& text = std::get<TextItem>(renderer.frameItems()[0].content);
    EXPECT_EQ(text.text, label->text);
    EXPECT_FLOAT_EQ(text.sizePx, 45);
    EXPECT_EQ(text.align, TextAlign::Left);
    // The label is 2 units wide and centred on x = 1, so its left edge is at x = 0, which this
    // camera puts at pixel 270. Its top is half a unit, 45 px, above the screen's middle at 450,
    // hence 405. Its width is 2 * 90 = 180 px.
    EXPECT_NEAR(text.box.x, 270, 1e-3f);
    EXPECT_NEAR(text.box.y, 405, 1e-3f);
    EXPECT_NEAR(text.box.width, 180, 1e-3f);
    EXPECT_NEAR(text.wrapWidth, 180, 1e-3f);
    EXPECT_TRUE(label->bounds().size().approx({2, 1, 0}));
}

}  // namespace
}  // namespace lk
