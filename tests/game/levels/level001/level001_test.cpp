// The key locker of the first room, played through touches. A scene that leaves the locker
// unset does not load (tests/app/rooms).
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "game/levels/level001/level001_controller.h"
#include "tests/game/levels/level_fixture.h"

namespace lk::leveltest {
namespace {

class KeyLocker : public LevelTest {
protected:
    KeyLocker() {
        world().beginActivationBatch();
        makeCamera();
        door = &makeDoor(Vec3(1.3f, -1.6f, 0));
        SceneObject& controllerObject = object("Level001");
        controller = controllerObject.addComponent<Level001Controller>();
        locker = &object("lockerDoor", Vec3(-2.0f, 0.7f, 0));
        BoxCollider2D* box = locker->addComponent<BoxCollider2D>();
        box->setSize(Vec2(1.2f, 1.4f));
        box->offset = Vec2(0.6f, 0);
        sound(*locker, "unlock");
        onTap(*locker, *controller, "openDoorKeyLocker");
        controller->doorKeyLocker = locker;
        world().endActivationBatch();
        frame();
        clearPlayed();
    }

    SceneObject* hitAtDoor() {
        return world().service<PhysicsSystem>()->hitTest(door->object().worldPosition().xy());
    }

    Exit* door = nullptr;
    Level001Controller* controller = nullptr;
    SceneObject* locker = nullptr;
};

TEST_F(KeyLocker, TheDoorIgnoresTapsUntilTheLockerIsOpen) {
    EXPECT_NE(hitAtDoor(), &door->object());
    tap(Vec2(screenOf(Vec3(1.3f, -1.6f, 0))));
    EXPECT_FALSE(door->getIsOpened());
}

TEST_F(KeyLocker, OpeningSwingsTheLockerAndMakesTheDoorTouchable) {
    tap(screenOf(Vec3(-1.4f, 0.7f, 0)));
    EXPECT_EQ(playedCount("unlock"), 1);
    wait(0.55);
    EXPECT_NEAR(locker->localScale().x, -0.7f, 1e-4f);
    EXPECT_NEAR(locker->localScale().y, 1.0f, 1e-4f);
    EXPECT_FALSE(locker->getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(door->object().getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(hitAtDoor(), &door->object());
    // Touchable, but it still waits for its item rather than opening at a tap.
    EXPECT_FALSE(door->IsTouchToOpen());
}

TEST_F(KeyLocker, OpensOnceOnly) {
    tap(screenOf(Vec3(-1.4f, 0.7f, 0)));
    wait(0.55);
    tap(screenOf(Vec3(-1.4f, 0.7f, 0)));
    wait(0.55);
    EXPECT_EQ(playedCount("unlock"), 1);
    EXPECT_NEAR(locker->localScale().x, -0.7f, 1e-4f);
}

}  // namespace
}  // namespace lk::leveltest
