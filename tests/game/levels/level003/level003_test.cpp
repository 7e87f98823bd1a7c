// The charging puzzle of the third room, through taps, with the room's own charger animation.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider_2d.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/level003/level003_controller.h"
#include "tests/game/levels/level_fixture.h"

namespace lk::leveltest {
namespace {

class ChargingRoom : public LevelTest {
protected:
    ChargingRoom() {
        world().beginActivationBatch();
        makeCamera();
        content = &object("Room");
        content->setTag("DraggableContent");
        door = &makeDoor(Vec3(-3.6f, -1.6f, 1));
        door->object().setParent(content);
        SceneObject& nav = object("Navigation", Vec3(0, 0, -1));
        nav.addComponent<NavigateButtons>();
        SceneObject& c = object("Level003", {}, content);
        game = c.addComponent<Level003Controller>();
        game->charejCompleteAudio = &sound(c, "chime");
        game->carStopedAudio = &sound(c, "slide");
        SceneObject& charger = touchable("zarydkaMain", Vec3(-1.5f, 1, 0), Vec2(1, 1), content);
        sound(charger, "switch");
        charger.addComponent<Animator>()->controller = "level003_charger";
        Level003CharejAnimAudio* anim = charger.addComponent<Level003CharejAnimAudio>();
        anim->beepAudio = &sound(charger, "beep");
        onTap(charger, *game, "touchZarydka");
        SceneObject& plug =
            touchable("zarydkaShteker", Vec3(-1.5f, -0.3f, 0), Vec2(0.8f, 0.8f), content);
        plug.getComponent<BoxCollider2D>()->setEnabled(false);
        sound(plug, "click");
        onTap(plug, *game, "deleteCharejShteker", true);
        SceneObject& box = object("BreakerBox", Vec3(1.4f, 0.9f, 0), content);
        lever = &touchable("rubilnik", Vec3(0, -0.3f, 0), Vec2(0.7f, 0.7f), &box);
        sound(*lever, "gear");
        onTap(*lever, *game, "zarydkaPlay");
        screen = &object("ekran_avtomata", Vec3(0, 0.62f, 0), &box);
        boxDoor = &touchable("elektric_box_door", Vec3(1.4f, -2.5f, 0), Vec2(1, 1), content);
        sound(*boxDoor, "tap");
        onTap(*boxDoor, *game, "openElectricBox");
        car = &touchable("car", Vec3(-3.0f, -3.0f, -0.3f), Vec2(1.5f, 1), content);
        car->getComponent<BoxCollider2D>()->setEnabled(false);
        sound(*car, "knock");
        onTap(*car, *game, "Finish", true);
        light = &object("teslaLight", {}, car);
        light->setActive(false);
        game->elektric_box_door = boxDoor;
        game->zarydkaMain = &charger;
        game->zarydkaShteker = &plug;
        game->rubilnik = lever;
        game->ekran_avtomata = screen;
        game->teslaLight = light;
        game->car = car;
        charger_ = &charger;
        plug_ = &plug;
        world().endActivationBatch();
        frame(2);
        clearPlayed();
    }

    Animator& chargerAnimator() { return *charger_->getComponent<Animator>(); }

    SceneObject* content = nullptr;
    Exit* door = nullptr;
    Level003Controller* game = nullptr;
    SceneObject* lever = nullptr;
    SceneObject* screen = nullptr;
    SceneObject* boxDoor = nullptr;
    SceneObject* car = nullptr;
    SceneObject* light = nullptr;
    SceneObject* charger_ = nullptr;
    SceneObject* plug_ = nullptr;
};

TEST_F(ChargingRoom, TheBoxDoorTogglesWithASoundEachTime) {
    tap(*boxDoor);
    wait(0.55);
    EXPECT_NEAR(boxDoor->localScale().x, -0.1f, 1e-4f);
    tap(*boxDoor);
    wait(0.55);
    EXPECT_NEAR(boxDoor->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(playedCount("tap"), 2);
}

TEST_F(ChargingRoom, TheLeverDropsBackWhenTheChargerIsNotConnected) {
    tap(*lever);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(playedCount("gear"), 1);
    EXPECT_TRUE(chargerAnimator().isInState("charging") ||
                chargerAnimator().isTriggerSet("charejAnimate"));
    wait(0.45);
    EXPECT_FALSE(screen->activeSelf());
    wait(0.1);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(playedCount("gear"), 2);
    wait(0.25);
    EXPECT_NEAR(lever->localPosition().y, -0.3f, 1e-4f);
    EXPECT_TRUE(chargerAnimator().isInState("idle"));
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(ChargingRoom, AConnectedChargeRunsToTheEndAndGatesThePlugThenTheCar) {
    tap(*charger_);
    wait(0.55);
    EXPECT_NEAR(plug_->localEulerAngles().z, 60.0f, 0.1f);
    EXPECT_FALSE(charger_->getComponent<BoxCollider2D>()->enabled());
    tap(*lever);
    wait(0.6);
    EXPECT_NEAR(lever->localPosition().y, 0.09f, 1e-4f);
    EXPECT_FALSE(screen->activeSelf());
    // The plug is not touchable before the charge has completed.
    EXPECT_FALSE(plug_->getComponent<BoxCollider2D>()->enabled());
    wait(2.2);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_EQ(playedCount("beep"), 3);
    wait(0.3);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(plug_->getComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(car->getComponent<BoxCollider2D>()->enabled());
    tap(*plug_);
    EXPECT_EQ(playedCount("chime"), 1);
    wait(0.35);
    EXPECT_NEAR(content->localPosition().x, 2.4f, 1e-3f);
    EXPECT_TRUE(car->getComponent<BoxCollider2D>()->enabled());
    Vec3 parked = car->localPosition();
    tap(*car);
    EXPECT_EQ(playedCount("knock"), 1);
    wait(0.95);
    EXPECT_EQ(playedCount("slide"), 0);
    wait(0.1);
    EXPECT_EQ(playedCount("slide"), 1);
    wait(0.6);
    EXPECT_NEAR(car->localPosition().x, parked.x - 4, 1e-3f);
    EXPECT_NEAR(car->localPosition().y, parked.y - 0.8f, 1e-3f);
    EXPECT_FALSE(door->getIsOpened());
    wait(0.35);
    EXPECT_TRUE(door->getIsOpened());
}

TEST_F(ChargingRoom, LoweringTheLeverDuringAChargeStopsIt) {
    tap(*charger_);
    tap(*lever);
    wait(1.0);
    tap(*lever);
    EXPECT_TRUE(screen->activeSelf());
    wait(3.0);
    EXPECT_NEAR(lever->localPosition().y, -0.3f, 1e-4f);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(plug_->getComponent<BoxCollider2D>()->enabled());
}

}  // namespace
}  // namespace lk::leveltest
