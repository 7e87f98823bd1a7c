// The bottle of the twelfth room breaks once. In play its tap is one-shot, so a second drop
// can only come from a second call: a bottle that has fallen must not free the key again.
#include <gtest/gtest.h>

#include "game/levels/level012/level012_controller.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class ShedRoom : public ShippedRoom {
protected:
    ShedRoom() : ShippedRoom("Level012") {}

    Level012Controller& script() {
        return must(named("Level012").getComponent<Level012Controller>());
    }
};

TEST_F(ShedRoom, AFallenBottleDroppedAgainOnlyFalls) {
    script().ShowHole();
    SceneObject& bottle = named("botle_1");
    SceneObject& key = named("key");
    script().BreakeBotle();
    wait(0.5);
    EXPECT_EQ(playedCount("shake"), 1);
    clearPlayed();
    EXPECT_EQ(key.parent(), &named("Level012"));
    EXPECT_TRUE(colliderOn("key"));
    EXPECT_NEAR(bottle.localPosition().y, -1.45f, 1e-4f);

    // Fallen, it only falls again.
    script().BreakeBotle();
    wait(0.5);
    EXPECT_EQ(playedCount("shake"), 0);
    EXPECT_NEAR(bottle.localPosition().y, -1.45f, 1e-4f);
}

}  // namespace
}  // namespace lk::leveltest
