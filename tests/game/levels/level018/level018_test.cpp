// The colours of the eighteenth room's cards, which no play script can read: a picked card's
// frame turns green and grows, a finished group turns green itself, and a wrong pick gives
// every picked card, finished groups included, its own colour and a white frame of its size.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

constexpr Color32 kGreen{1, 255, 1, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class ClassroomRoom : public ShippedRoom {
protected:
    ClassroomRoom() : ShippedRoom("Level018") {}

    Color32 colourOf(std::string_view path) {
        return Color32::from(must(named(path).getComponent<SpriteRenderer>()).color);
    }
    void pick(std::string_view card) { tap(named(card)); }
};

TEST_F(ClassroomRoom, APickedFrameIsGreenAndLargerAFinishedGroupIsGreen) {
    pick("b1");
    EXPECT_EQ(colourOf("b1/frame"), kGreen);
    EXPECT_EQ(named("b1/frame").localScale(), Vec3(1.1f, 1.1f, 1));
    EXPECT_EQ(colourOf("b1"), kWhite) << "the card itself keeps its colour until the group is done";

    pick("b5");
    pick("b9");
    for (const char* card : {"b1", "b5", "b9"}) {
        EXPECT_EQ(colourOf(card), kGreen) << card;
        EXPECT_FALSE(must(named(card).child(0)).activeSelf()) << card;
    }
    EXPECT_EQ(colourOf("b2"), kWhite);
}

TEST_F(ClassroomRoom, AWrongPickUndoesEveryPickFinishedGroupsIncluded) {
    for (const char* card : {"b1", "b5", "b9", "b3", "b4"}) pick(card);
    pick("b1");
    EXPECT_EQ(playedCount("error"), 1);
    for (const char* card : {"b1", "b5", "b9", "b3", "b4"}) {
        SceneObject& frame = must(named(card).child(0));
        EXPECT_EQ(colourOf(card), kWhite) << card;
        EXPECT_TRUE(frame.activeSelf()) << card;
        EXPECT_EQ(Color32::from(must(frame.getComponent<SpriteRenderer>()).color), kWhite) << card;
        EXPECT_EQ(frame.localScale(), Vec3(1, 1, 1)) << card;
    }
    // The card that was picked wrongly is not picked: the fruit still needs all three.
    for (const char* card : {"b3", "b4"}) pick(card);
    EXPECT_EQ(colourOf("b3"), kWhite);
    pick("b8");
    EXPECT_EQ(colourOf("b3"), kGreen);
}

}  // namespace
}  // namespace lk::leveltest
