// What the nineteenth room's crane does at a contact, which no play script can read: a caught
// crate turns kinematic and hangs under the hook, a hanging crate lowered onto another is let
// go under physics and drawn in front of it, and the floor stops the hook and its ropes alike.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body_2d.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class CraneRoom : public ShippedRoom {
protected:
    CraneRoom() : ShippedRoom("Level019") {
        tap(named("remote_in_room"));
        wait(0.3);
    }

    void press(const char* button) { tap(named(button)); }
    bool kinematic(const char* crate) {
        return must(named(crate).getComponent<RigidBody2D>()).isKinematic;
    }
    float ropeScaleY(const char* rope) { return named(rope).localScale().y; }
};

TEST_F(CraneRoom, ACaughtCrateHangsUnderTheHookAndIsLetGoOntoTheCrateBelow) {
    press("btnDown");
    wait(2.4);
    SceneObject& hook = named("hook");
    ASSERT_EQ(named("box1").parent(), &hook);
    EXPECT_TRUE(kinematic("box1"));
    const Vec3 hanging = named("box1").localPosition();
    EXPECT_NEAR(hanging.x, 0, 1e-5f);
    EXPECT_NEAR(hanging.y, -0.9f, 1e-5f);
    EXPECT_NEAR(hanging.z, 0.1f, 1e-5f);
    EXPECT_TRUE(named("pointInHook").activeSelf());

    // Lifted clear and lowered again, it lands on the lower crate: the hook stops there.
    wait(2.2);
    press("btnUp");
    wait(2.3);
    press("btnDown");
    wait(2.1);
    clearPlayed();
    wait(0.3);
    EXPECT_EQ(playedCount("click"), 1) << "the landing stops the crane with one click";
    EXPECT_EQ(named("box1").parent(), &named("crane"));
    EXPECT_FALSE(kinematic("box1"));
    EXPECT_FALSE(named("pointInHook").activeSelf());
    const float hookY = hook.localPosition().y;
    wait(0.6);
    EXPECT_FLOAT_EQ(hook.localPosition().y, hookY);
    // Higher above the floor, so nearer the viewer than the crate it stands on.
    EXPECT_LT(named("box1").localPosition().z, named("box2").localPosition().z);
    EXPECT_GT(named("box1").worldPosition().y, named("box2").worldPosition().y);
}

TEST_F(CraneRoom, TheFloorStopsTheEmptyHookAndItsRopesAtOnce) {
    // A little way along the rail, clear of the crates.
    press("btnLeft");
    wait(1.0);
    press("btnStop");
    press("btnDown");
    wait(4.6);
    const float hookY = named("hook").localPosition().y;
    const float left = ropeScaleY("ropeLeft");
    const float right = ropeScaleY("ropeRight");
    EXPECT_GT(hookY, -5.5f) << "stopped on the floor before the bottom of its travel";
    EXPECT_LT(left, 1.4f);
    wait(0.5);
    EXPECT_FLOAT_EQ(named("hook").localPosition().y, hookY);
    EXPECT_FLOAT_EQ(ropeScaleY("ropeLeft"), left);
    EXPECT_FLOAT_EQ(ropeScaleY("ropeRight"), right);
}

}  // namespace
}  // namespace lk::leveltest
