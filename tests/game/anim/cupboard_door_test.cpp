// The cupboard doors, which refuse calls while moving, and the prepared slide of Room5GlidexOn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/tweener.h"
#include "game/anim/cupboard_door.h"
#include "game/anim/room5_glidex_on.h"
#include "tests/game/anim/anim_fixture.h"

namespace lk::animtest {
namespace {

// One kind of door. `add` puts the component on an object and hands it back as a plain Component,
// so a single test drives both doors by operation name. openMove is an offset from where the door
// stands, while the two scales are the absolute values expected at the ends.
struct DoorCase {
    const char* name;
    std::function<Component&(SceneObject&)> add;
    Vec3 openMove;
    Vec3 openScale;
    Vec3 closedScale;
    friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
};

class CupboardDoor : public AnimTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(CupboardDoor, OpensThenClosesAndRefusesCallsWhileMoving) {
    const DoorCase& c = GetParam();
    // Away from the origin, so that a door moving to a fixed place instead of by an offset would
    // fail. Room2, for example, must open to (1.55, 1.85, 0.5).
    constexpr Vec3 kStart{1, 2, 0.5f};
    SceneObject& o = world.createObject("cupboard_door");
    o.setLocalPosition(kStart);
    o.addComponent<AudioSource>()->clip = "door_open";
    Component& door = c.add(o);

    call(door, "openCupboardDoor");
    EXPECT_EQ(plays(), 1);
    wait(0.5);
    // Half-way through the movement. Had this call been taken, the door would not stand fully open
    // half a second later and the sound count would be 2.
    call(door, "openCupboardDoor");
    wait(0.5);
    expectNear(o.localPosition(), kStart + c.openMove);
    expectNear(o.localScale(), c.openScale);
    // Still locked for 0.1 s after the movement.
    call(door, "openCupboardDoor");
    EXPECT_EQ(plays(), 1);

    // Now 1.15 s after the first call, past the one second of movement and the 0.1 s of lock, so
    // the same operation is taken and closes the door.
    wait(0.15);
    call(door, "openCupboardDoor");
    EXPECT_EQ(plays(), 2);
    // Long enough for the closing and its lock together, so the next call is accepted at once.
    wait(1.15);
    expectNear(o.localPosition(), kStart);
    expectNear(o.localScale(), c.closedScale);

    call(door, "openCupboardDoor");
    EXPECT_EQ(plays(), 3);
    wait(1.05);
    expectNear(o.localPosition(), kStart + c.openMove);
    EXPECT_EQ(log::errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, CupboardDoor,
    ::testing::Values(
        DoorCase{"Room2",
                 [](SceneObject& o) -> Component& { return *o.addComponent<Room2CupboardDoor>(); },
                 {0.55f, -0.15f, 0},
                 {1, 1.3f, 1},
                 {1, 1, 1}},
        // Closed, this door stands at 1.01 of its size even when it started at 1.
        DoorCase{"Room5",
                 [](SceneObject& o) -> Component& { return *o.addComponent<Room5CupboardDoor>(); },
                 {0.7f, 0, 0},
                 {0.7f, 0.76f, 1},
                 {1.01f, 1.01f, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimTest, GlidexOnPlaysItsPreparedSlideAndItsSound) {
    SceneObject& glidex = world.createObject("glidex");
    // Prepared with a start and an end but not meant to run yet; the component on the same object
    // has to start it.
    TweenPosition* slide = TweenPosition::add(glidex, {0, 0, 0}, {0, 2, 0}, 0.5f);
    glidex.addComponent<AudioSource>()->clip = "slide";
    auto* on = glidex.addComponent<Room5GlidexOn>();
    SceneObject& silent = world.createObject("silent_glidex");
    TweenPosition::add(silent, {0, 0, 0}, {1, 0, 0}, 0.5f);
    auto* silentOn = silent.addComponent<Room5GlidexOn>();
    // Longer than the 0.5 s slide. Had it run by itself, the object would already be at y 2.
    wait(0.6);
    expectNear(glidex.localPosition(), {0, 0, 0});

    call(*on, "PlayTwinPosition");
    // This object has no AudioSource. It must slide all the same, add nothing to the sound count
    // and log no error.
    call(*silentOn, "PlayTwinPosition");
    EXPECT_TRUE(slide->enabled());
    EXPECT_EQ(plays(), 1);
    wait(0.6);
    expectNear(glidex.localPosition(), {0, 2, 0});
    expectNear(silent.localPosition(), {1, 0, 0});
    EXPECT_EQ(log::errorCount(), 0u);
}

}  // namespace
}  // namespace lk::animtest
