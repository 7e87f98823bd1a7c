// The touch engine driven by scripted fingers and the mouse over real colliders: which object
// receives which touch message, in which order; forced messages; the finger effect.
#include "game/core/touch_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/box_collider.h"
#include "engine/ui/ui_system.h"
#include "tests/game/core/core_fixture.h"

namespace lk::testing {
namespace {

using Messages = std::vector<std::string>;

// A and B stand 2 units apart, and kEmpty is as far on the other side of A, where no test puts a
// box.
constexpr Vec2 kOnA{0, 0};
constexpr Vec2 kOnB{2, 0};
constexpr Vec2 kEmpty{-2, 0};

struct Step {
    enum Kind { Press, Move, Release, Cancel, Wait } kind;
    // Read for Press and Move only; the other kinds act at the finger's last position and leave it
    // at its default.
    Vec2 at{};
};

struct SequenceCase {
    const char* name;
    bool forced;
    std::vector<Step> steps;
    // These are complete lists in order of arrival, so an unexpected extra message fails the case
    // as well. An empty list means the object must hear nothing.
    Messages onA;
    Messages onB;
};

class TouchSequences : public CoreTest, public ::testing::WithParamInterface<SequenceCase> {};

// Both boxes exist in every case, even when just one is touched, so a message sent to the wrong
// object is noticed.
TEST_P(TouchSequences, SendEachObjectItsMessagesInOrder) {
    const SequenceCase& c = GetParam();
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    auto* b = box("B", {kOnB, 0}).addComponent<MessageRecorder>();
    touchEngine->isForced = c.forced;
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::Press:
                press(step.at);
                break;
            case Step::Move:
                moveTo(step.at);
                break;
            case Step::Release:
                release();
                break;
            case Step::Cancel:
                // Cancelling only changes the scripted source, so a frame has to run for the
                // engine to see it. The press, move and release helpers need no such extra call.
                source.fingerCancel(0);
                frame();
                break;
            case Step::Wait:
                // A frame in which the finger is down but has not moved, which in touch mode gives
                // OnTouch instead of OnTouchDrag.
                frame();
                break;
        }
    }
    EXPECT_EQ(a->messages, c.onA);
    EXPECT_EQ(b->messages, c.onB);
}

// Plain messages stay with the object that was pressed; forced ones go to whatever is under the
// finger at that moment and come first. In SlideOffForced, A therefore keeps its plain drag and up
// while B gets the forced ones. A click needs the finger to end over the pressed object, and a
// cancel is treated like a release, click included.
INSTANTIATE_TEST_SUITE_P(
    TouchMode, TouchSequences,
    ::testing::Values(
        SequenceCase{"Tap",
                     false,
                     {{Step::Press, kOnA}, {Step::Release}},
                     {"OnTouchDown", "OnTouchUp", "OnTouchClick"},
                     {}},
        SequenceCase{"SlideOff",
                     false,
                     {{Step::Press, kOnA}, {Step::Move, kOnB}, {Step::Release}},
                     {"OnTouchDown", "OnTouchDrag", "OnTouchUp"},
                     {}},
        SequenceCase{"SlideOffForced",
                     true,
                     {{Step::Press, kOnA}, {Step::Move, kOnB}, {Step::Release}},
                     {"OnTouchDownForced", "OnTouchDown", "OnTouchDrag", "OnTouchUp"},
                     {"OnTouchDragForced", "OnTouchUpForced"}},
        SequenceCase{"SlideOffAndBack",
                     false,
                     {{Step::Press, kOnA}, {Step::Move, kOnB}, {Step::Move, kOnA}, {Step::Release}},
                     {"OnTouchDown", "OnTouchDrag", "OnTouchDrag", "OnTouchUp", "OnTouchClick"},
                     {}},
        SequenceCase{"HeldStill",
                     false,
                     {{Step::Press, kOnA}, {Step::Wait}, {Step::Wait}, {Step::Release}},
                     {"OnTouchDown", "OnTouch", "OnTouch", "OnTouchUp", "OnTouchClick"},
                     {}},
        SequenceCase{"HeldStillForced",
                     true,
                     {{Step::Press, kOnA}, {Step::Wait}, {Step::Release}},
                     {"OnTouchDownForced", "OnTouchDown", "OnTouchForced", "OnTouch",
                      "OnTouchUpForced", "OnTouchUp", "OnTouchClick"},
                     {}},
        SequenceCase{"CancelOverTheObject",
                     false,
                     {{Step::Press, kOnA}, {Step::Cancel}},
                     {"OnTouchDown", "OnTouchUp", "OnTouchClick"},
                     {}},
        SequenceCase{"CancelAfterSlidingOff",
                     false,
                     {{Step::Press, kOnA}, {Step::Move, kOnB}, {Step::Cancel}},
                     {"OnTouchDown", "OnTouchDrag", "OnTouchUp"},
                     {}},
        SequenceCase{"PressOnEmptySpaceSlidingOntoAnObject",
                     false,
                     {{Step::Press, kEmpty}, {Step::Move, kOnA}, {Step::Release}},
                     {},
                     {}},
        SequenceCase{"PressOnEmptySpaceForced",
                     true,
                     {{Step::Press, kEmpty}, {Step::Move, kOnA}, {Step::Release}},
                     {"OnTouchDragForced", "OnTouchUpForced"},
                     {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

using TouchEngineTest = CoreTest;

// The box is large enough for both points to lie on it, so the touch gives four messages: down,
// drag, up and click. Index 3 is the click, which carries the release point and not the point of
// the press.
TEST_F(TouchEngineTest, MessagesCarryTheScreenPosition) {
    auto* a = box("A", {0, 0, 0}, {2, 2}).addComponent<MessageRecorder>();
    press({0.5f, 0.5f});
    moveTo({-0.5f, 0.25f});
    release();
    ASSERT_EQ(a->positions.size(), 4u);
    EXPECT_TRUE(a->positions[0].approx(screen({0.5f, 0.5f})));
    EXPECT_TRUE(a->positions[1].approx(screen({-0.5f, 0.25f})));
    EXPECT_TRUE(a->positions[3].approx(screen({-0.5f, 0.25f})));
}

// Each finger keeps its own pressed object. While finger 0 moves, B's finger rests and gives
// OnTouch, and the reverse in the next frame. Finger 0 then lifts over B, so A gets an up without
// a click, while B gets one more OnTouch for the finger still held.
TEST_F(TouchEngineTest, TwoFingersEachReachOnlyTheirOwnObject) {
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    auto* b = box("B", {kOnB, 0}).addComponent<MessageRecorder>();
    // Both fingers go down before the one frame runs, so the engine has to handle two presses in
    // the same frame.
    source.fingerDown(0, screen(kOnA));
    source.fingerDown(1, screen(kOnB));
    frame();
    // Each finger slides over the other's object; the pressed objects stay.
    source.fingerMove(0, screen(kOnB));
    frame();
    source.fingerMove(1, screen(kOnA));
    frame();
    source.fingerUp(0);
    frame();
    source.fingerUp(1);
    frame();
    EXPECT_EQ(a->messages, (Messages{"OnTouchDown", "OnTouchDrag", "OnTouch", "OnTouchUp"}));
    EXPECT_EQ(b->messages,
              (Messages{"OnTouchDown", "OnTouch", "OnTouchDrag", "OnTouch", "OnTouchUp"}));
}

// The camera looks along positive z, so the box at z -1 is in front. The one behind gets nothing
// at all; touches do not pass through.
TEST_F(TouchEngineTest, NearestColliderIsThePressedObject) {
    auto* back = box("Back", {0, 0, 1}).addComponent<MessageRecorder>();
    auto* front = box("Front", {0, 0, -1}).addComponent<MessageRecorder>();
    tap({0, 0});
    EXPECT_TRUE(back->messages.empty());
    EXPECT_EQ(front->messages, (Messages{"OnTouchDown", "OnTouchUp", "OnTouchClick"}));
}

// The move and the release come when the pressed object is already gone, and neither may log an
// error. B must stay silent too: passing over it does not make it the new pressed object.
TEST_F(TouchEngineTest, DestroyedPressedObjectGetsNothingAndTheFingerIsFreedAtTheUp) {
    SceneObject& a = box("A", {kOnA, 0});
    auto* b = box("B", {kOnB, 0}).addComponent<MessageRecorder>();
    press(kOnA);
    world.destroy(a);
    moveTo(kOnB);
    release();
    EXPECT_EQ(log::errorCount(), 0u);
    // The same finger on empty space must not find a stale pressed object.
    press(kEmpty);
    moveTo(kOnB);
    release();
    EXPECT_TRUE(b->messages.empty());
}

// The up goes to the remembered object whatever its collider does, but the click needs a collider
// hit at the release. Switching the collider off in between therefore drops just the click.
TEST_F(TouchEngineTest, ObjectWhoseColliderWentOffMidTouchGetsNoClick) {
    // Level scripts order their steps by switching colliders off.
    SceneObject& a = box("A", {kOnA, 0});
    auto* recorder = a.addComponent<MessageRecorder>();
    press(kOnA);
    a.getComponent<Collider2D>()->setEnabled(false);
    release();
    EXPECT_EQ(recorder->messages, (Messages{"OnTouchDown", "OnTouchUp"}));
}

// The effect takes x and y from the finger and stays at z -5. Pressing starts it looping, the
// first frame without movement turns looping off, and the release leaves it off.
TEST_F(TouchEngineTest, FingerEffectFollowsTheFingerAtItsOwnDepth) {
    box("A", {kOnA, 0});
    press({1, 2});
    SceneObject& effect = particle->object();
    EXPECT_TRUE(effect.worldPosition().approx({1, 2, -5}));
    EXPECT_TRUE(particle->isEmitting());
    EXPECT_TRUE(particle->looping);
    moveTo({-1, -2});
    EXPECT_TRUE(effect.worldPosition().approx({-1, -2, -5}));
    frame();
    EXPECT_FALSE(particle->looping);
    release();
    EXPECT_FALSE(particle->looping);
}

// The particle is a precondition for all touch handling, not just for the effect: without it A
// gets no messages. Two taps log a single error, so a misconfigured scene does not flood the log.
TEST_F(TouchEngineTest, WithoutAParticleTheEngineIgnoresTouchesAndSaysSoOnce) {
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    touchEngine->particle = nullptr;
    tap(kOnA);
    tap(kOnA);
    EXPECT_TRUE(a->messages.empty());
    EXPECT_EQ(log::errorCount(), 1u);
}

// What is under the pointer when it goes down decides who owns it until the release. The button
// lies in front of the middle of A, so a tap there stays with the UI. A press at x 1.2 misses the
// button but hits A, and A keeps the pointer even when it is released over the button, click
// included.
TEST_F(TouchEngineTest, PointersThatWentDownOnTheUiNeverReachTheRoom) {
    engine.add(std::make_unique<UiSystem>(world));
    auto* a = box("A", {0, 0, 0}, {3, 3}).addComponent<MessageRecorder>();
    // The widget's position and size are set before the batch ends, so it does not become active
    // with unfinished values.
    world.beginActivationBatch();
    SceneObject& button = world.createObject("Button");
    button.setWorldPosition({0, 0, -1});
    button.addComponent<BoxCollider>()->size = {1, 1, 0};
    world.endActivationBatch();

    tap({0, 0});
    EXPECT_TRUE(a->messages.empty());
    // Down on the room, then over the widget: the room keeps the pointer.
    press({1.2f, 0});
    moveTo({0, 0});
    release();
    EXPECT_EQ(a->messages, (Messages{"OnTouchDown", "OnTouchDrag", "OnTouchUp", "OnTouchClick"}));
}

// Runs the same fixture with a mouse as the pointer, because held frames are reported differently
// there than for fingers.
class MouseMode : public CoreTest {
protected:
    MouseMode() : CoreTest(PointerMode::Mouse) {}
};

// A mouse held still sends nothing, neither OnTouch nor a drag. Of the six frames between press
// and release only the one with the move adds a message, which leaves four in all.
TEST_F(MouseMode, UnmovedMouseSendsNoDragAndTheReleaseClicks) {
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    press(kOnA);
    frames(3);
    moveTo({0.25f, 0});
    frames(2);
    release();
    EXPECT_EQ(a->messages, (Messages{"OnTouchDown", "OnTouchDrag", "OnTouchUp", "OnTouchClick"}));
}

// The forced drag does not depend on movement: the one still frame gives OnTouchDragForced, while
// the plain OnTouchDrag is missing because the mouse did not move.
TEST_F(MouseMode, ForcedDragIsSentEveryHeldFrame) {
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    touchEngine->isForced = true;
    press(kOnA);
    frame();
    release();
    EXPECT_EQ(a->messages, (Messages{"OnTouchDownForced", "OnTouchDown", "OnTouchDragForced",
                                     "OnTouchUpForced", "OnTouchUp", "OnTouchClick"}));
}

// Both presses end over B, once coming from A and once from empty space. B stays silent in both,
// since it was not under the mouse when the button went down.
TEST_F(MouseMode, SlideOffGivesNoClickAndEmptyPressReachesNothing) {
    auto* a = box("A", {kOnA, 0}).addComponent<MessageRecorder>();
    auto* b = box("B", {kOnB, 0}).addComponent<MessageRecorder>();
    press(kOnA);
    moveTo(kOnB);
    release();
    press(kEmpty);
    moveTo(kOnB);
    release();
    EXPECT_EQ(a->messages, (Messages{"OnTouchDown", "OnTouchDrag", "OnTouchUp"}));
    EXPECT_TRUE(b->messages.empty());
}

}  // namespace
}  // namespace lk::testing
