// The second room's script driven by the room's own animation clips: which trigger each step
// sets, which sound each clip event plays, and the door opening at the end of the cutters clip.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/levels/level002/level002_controller.h"
#include "tests/game/levels/level_fixture.h"

namespace lk::leveltest {
namespace {

class ElectricBoxRoom : public LevelTest {
protected:
    ElectricBoxRoom() {
        world().beginActivationBatch();
        makeCamera();
        door = &makeDoor(Vec3(1.3f, -1.6f, 0));
        SceneObject& c = object("Level002");
        animator = c.addComponent<Animator>();
        animator->controller = "level002_room";
        sound(c, "click");
        game = c.addComponent<Level002Controller>();
        game->laserAudio = &sound(c, "beep");
        SceneObject& box = object("electricBox", {}, &c);
        sound(box, "switch");
        SceneObject& boxDoor = object("electricBoxDoor", {}, &box);
        sound(boxDoor, "door_open");
        game->electricBox = &box;
        game->electricBoxDoor = &boxDoor;
        world().endActivationBatch();
        frame(2);
        clearPlayed();
    }

    Exit* door = nullptr;
    Animator* animator = nullptr;
    Level002Controller* game = nullptr;
};

TEST_F(ElectricBoxRoom, TheScrewdriverClipClicksFourTimesThenOpensTheBoxDoor) {
    game->openElectricBox();
    wait(1.7);
    EXPECT_EQ(playedCount("click"), 4);
    EXPECT_EQ(playedCount("door_open"), 0);
    wait(0.4);
    EXPECT_EQ(playedCount("door_open"), 1);
    EXPECT_TRUE(animator->isInState("boxOpen"));
}

TEST_F(ElectricBoxRoom, CuttersUsedDuringTheScrewdriverClipWaitForItsEnd) {
    game->openElectricBox();
    wait(0.5);
    game->playBokorezyAnim();
    wait(1.8);
    EXPECT_FALSE(door->getIsOpened());
    wait(1.5);
    EXPECT_TRUE(door->getIsOpened());
}

TEST_F(ElectricBoxRoom, TheCuttersClipKillsTheLaserAndOpensTheDoorAtItsEnd) {
    game->openElectricBox();
    wait(2.1);
    clearPlayed();
    game->playBokorezyAnim();
    wait(0.9);
    EXPECT_EQ(playedCount("switch"), 1);
    EXPECT_EQ(playedCount("beep"), 1);
    wait(0.5);
    EXPECT_FALSE(door->getIsOpened());
    wait(0.2);
    EXPECT_TRUE(door->getIsOpened());
}

TEST_F(ElectricBoxRoom, FinishOpensTheDoorAtOnce) {
    game->Finish();
    EXPECT_TRUE(door->getIsOpened());
}

}  // namespace
}  // namespace lk::leveltest
