// Gesture listeners under real touches, accelerometer readings and keys: drag boxes and
// locks, rotation about the screen centre, swipe angles, wipe steps, shakes, tilt pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/core/accelerometer_listener.h"
#include "game/core/drag_listener.h"
#include "game/core/rotate_listener.h"
#include "game/core/shake_listener.h"
#include "game/core/swipe_listener.h"
#include "game/core/wipe_listener.h"
#include "tests/game/core/core_fixture.h"

namespace lk::testing {
namespace {

// Drives listeners with simulated fingers, sensor readings and keys, and checks what they do to
// their object or how often they fire. Most tests build the object inside an activation batch, set
// the listener's fields, end the batch so that it wakes fully configured, and then feed input
// frame by frame. Results are read from the transform, the sprite or the body, or from a counter
// wired to the listener's event list. Tables of cases cover the bounds, angles and thresholds
// where the outcome changes.
struct DragCase {
    const char* name;
    Vec2 from, to;
    bool lockX, lockY;
    // Where the object is put after creation, before the press (the box stays where it was).
    Vec2 before;
    Vec2 pressAt, moveTo;
    Vec2 expected;
};

class DragBoxes : public CoreTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragBoxes, KeepTheObjectInsideItsBoxAndLocks) {
    const DragCase& c = GetParam();
    // This batch encloses the one inside box(), so the listener gets its corners and locks before
    // it wakes and anchors its box.
    world.beginActivationBatch();
    SceneObject& o = box("Piece", {0, 0, 0.5f});
    auto* drag = o.addComponent<DragListener>();
    drag->dragAreaFrom = c.from;
    drag->dragAreaTo = c.to;
    drag->lockX = c.lockX;
    drag->lockY = c.lockY;
    world.endActivationBatch();
    // Moving the object after it has woken separates the creation position, which anchors the box,
    // from the press position, which the locks hold. The z of 0.5 has to survive the drag.
    o.setWorldPosition({c.before, 0.5f});

    press(c.pressAt);
    moveTo(c.moveTo);
    release();
    EXPECT_TRUE(o.worldPosition().approx({c.expected, 0.5f}))
        << o.worldPosition().x << ", " << o.worldPosition().y << ", " << o.worldPosition().z;
}

// Two zero corners mean no box, but a box that is flat on one axis still binds there: (3, 2)
// becomes (1, 0). A grab at 0.25 off the centre stays off by that much, so a finger at (1, 2) puts
// the object at (0.75, 1.75). With the box anchored at creation, an object moved to 0.5 stops at x
// = 1, where a box anchored at the press would let it reach 1.5. LockX in the last case holds the
// pressed x of 0.5 while y is still limited to 1.
INSTANTIATE_TEST_SUITE_P(
    DragListener, DragBoxes,
    ::testing::Values(
        DragCase{"FlatBoxUpperBound", {-1, 0}, {1, 0}, false, false, {}, {}, {3, 2}, {1, 0}},
        DragCase{"FlatBoxLowerBound", {-1, 0}, {1, 0}, false, false, {}, {}, {-3, -2}, {-1, 0}},
        DragCase{"NoBoxWithBothCornersZero", {}, {}, false, false, {}, {}, {3, 2}, {3, 2}},
        DragCase{
            "GrabOffsetIsKept", {}, {}, false, false, {}, {0.25f, 0.25f}, {1, 2}, {0.75f, 1.75f}},
        DragCase{"LockXInsideABox", {-1, -1}, {1, 1}, true, false, {}, {}, {3, 0.5f}, {0, 0.5f}},
        DragCase{"LockYWithoutABox", {}, {}, false, true, {}, {}, {2, 3}, {2, 0}},
        DragCase{"BoxAnchoredAtCreation",
                 {-1, -1},
                 {1, 1},
                 false,
                 false,
                 {0.5f, 0},
                 {0.5f, 0},
                 {3, 0},
                 {1, 0}},
        DragCase{"LockKeepsThePressPositionNotTheCreation",
                 {-1, -1},
                 {1, 1},
                 true,
                 false,
                 {0.5f, 0},
                 {0.5f, 0},
                 {3, 3},
                 {0.5f, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

using DragListenerTest = CoreTest;

// Switching the collider off in mid-drag only pauses the drag: moves are ignored meanwhile, and
// the same press carries on once it is back. The two moves that count play the sound once, not
// once per move.
TEST_F(DragListenerTest, DisabledColliderOrSwitchIgnoresDragsAndTheSoundPlaysOnce) {
    world.beginActivationBatch();
    SceneObject& o = box("Piece", {0, 0, 0});
    auto* audio = o.addComponent<AudioSource>();
    audio->clip = "click";
    auto* drag = o.addComponent<DragListener>();
    drag->movingAudio = audio;
    world.endActivationBatch();

    press({0, 0});
    o.getComponent<Collider2D>()->setEnabled(false);
    moveTo({1, 0});
    EXPECT_TRUE(o.worldPosition().approx({0, 0, 0}));
    o.getComponent<Collider2D>()->setEnabled(true);
    moveTo({1, 1});
    moveTo({1.5f, 1});
    EXPECT_TRUE(o.worldPosition().approx({1.5f, 1, 0}));
    EXPECT_EQ(plays(), 1);
    release();

    // With the switch off, even a press right on the object, with its collider enabled, must not
    // start a drag.
    drag->isTouch = false;
    press({1.5f, 1});
    moveTo({0, 0});
    release();
    EXPECT_TRUE(o.worldPosition().approx({1.5f, 1, 0}));
}

using RotateListenerTest = CoreTest;

// The angle is taken about the dial's own position, (1, 1). The press at (2, 1) lies at 0 degrees
// and (1, 2) at 90, so the starting 10 becomes 100. The finger at (0, 1) is at 180, which gives
// 190.
TEST_F(RotateListenerTest, TurnsWithTheFingerAboutTheScreenCentre) {
    world.beginActivationBatch();
    SceneObject& o = box("Dial", {1, 1, 0}, {3, 3});
    o.setLocalEulerAngles({0, 0, 10});
    o.addComponent<RotateListener>();
    world.endActivationBatch();
    press({2, 1});
    moveTo({1, 2});
    EXPECT_NEAR(o.localEulerAngles().z, 100, 1e-2);
    // Opposite the press: a half turn about z, not about another axis.
    moveTo({0, 1});
    EXPECT_NEAR(o.localEulerAngles().x, 0, 1e-2);
    EXPECT_NEAR(o.localEulerAngles().y, 0, 1e-2);
    // A half turn may be reported as -170 or as 190. Adding 360 and taking the remainder brings
    // both to 190.
    EXPECT_NEAR(std::fmod(o.localEulerAngles().z + 360, 360), 190, 1e-2);
    o.getComponent<Collider2D>()->setEnabled(false);
    // This point would turn the dial on to 280, so the unchanged angle shows that a disabled
    // collider stops the rotation.
    moveTo({1, 0});
    EXPECT_NEAR(std::fmod(o.localEulerAngles().z + 360, 360), 190, 1e-2);
    release();
}

struct SwipeCase {
    const char* name;
    SwipeListener::Direction direction;
    Vec2 delta;  // screen pixels
    bool matches;
};

class Swipes : public CoreTest, public ::testing::WithParamInterface<SwipeCase> {};

// The finger goes straight from its start to the release with no move between, so the swipe has to
// be judged from those two points. The box is large so that the press lands on it.
TEST_P(Swipes, MatchTheirDirectionByAngleAndLength) {
    const SwipeCase& c = GetParam();
    SceneObject& o = box("Ball", {0, 0, 0}, {6, 10});
    auto* swipe = o.addComponent<SwipeListener>();
    swipe->direction = c.direction;
    auto* recorder = o.addComponent<MessageRecorder>();
    CallCounter& counter = wire(swipe->events);
    Vec2 start{270, 450};
    source.fingerDown(0, start);
    frame();
    source.fingerUp(0, start + c.delta);
    frame();
    EXPECT_EQ(counter.calls, c.matches ? 1 : 0);
    // A match also sends the object the OnShake message. It is counted by name, because the
    // recorder notes touch messages in the same list.
    EXPECT_EQ(std::count(recorder->messages.begin(), recorder->messages.end(), "OnShake"),
              c.matches ? 1 : 0);
}

using Dir = SwipeListener::Direction;
// Angles run clockwise from straight up. A delta of (70, 60) is at about 49 degrees and so counts
// as right, not up. The tested edges have one owner each: 45 belongs to up and 315 to left, so a
// diagonal swipe never fires two directions. Length matters as well: 40 pixels are too few and 60
// are enough.
INSTANTIATE_TEST_SUITE_P(
    SwipeListener, Swipes,
    ::testing::Values(SwipeCase{"Up40PixelsIsTooShort", Dir::UP, {0, 40}, false},
                      SwipeCase{"Up60Pixels", Dir::UP, {0, 60}, true},
                      SwipeCase{"Up60Right70IsNotUp", Dir::UP, {70, 60}, false},
                      SwipeCase{"Up60Right70IsRight", Dir::RIGHT, {70, 60}, true},
                      SwipeCase{"Exactly45DegreesIsUp", Dir::UP, {60, 60}, true},
                      SwipeCase{"Exactly45DegreesIsNotRight", Dir::RIGHT, {60, 60}, false},
                      SwipeCase{"Exactly315DegreesIsLeft", Dir::LEFT, {-60, 60}, true},
                      SwipeCase{"Exactly315DegreesIsNotUp", Dir::UP, {-60, 60}, false},
                      SwipeCase{"StraightDown", Dir::DOWN, {0, -60}, true},
                      SwipeCase{"StraightLeft", Dir::LEFT, {-60, 0}, true},
                      SwipeCase{"LeftIsNotRight", Dir::RIGHT, {-60, 0}, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct WipeCase {
    const char* name;
    WipeListener::Parameter parameter;
};

class Wipes : public CoreTest, public ::testing::WithParamInterface<WipeCase> {};

// Each move adds the modifier to the chosen alpha, from 1 down to 0 in four moves. Reaching the
// target does not fire the events yet; the next move does, and later moves and the release change
// nothing more.
TEST_P(Wipes, StepTowardsTheTargetThenCompleteOnce) {
    world.beginActivationBatch();
    SceneObject& o = box("Dust", {0, 0, 0}, {4, 4});
    auto* sprite = o.addComponent<SpriteRenderer>();
    auto* wipe = o.addComponent<WipeListener>();
    wipe->targetParameter = GetParam().parameter;
    wipe->modifier = -0.25f;
    world.endActivationBatch();
    CallCounter& counter = wire(wipe->events);
    // Reads the same alpha that the listener was told to change, so one test body serves both the
    // sprite's colour and the material's.
    auto alpha = [&] {
        return GetParam().parameter == WipeListener::Parameter::Color_a ? sprite->color.a
                                                                        : sprite->materialColor.a;
    };

    press({0, 0});
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        // The finger shifts a little every time, so that each frame brings a new drag, and it
        // stays within the box.
        moveTo({0.1f * static_cast<float>(i + 1), 0});
        EXPECT_FLOAT_EQ(alpha(), expected[i]);
    }
    EXPECT_EQ(counter.calls, 0);
    moveTo({0, 0.5f});
    EXPECT_EQ(counter.calls, 1);
    moveTo({0, 1});
    moveTo({0, 1.5f});
    release();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_TRUE(log::contains("0.25"));
}

INSTANTIATE_TEST_SUITE_P(
    WipeListener, Wipes,
    ::testing::Values(WipeCase{"SpriteColourAlpha", WipeListener::Parameter::Color_a},
                      WipeCase{"MaterialColourAlpha", WipeListener::Parameter::Color_Material_a}),
    [](const auto& p) { return std::string(p.param.name); });

using WipeListenerTest = CoreTest;

// The box spans -1 to 1, so the press at -2 misses it. The wipe works only through the forced
// messages, which need the flag on the touch engine as well as the one on the listener.
TEST_F(WipeListenerTest, ForcedWipeFollowsAFingerPressedElsewhere) {
    world.beginActivationBatch();
    SceneObject& o = box("Glass", {0, 0, 0}, {2, 2});
    auto* sprite = o.addComponent<SpriteRenderer>();
    auto* wipe = o.addComponent<WipeListener>();
    wipe->forcedDrag = true;
    wipe->modifier = -0.5f;
    wipe->finishValue = 0.1f;
    world.endActivationBatch();
    CallCounter& counter = wire(wipe->events);
    touchEngine->isForced = true;

    press({-2, 0});
    // Three moves take the alpha from 1 to 0.5, then to the finish value of 0.1 instead of past it
    // to 0, and then complete the wipe.
    for (int i = 0; i < 3; ++i) moveTo({0.1f * static_cast<float>(i), 0});
    release();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.1f);
}

struct ShakeCase {
    const char* name;
    float requiredShake;
    Vec3 reading;
    int shakes;
};

class Shakes : public CoreTest, public ::testing::WithParamInterface<ShakeCase> {};

// Each axis is compared with the threshold on its own and by size, so -2.5 on y counts against a
// threshold of 2. Three axes that jump in the same step make three shakes, even though the
// listener is to remove itself: the removal must not cut that step short.
TEST_P(Shakes, CountWhenOneAxisChangesByTheThreshold) {
    const ShakeCase& c = GetParam();
    world.beginActivationBatch();
    SceneObject& phone = world.createObject("Room");
    auto* shake = phone.addComponent<ShakeListener>();
    shake->requiredShake = c.requiredShake;
    shake->removeAfterShake = true;
    auto* recorder = phone.addComponent<MessageRecorder>();
    world.endActivationBatch();
    CallCounter& counter = wire(shake->events);
    // At rest first: the filter starts at zero and must not count gravity as a shake.
    frames(60);
    EXPECT_EQ(counter.calls, 0);
    source.setAcceleration(c.reading);
    frames(10);
    // The ten frames hold the same reading, and the count must not grow with them. From here on
    // the listener may be gone, so only the counter and the object are used, not `shake`.
    EXPECT_EQ(counter.calls, c.shakes);
    EXPECT_EQ(recorder->messages.size(), static_cast<std::size_t>(c.shakes));
    EXPECT_EQ(phone.getComponent<ShakeListener>() == nullptr, c.shakes > 0);
}

INSTANTIATE_TEST_SUITE_P(ShakeListener, Shakes,
                         ::testing::Values(ShakeCase{"BelowThreshold", 2, {1.9f, 0, -1}, 0},
                                           ShakeCase{"AboveThreshold", 2, {2.1f, 0, -1}, 1},
                                           ShakeCase{"NegativeOnY", 2, {0, -2.5f, -1}, 1},
                                           ShakeCase{"HigherThreshold", 3, {2.5f, 0, -1}, 0},
                                           ShakeCase{"ThreeAxesInOneStep", 2, {3, 3, 3}, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

using ShakeListenerTest = CoreTest;

// T alone does nothing, however long it is held. With control held down throughout, each new press
// of T gives one shake, although the key stays down for two frames.
TEST_F(ShakeListenerTest, LeftControlAndTShakeOncePerPress) {
    auto* shake = world.createObject("Room").addComponent<ShakeListener>();
    CallCounter& counter = wire(shake->events);
    source.keyDown(Key::T);
    frames(3);
    source.keyUp(Key::T);
    frame();
    EXPECT_EQ(counter.calls, 0);
    source.keyDown(Key::LeftControl);
    for (int press = 1; press <= 3; ++press) {
        source.keyDown(Key::T);
        frames(2);
        source.keyUp(Key::T);
        frame();
        EXPECT_EQ(counter.calls, press);
    }
    EXPECT_TRUE(log::contains("Shake"));
}

class Tilts : public CoreTest {
protected:
    // The pointer mode is passed on so that a derived fixture can run the same body with desktop
    // input.
    explicit Tilts(PointerMode mode = PointerMode::Touch) : CoreTest(mode) {}
    RigidBody2D& floatingBody(bool isX, bool isY) {
        world.beginActivationBatch();
        SceneObject& o = world.createObject("Marble");
        o.addComponent<CircleCollider2D>();
        auto* body = o.addComponent<RigidBody2D>();
        // Without gravity the tilt is the only thing that moves the body, so an axis that is
        // switched off can be expected to stay at exactly zero.
        body->gravityScale = 0;
        auto* tilt = o.addComponent<AccelerometerListener>();
        tilt->isX = isX;
        tilt->isY = isY;
        tilt->power = 5;
        world.endActivationBatch();
        return *body;
    }
};

// The reading has a y part as large as its x part, so the zero on y comes from the switch and not
// from missing input.
TEST_F(Tilts, WithoutYTheBodyMovesOnlySideways) {
    RigidBody2D& body = floatingBody(true, false);
    source.setAcceleration({0.5f, 0.5f, -1});
    frames(30);
    EXPECT_GT(body.velocity().x, 0.1f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0);
    EXPECT_FLOAT_EQ(body.object().worldPosition().y, 0);
}

// The signs differ on purpose: negative x must push left and positive y up, which would expose
// swapped or mirrored axes.
TEST_F(Tilts, BothAxesFollowTheReading) {
    RigidBody2D& body = floatingBody(true, true);
    source.setAcceleration({-0.5f, 0.5f, -1});
    frames(30);
    EXPECT_LT(body.velocity().x, -0.1f);
    EXPECT_GT(body.velocity().y, 0.1f);
}

class DesktopTilts : public Tilts {
protected:
    DesktopTilts() : Tilts(PointerMode::Mouse) {}
};

// The sensor reading points left and down, against the expected motion, so moving right and up
// proves that the keys are used in its place. Left and Right are held together, and Right, pressed
// second, decides the direction instead of the two cancelling out.
TEST_F(DesktopTilts, ArrowKeysPushAndTheLaterKeyWins) {
    RigidBody2D& body = floatingBody(true, true);
    source.setAcceleration({-1, -1, -1});
    source.keyDown(Key::Left);
    source.keyDown(Key::Right);
    source.keyDown(Key::Up);
    frames(30);
    EXPECT_GT(body.velocity().x, 0.1f);
    EXPECT_GT(body.velocity().y, 0.1f);
}

}  // namespace
}  // namespace lk::testing
