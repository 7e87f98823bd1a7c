// The key locker of the first room, played through touches on the shipped room: what the
// walkthrough cannot read (sounds, scales, which collider takes a touch).
#include <gtest/gtest.h>

#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class KeyLocker : public ShippedRoom {
protected:
    KeyLocker() : ShippedRoom("Level001") {}
};

TEST_F(KeyLocker, OpeningSwingsTheLockerAndMakesTheDoorTakeTouches) {
    EXPECT_FALSE(takesTouches("Exit"));
    tap(named("lockerDoor"));
    EXPECT_EQ(playedCount("unlock"), 1);
    wait(0.55);
    SceneObject& locker = named("lockerDoor");
    EXPECT_NEAR(locker.localScale().x, -0.7f, 1e-4f);
    EXPECT_NEAR(locker.localScale().y, 1.0f, 1e-4f);
    EXPECT_FALSE(colliderOn("lockerDoor"));
    EXPECT_TRUE(takesTouches("Exit"));
    // It takes touches, but it still waits for its item rather than opening at a tap.
    EXPECT_FALSE(door().IsTouchToOpen());
    tap(named("Exit"));
    EXPECT_FALSE(door().getIsOpened());
}

TEST_F(KeyLocker, OpensOnceOnly) {
    Vec2 locker = screenOf(named("lockerDoor"));
    tap(locker);
    wait(0.55);
    // The same spot again: the key behind the open locker takes it now.
    tap(locker);
    wait(0.55);
    EXPECT_EQ(playedCount("unlock"), 1);
    EXPECT_NEAR(named("lockerDoor").localScale().x, -0.7f, 1e-4f);
}

}  // namespace
}  // namespace lk::leveltest
