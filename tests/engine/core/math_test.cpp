// Rotations and colour conversion as the game uses them.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace lk {
namespace {

// Checks rotations, an affine inverse and byte colours by their effect on points and channels,
// within small tolerances where floats are compared.
TEST(Rotation, EulerRoundTripsThroughQuaternion) {
    for (Vec3 e : {Vec3{0, 0, 90}, Vec3{30, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 0, 270}}) {
        Vec3 back = Quat::euler(e).eulerAngles();
        Quat again = Quat::euler(back);
        Vec3 p{1, 2, 3};
        // The turned points are compared instead of the angles, because different Euler triples
        // can describe the same rotation.
        EXPECT_TRUE(Quat::euler(e).rotate(p).approx(again.rotate(p)) ||
                    (Quat::euler(e).rotate(p) - again.rotate(p)).magnitude() < 1e-4f);
    }
}

TEST(Rotation, ShortestTurnCarriesOneDirectionOntoAnother) {
    Quat q = Quat::fromToRotation({1, 0, 0}, {0, 1, 0});
    Vec3 r = q.rotate({1, 0, 0});
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
    EXPECT_NEAR(q.eulerAngles().z, 90, 1e-3);
}

TEST(Rotation, TransformAndInverseCancel) {
    // The negative y scale mirrors, so the inverse has to undo a reflection as well as a turn and
    // a shift.
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::eulerZ(40), {2, -1, 1});
    Vec3 p{0.5f, -4, 2};
    Vec3 back = m.inverseAffine().transformPoint(m.transformPoint(p));
    EXPECT_LT((back - p).magnitude(), 1e-4f);
}

TEST(Colour, ByteConversionClampsAndRounds) {
    Color32 c = Color32::from({-0.5f, 0.5f, 1.5f, 0.999f});
    EXPECT_EQ(c.r, 0);
    // 0.5 * 255 = 127.5 rounds up to 128, where plain truncation would give 127; likewise 0.999
    // gives 254.745 and so 255.
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 255);
}

}  // namespace
}  // namespace lk
