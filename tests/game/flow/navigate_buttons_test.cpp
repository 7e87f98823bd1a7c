// Navigation in a level: panning the room content between three screens, and zooming into a
// region and back.
#include <gtest/gtest.h>

#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

// The shipped camera, arrows and door, the door inside the room content with a zoom button.
class NavigationTest : public GameTest {
protected:
    // Builds the level once per test: assets go in before the scene text, which names prepared
    // objects from them, and objects are looked up after a frame has run. The pointers kept here
    // are plain and own nothing, so they hold as long as this scene stays loaded.
    NavigationTest() {
        for (const char* folder : {"prepared", "animations"}) {
            copyAssets(LATCHKEY_TEST_ASSET_DIR, folder);
        }
        loadScene("Level003", R"({"prepared": "GameCamera"},
            {"name": "Room", "tag": "DraggableContent",
             "children": [{"prepared": "Exit"}, {"name": "ZoomButton"}]},
            {"prepared": "Navigation"})");
        frame();
        content = &named("Room");
        left = &named("LeftButton");
        right = &named("RightButton");
        zoomExit = &named("ZoomBack");
        zoomButton = &named("ZoomButton");
        exit = named("Exit").getComponent<Exit>();
        nav = named("Navigation").getComponent<NavigateButtons>();
    }

    float x() const { return content->worldPosition().x; }
    bool shown(const SceneObject* o) const { return o->activeSelf(); }

    SceneObject* content = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* zoomExit = nullptr;
    SceneObject* zoomButton = nullptr;
    Exit* exit = nullptr;
    NavigateButtons* nav = nullptr;
};

TEST_F(NavigationTest, PansBetweenTheThreeScreensOneStepAtATime) {
    tap(*left);
    tap(*left);  // within the 0.3 s lock: ignored
    wait(0.4);
    // The room moves against the view: the left screen puts it at +2.4, the centre at 0 and the
    // right screen at -2.4. At either end the arrow that would lead further is hidden.
    EXPECT_NEAR(x(), 2.4f, 1e-4f);
    EXPECT_FALSE(shown(left));
    EXPECT_TRUE(shown(right));

    // Already on the left screen; its arrow is hidden, so only a call can ask.
    nav->LeftButtonClick();
    // Gives a step that was accepted by mistake the time to finish, so an unchanged x means the
    // call was refused.
    wait(0.4);
    EXPECT_NEAR(x(), 2.4f, 1e-4f);

    tap(*right);
    wait(0.4);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
    EXPECT_TRUE(shown(left));
    EXPECT_TRUE(shown(right));

    tap(*right);
    wait(0.4);
    EXPECT_NEAR(x(), -2.4f, 1e-4f);
    EXPECT_TRUE(shown(left));
    EXPECT_FALSE(shown(right));
}

TEST_F(NavigationTest, ZoomsIntoARegionAndBackToTheCentre) {
    content->setLocalPosition(Vec3(0, 0, 0.5f));
    // The factor 2 shows up in the x scale while the z scale stays 1, and the room lands on the
    // given point itself, -5.5 and 1.9, not on a multiple of it.
    nav->ShowScaleButton(2, Vec3(-5.5f, 1.9f, 0), zoomButton);
    wait(0.4);
    EXPECT_NEAR(content->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(content->localScale().z, 1.0f, 1e-4f);
    EXPECT_NEAR(content->worldPosition().x, -5.5f, 1e-4f);
    EXPECT_NEAR(content->worldPosition().y, 1.9f, 1e-4f);
    EXPECT_FALSE(shown(zoomButton));
    EXPECT_FALSE(shown(left));
    EXPECT_FALSE(shown(right));
    EXPECT_TRUE(shown(zoomExit));

    tap(*zoomExit);
    wait(0.4);
    EXPECT_NEAR(content->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(content->worldPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(content->worldPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(shown(zoomButton));
    EXPECT_TRUE(shown(left));
    EXPECT_TRUE(shown(right));
    EXPECT_FALSE(shown(zoomExit));
}

TEST_F(NavigationTest, AfterTheDoorOpensTheZoomButtonStaysHidden) {
    nav->ShowScaleButton(2, Vec3(1, 1, 0), zoomButton);
    wait(0.4);
    // The door opens while the view is still zoomed in. Leaving the zoom would otherwise show the
    // button again, as the test above checks.
    exit->open();
    nav->HideScaleButton();
    wait(0.4);
    EXPECT_FALSE(shown(zoomButton));
}

TEST_F(NavigationTest, HideAllButtonLeavesTheContentWhereItIs) {
    // Pans away from the centre first: at x = 0 a call that wrongly recentred the room would go
    // unnoticed.
    tap(*left);
    wait(0.4);
    nav->HideAllButton();
    wait(0.4);
    EXPECT_NEAR(x(), 2.4f, 1e-4f);
    EXPECT_FALSE(shown(left));
    EXPECT_FALSE(shown(right));
    EXPECT_FALSE(shown(zoomExit));
}

}  // namespace
}  // namespace lk::gametest
