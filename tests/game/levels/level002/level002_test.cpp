// The second room's animation clips on the shipped room, set off by dropping the tools: which
// sound each clip event plays and when the door opens, to the frame.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class ElectricBoxRoom : public ShippedRoom {
protected:
    // Both tools in the bar: the screwdriver in the first slot, the side cutters in the second.
    ElectricBoxRoom() : ShippedRoom("Level002") {
        tap(named("screwdriver"));
        wait(0.8);
        tap(named("drawer"));
        wait(0.8);
    }

    // Starts the screwdriver clip; the sounds are counted from the drop on.
    void unscrewTheBox() {
        dropOn("Slot1", "electricBoxDoor");
        clearPlayed();
    }
    void cutTheWire() { dropOn("Slot2", "wire"); }

    Animator& room() { return must(named("Level002").getComponent<Animator>()); }
};

TEST_F(ElectricBoxRoom, TheScrewdriverClipClicksFourTimesThenOpensTheBoxDoor) {
    unscrewTheBox();
    wait(1.7);
    EXPECT_EQ(playedCount("click"), 4);
    EXPECT_EQ(playedCount("door_open"), 0);
    wait(0.4);
    EXPECT_EQ(playedCount("door_open"), 1);
    EXPECT_TRUE(room().isInState("boxOpen"));
}

TEST_F(ElectricBoxRoom, CuttersUsedDuringTheScrewdriverClipWaitForItsEnd) {
    unscrewTheBox();
    wait(0.5);
    cutTheWire();
    wait(1.8);
    EXPECT_FALSE(door().getIsOpened());
    wait(1.5);
    EXPECT_TRUE(door().getIsOpened());
}

TEST_F(ElectricBoxRoom, TheCuttersClipKillsTheLaserAndOpensTheDoorAtItsEnd) {
    unscrewTheBox();
    wait(2.1);
    cutTheWire();
    clearPlayed();
    wait(0.9);
    EXPECT_EQ(playedCount("switch"), 1);
    EXPECT_EQ(playedCount("beep"), 1);
    wait(0.5);
    EXPECT_FALSE(door().getIsOpened());
    wait(0.2);
    EXPECT_TRUE(door().getIsOpened());
}

}  // namespace
}  // namespace lk::leveltest
