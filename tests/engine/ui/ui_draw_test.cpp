// The UI's draw items: over the world, in hierarchy order, clipped to scroll viewports.
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lk::uitest {
namespace {

// Draws into a renderer that keeps the frame's items, so tests can read order, corners and clips
// without a window.
class UiDrawing : public UiFixture {
protected:
    UiDrawing() {
        // The engine owns the draw system; drawing is a plain pointer to it.
        drawing =
            &engine.add(std::make_unique<DrawSystem>(renderer, LATCHKEY_TEST_ASSET_DIR "/sprites"));
        world().createObject("Main Camera").addComponent<Camera>()->isMain = true;
    }

    // Makes a 40 x 40 widget with no image, which is drawn as a solid quad. A null parent puts it
    // outside the UI root, which makes it a room widget.
    UiSprite& solid(const std::string& name, Vec3 at, Color c, SceneObject* parent) {
        SceneObject& o = world().createObject(name, parent);
        o.setLocalPosition(at);
        auto* s = o.addComponent<UiSprite>();
        s->size = {40, 40};
        s->color = c;
        return *s;
    }

    // The colours of the solid quads of the frame, in drawing order.
    std::vector<float> solidReds() const {
        std::vector<float> reds;
        for (const DrawItem& item : renderer.frameItems()) {
            // Items of another kind give null and are skipped. Tests give each quad its own red
            // value, so the list of reds tells which quads were drawn and in what order.
            if (auto* s = std::get_if<SolidItem>(&item.content)) reds.push_back(s->color.r);
        }
        return reds;
    }

    NullRenderer renderer;
    DrawSystem* drawing = nullptr;
};

TEST_F(UiDrawing, UiDrawsOverWorldInHierarchyOrder) {
    SceneObject& panel = world().createObject("Panel", root);
    solid("Back", {}, {0.1f, 0, 0, 1}, &panel);
    solid("Front", {}, {0.2f, 0, 0, 1}, &panel);
    // A room widget, drawn with the world whatever comes later in the hierarchy.
    auto& roomSprite = solid("Door Number", {}, {0.9f, 0, 0, 1}, nullptr);
    // Outside the UI root the size is in world units, where 40 would be far larger than the view.
    roomSprite.size = {1, 1};
    frame(2);
    // The room widget was created last and still comes first, while the two UI widgets keep their
    // sibling order.
    EXPECT_EQ(solidReds(), (std::vector<float>{0.9f, 0.1f, 0.2f}));
    // A UI widget sits where its UI position says: 40 units make 45 pixels.
    const auto& front = std::get<SolidItem>(renderer.frameItems().back().content);
    // The widget is centred on the 540 x 900 view at (270, 450). Half of 45 pixels is 22.5, and
    // corner 0 is the one with the lowest x and y.
    EXPECT_TRUE(front.corners[0].approx({270 - 22.5f, 450 - 22.5f}));
}

TEST_F(UiDrawing, ScrollContentIsClippedToTheViewportAndSkippedWhollyOutside) {
    SceneObject& viewObject = world().createObject("Scroll View", root);
    auto* view = viewObject.addComponent<ScrollView>();
    view->viewport = {200, 100};
    SceneObject& content = world().createObject("Content", &viewObject);
    view->content = &content;
    // The viewport spans y -50 to 50. Inside covers -20 to 20, Straddling 40 to 80 and Outside 180
    // to 220, so the last has nothing to show. Beside has the same place as Outside but is not
    // scroll content, so it is drawn.
    solid("Inside", {0, 0, 0}, {0.3f, 0, 0, 1}, &content);
    solid("Straddling", {0, 60, 0}, {0.4f, 0, 0, 1}, &content);
    solid("Outside", {0, 200, 0}, {0.5f, 0, 0, 1}, &content);
    solid("Beside", {0, 200, 0}, {0.6f, 0, 0, 1}, root);
    frame();
    EXPECT_EQ(solidReds(), (std::vector<float>{0.3f, 0.4f, 0.6f}));
    // The viewport on the 540 x 900 view: 200 x 100 units at 1.125 pixels a unit, centred.
    const std::vector<DrawItem>& items = renderer.frameItems();
    ASSERT_EQ(items.size(), 3u);
    // The first two items are the scroll content. Both carry the whole viewport as their clip,
    // including Inside, which does not reach its edge.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(items[i].clip.has_value());
        EXPECT_NEAR(items[i].clip->x, 270 - 112.5f, 1e-3);
        EXPECT_NEAR(items[i].clip->y, 450 - 56.25f, 1e-3);
        EXPECT_NEAR(items[i].clip->width, 225, 1e-3);
        EXPECT_NEAR(items[i].clip->height, 112.5f, 1e-3);
    }
    EXPECT_FALSE(items[2].clip.has_value());
}

TEST_F(UiDrawing, LabelHeightUsesTheDrawingBackEnd) {
    SceneObject& o = world().createObject("Label", root);
    auto* label = o.addComponent<UiLabel>();
    label->fontSize = 20;
    label->size = {120, 0};
    label->text = "Первая строка\nвторая строка\nтретья";
    // Text is measured in pixels, so the font size and wrap width are scaled up first and the
    // result is divided back into UI units.
    Vec2 px = renderer.measureText(label->text, 20 * UiRoot::kPixelsPerUnit,
                                   120 * UiRoot::kPixelsPerUnit);
    EXPECT_NEAR(label->height(), px.y / UiRoot::kPixelsPerUnit, 1e-3);
    frame();
    ASSERT_EQ(renderer.frameItems().size(), 1u);
    EXPECT_NE(std::get_if<TextItem>(&renderer.frameItems()[0].content), nullptr);
}

}  // namespace
}  // namespace lk::uitest
