// Navigation in a level: panning the room content between three screens, and zooming into a
// region and back.
#include <gtest/gtest.h>

#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

class NavigationTest : public GameTest {
protected:
    NavigationTest() {
        content = &world().createObject("Room");
        content->setTag("DraggableContent");
        SceneObject& door = world().createObject("Exit", content);
        exit = door.addComponent<Exit>();
        SceneObject& bar = world().createObject("Navigation");
        left = &world().createObject("Left", &bar);
        right = &world().createObject("Right", &bar);
        zoomExit = &world().createObject("ZoomExit", &bar);
        zoomExit->setActive(false);
        zoomButton = &world().createObject("ZoomButton", content);
        nav = bar.addComponent<NavigateButtons>();
        nav->leftButton = left;
        nav->rightButton = right;
        nav->scaleExitButton = zoomExit;
        frame();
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
    nav->LeftButtonClick();
    nav->LeftButtonClick();  // within the 0.3 s lock: ignored
    wait(0.4);
    EXPECT_NEAR(x(), 2.4f, 1e-4f);
    EXPECT_FALSE(shown(left));
    EXPECT_TRUE(shown(right));

    nav->LeftButtonClick();  // already on the left screen
    wait(0.4);
    EXPECT_NEAR(x(), 2.4f, 1e-4f);

    nav->RightButtonClick();
    wait(0.4);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
    EXPECT_TRUE(shown(left));
    EXPECT_TRUE(shown(right));

    nav->RightButtonClick();
    wait(0.4);
    EXPECT_NEAR(x(), -2.4f, 1e-4f);
    EXPECT_TRUE(shown(left));
    EXPECT_FALSE(shown(right));
}

TEST_F(NavigationTest, ZoomsIntoARegionAndBackToTheCentre) {
    content->setLocalPosition(Vec3(0, 0, 0.5f));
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

    nav->HideScaleButton();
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
    exit->open();
    nav->HideScaleButton();
    wait(0.4);
    EXPECT_FALSE(shown(zoomButton));
}

TEST_F(NavigationTest, HideAllButtonLeavesTheContentWhereItIs) {
    nav->LeftButtonClick();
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
