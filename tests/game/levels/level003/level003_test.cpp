// The charging puzzle of the third room on the shipped room, through taps: the sounds, scales
// and colliders of each step and their timing to the frame. Stopping a charge with the lever
// is in tests/walkthroughs/level003_refusals.play.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class ChargingRoom : public ShippedRoom {
protected:
    ChargingRoom() : ShippedRoom("Level003") {}

    // The breaker box door covers the lever until it is opened.
    void openTheBreakerBox() {
        tap(named("elektric_box_door"));
        wait(0.55);
        clearPlayed();
    }

    Animator& charger() { return must(named("zarydkaMain").getComponent<Animator>()); }
    SceneObject& lever() { return named("rubilnik"); }
    bool screenOn() { return named("ekran_avtomata").activeSelf(); }
    bool lightOn() { return named("teslaLight").activeSelf(); }
};

TEST_F(ChargingRoom, TheBoxDoorTogglesWithASoundEachTime) {
    SceneObject& boxDoor = named("elektric_box_door");
    tap(boxDoor);
    wait(0.55);
    EXPECT_NEAR(boxDoor.localScale().x, -0.1f, 1e-4f);
    tap(boxDoor);
    wait(0.55);
    EXPECT_NEAR(boxDoor.localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(playedCount("slide"), 2);
}

TEST_F(ChargingRoom, TheLeverDropsBackWhenTheChargerIsNotConnected) {
    openTheBreakerBox();
    float down = lever().localPosition().y;
    tap(lever());
    EXPECT_FALSE(screenOn());
    EXPECT_EQ(playedCount("switch"), 1);
    EXPECT_TRUE(charger().isInState("charging") || charger().isTriggerSet("charejAnimate"));
    wait(0.45);
    EXPECT_FALSE(screenOn());
    wait(0.1);
    EXPECT_TRUE(screenOn());
    EXPECT_EQ(playedCount("switch"), 2);
    wait(0.25);
    EXPECT_NEAR(lever().localPosition().y, down, 1e-4f);
    EXPECT_TRUE(charger().isInState("idle"));
    EXPECT_FALSE(lightOn());
}

TEST_F(ChargingRoom, AConnectedChargeRunsToTheEndAndGatesThePlugThenTheCar) {
    openTheBreakerBox();
    SceneObject& plug = named("zarydkaShteker");
    tap(named("zarydkaMain"));
    wait(0.55);
    EXPECT_NEAR(plug.localEulerAngles().z, 60.0f, 0.1f);
    EXPECT_FALSE(colliderOn("zarydkaMain"));
    clearPlayed();
    tap(lever());
    wait(0.6);
    EXPECT_NEAR(lever().localPosition().y, 0.09f, 1e-4f);
    EXPECT_FALSE(screenOn());
    // The plug takes no touch before the charge has completed.
    EXPECT_FALSE(colliderOn("zarydkaShteker"));
    wait(2.2);
    EXPECT_FALSE(lightOn());
    EXPECT_EQ(playedCount("beep"), 3);
    wait(0.3);
    EXPECT_TRUE(lightOn());
    EXPECT_TRUE(colliderOn("zarydkaShteker"));
    EXPECT_FALSE(colliderOn("car"));
    tap(plug);
    EXPECT_EQ(playedCount("chime"), 1);
    wait(0.35);
    EXPECT_NEAR(named("Room").localPosition().x, 2.4f, 1e-3f);
    EXPECT_TRUE(colliderOn("car"));

    SceneObject& car = named("car");
    Vec3 parked = car.localPosition();
    clearPlayed();
    tap(car);
    EXPECT_EQ(playedCount("beep"), 1);
    wait(0.95);
    EXPECT_EQ(playedCount("slide"), 0);
    wait(0.1);
    EXPECT_EQ(playedCount("slide"), 1);
    wait(0.6);
    EXPECT_NEAR(car.localPosition().x, parked.x - 4, 1e-3f);
    EXPECT_NEAR(car.localPosition().y, parked.y - 0.8f, 1e-3f);
    EXPECT_FALSE(door().getIsOpened());
    wait(0.35);
    EXPECT_TRUE(door().getIsOpened());
}

}  // namespace
}  // namespace lk::leveltest
