// What the twenty-second room does that no play script can read: it follows one finger only,
// with every toy home each toy shrinks to nine tenths, and a toy's collider scaled out of
// bounds while the room runs is reported by the toy's place in the scene and its file.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class NurseryRoom : public ShippedRoom {
protected:
    NurseryRoom() : ShippedRoom("Level022") {}

    // One toy onto another, let go there, and the half second the shelf settles in.
    void swap(std::string_view toy, std::string_view onto) {
        press(screenOf(named(toy)));
        moveTo(screenOf(named(onto)));
        frame(2);
        release();
        wait(0.55);
    }
};

TEST_F(NurseryRoom, FollowsOneFingerOnly) {
    Input* input = InputSystem::current();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->multiTouchEnabled());
}

TEST_F(NurseryRoom, EveryToyShrinksToNineTenthsOnceAllAreHome) {
    swap("point3", "point4");
    swap("point4", "point2");
    EXPECT_EQ(named("point1").localScale(), Vec3(1, 1, 1)) << "not all home yet";
    swap("point2", "point1");
    wait(0.2);
    for (const char* toy : {"point1", "point2", "point3", "point4"}) {
        EXPECT_EQ(named(toy).localScale(), Vec3(0.9f, 0.9f, 1)) << toy;
    }
    EXPECT_EQ(playedCount("fanfare"), 1);
}

TEST_F(NurseryRoom, AColliderScaledPastTheWorldsBoundsNamesItsObjectAndFile) {
    SceneObject& toy = named("point1");
    const std::string file = toy.sourceFile();
    ASSERT_TRUE(file.ends_with("scenes/Level022.json")) << file;
    clearLog();
    toy.setLocalScale({1e6f, 1e6f, 1});
    frame();
    EXPECT_TRUE(hasError("physics: the collider of \"Room/Toys/point1\" (" + file +
                         ") left out: scaled, its shape reaches past 10000 world units"))
        << loggedLines();
}

}  // namespace
}  // namespace lk::leveltest
