// How far the eleventh room's gear train turns in one pull of the lever: only as far along the
// chain as its gears are in place, the small gears twice as fast as the large ones, each gear
// the other way round from its neighbour. A play script cannot read angles, so this test does.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

// One frame's turn of a small gear at 60 frames a second (and a hair for rounding): the gears
// turn whole frames, and the frame of the pull itself may count as one of them.
constexpr float kOneFrameDegrees = 180.0f / 60.0f + 0.01f;

class GearRoom : public ShippedRoom {
protected:
    GearRoom() : ShippedRoom("Level011") {}

    static float zDegrees(const SceneObject& o) { return o.worldRotation().eulerAngles().z; }

    // The turn of each gear during one pull, counter-clockwise positive, in (-180, 180].
    std::array<float, 5> turnsOfOnePull() {
        std::array<float, 5> before{};
        for (int i = 0; i < 5; ++i) before[i] = zDegrees(gear(i));
        tap(named("Lever"));
        wait(1.6);
        std::array<float, 5> turned{};
        for (int i = 0; i < 5; ++i) turned[i] = wrapped(zDegrees(gear(i)) - before[i]);
        return turned;
    }

    SceneObject& gear(int i) { return named("star_" + std::to_string(i)); }

    static float wrapped(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d <= -180) d += 360;
        if (d > 180) d -= 360;
        return d;
    }
};

TEST_F(GearRoom, APullTurnsTheChainOnlyAsFarAsItsGearsAreInPlace) {
    gear(1).setActive(true);
    const std::array<float, 5> turned = turnsOfOnePull();
    // 1.5 s at 180 and 90 degrees a second: +270 (read as -90) and -135.
    EXPECT_NEAR(turned[0], -90, kOneFrameDegrees);
    EXPECT_NEAR(turned[1], -135, kOneFrameDegrees);
    EXPECT_FLOAT_EQ(turned[3], 0);
    EXPECT_FLOAT_EQ(turned[4], 0);
    EXPECT_NEAR(named("deskLock").localPosition().y, -1.8f, 1e-4f)
        << "a broken train winds nothing";
}

TEST_F(GearRoom, AWholeTrainTurnsEveryGearTheOtherWayFromItsNeighbour) {
    for (int i = 1; i <= 3; ++i) gear(i).setActive(true);
    const std::array<float, 5> turned = turnsOfOnePull();
    const float expected[5] = {-90, -135, -90, -135, -90};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(turned[i], expected[i], kOneFrameDegrees) << "star_" << i;
    }
    EXPECT_NEAR(named("deskLock").localPosition().y, -1.2f, 1e-4f);
}

}  // namespace
}  // namespace lk::leveltest
