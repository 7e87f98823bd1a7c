// Listeners answering real touches and real 2D contacts: touch triggers and switches,
// run-once lists, contacts by kind, moment and partner, sound on touch, item drops.
#include "game/core/event_listener.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/collision_listener.h"
#include "game/core/interaction_item.h"
#include "game/core/sound_click_listener.h"
#include "tests/game/core/core_fixture.h"

namespace lk::testing {
namespace {

// kOnA is the centre at which box A is placed, and kOff lies 3 units to its right, so a finger
// moved there has left the box.
constexpr Vec2 kOnA{0, 0};
constexpr Vec2 kOff{3, 0};

// Every gesture starts with a press on kOnA and ends with a release. Tap adds nothing in between,
// SlideOff ends at kOff, and Drag makes three short moves that stay near the centre.
enum class Gesture { Tap, SlideOff, Drag };

struct TriggerCase {
    const char* name;
    TouchMethod trigger;
    Gesture gesture;
    // This is an exact count, so a run too many fails the case just as a missing one does.
    int runs;
};

class TouchTriggers : public CoreTest, public ::testing::WithParamInterface<TriggerCase> {};

// The listener has one list of events and `trigger` picks the message that runs it. The trigger
// and the counter are in place before the press, because OnTouchDown is already sent there.
TEST_P(TouchTriggers, RunTheEventsAtTheChosenMessage) {
    const TriggerCase& c = GetParam();
    SceneObject& a = box("A", {kOnA, 0});
    auto* listener = a.addComponent<TouchListener>();
    listener->trigger = c.trigger;
    CallCounter& counter = wire(listener->events);
    press(kOnA);
    if (c.gesture == Gesture::SlideOff) moveTo(kOff);
    // Three separate moves are needed to tell "once per press" from "once per drag message": a
    // listener that ran at each of them would count 3 instead of 1.
    if (c.gesture == Gesture::Drag) {
        moveTo({0.2f, 0});
        moveTo({0.4f, 0});
        moveTo({0.3f, 0.1f});
    }
    release();
    EXPECT_EQ(counter.calls, c.runs);
}

// SlideOff is used with three triggers because it splits the messages: the pressed object still
// gets its down and its up, giving 1 run each, but no click, giving 0.
INSTANTIATE_TEST_SUITE_P(
    TouchListener, TouchTriggers,
    ::testing::Values(TriggerCase{"ClickOnTap", TouchMethod::OnTouchClick, Gesture::Tap, 1},
                      TriggerCase{"ClickNotOnSlideOff", TouchMethod::OnTouchClick,
                                  Gesture::SlideOff, 0},
                      TriggerCase{"DownOnSlideOff", TouchMethod::OnTouchDown, Gesture::SlideOff, 1},
                      TriggerCase{"UpOnSlideOff", TouchMethod::OnTouchUp, Gesture::SlideOff, 1},
                      TriggerCase{"DragNotOnTap", TouchMethod::OnTouchDrag, Gesture::Tap, 0},
                      TriggerCase{"DragOncePerPress", TouchMethod::OnTouchDrag, Gesture::Drag, 1}),
    [](const auto& p) { return std::string(p.param.name); });

using TouchListenerTest = CoreTest;

// Guards the other side of the once-per-press rule: a release must make the drag trigger ready
// again. Two presses with two moves each give four moves but 2 runs.
TEST_F(TouchListenerTest, DragTriggerRunsAgainAtTheNextPress) {
    SceneObject& a = box("A", {kOnA, 0});
    auto* listener = a.addComponent<TouchListener>();
    listener->trigger = TouchMethod::OnTouchDrag;
    CallCounter& counter = wire(listener->events);
    for (int i = 0; i < 2; ++i) {
        press(kOnA);
        moveTo({0.2f, 0});
        moveTo({0.3f, 0});
        release();
    }
    EXPECT_EQ(counter.calls, 2);
}

// The listener empties its list after running it, so the second tap finds nothing to run and the
// count stays at 1. The listener itself stays usable: one delegate added again brings the count to
// 2, and the tap after that leaves it there.
TEST_F(TouchListenerTest, ClearAfterExecutingRunsTheDelegatesOnce) {
    SceneObject& a = box("A", {kOnA, 0});
    auto* listener = a.addComponent<TouchListener>();
    listener->clearAfterExecuting = true;
    CallCounter& counter = wire(listener->events);
    tap(kOnA);
    tap(kOnA);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(listener->events.empty());
    // Delegates added again run again, once.
    listener->events.add(ComponentRef(&counter), Name("count"));
    tap(kOnA);
    tap(kOnA);
    EXPECT_EQ(counter.calls, 2);
}

// The switches are called by name through event lists, as wired scene data would do it, so
// renaming either method breaks this test. Disabling leaves the listener's own events in place,
// which is why enabling alone is enough for the next tap to count.
TEST_F(TouchListenerTest, TouchableSwitchesAreReachableByDelegates) {
    SceneObject& a = box("A", {kOnA, 0});
    auto* listener = a.addComponent<TouchListener>();
    CallCounter& counter = wire(listener->events);
    EventList off;
    off.add(ComponentRef(listener), Name("touchableDisable"));
    EventList on;
    on.add(ComponentRef(listener), Name("touchableEnable"));

    off.invoke();
    tap(kOnA);
    EXPECT_EQ(counter.calls, 0);
    on.invoke();
    tap(kOnA);
    EXPECT_EQ(counter.calls, 1);
}

// No touch is involved here: the messages are called by name on the object. Both listeners sit on
// the same object, so checking that `solved` is still 0 after the first message shows that each
// one answers its own message and not its neighbour's.
TEST_F(TouchListenerTest, PickUpAndKeyboardListenersAnswerTheirMessages) {
    SceneObject& o = world.createObject("Item");
    auto* pickUp = o.addComponent<OnInventoryPickUpListener>();
    auto* keyboard = o.addComponent<KeyboardSolutionListener>();
    CallCounter& picked = wire(pickUp->events);
    CallCounter& solved = wire(keyboard->events);
    o.callNamed("OnInventoryPickUp");
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(solved.calls, 0);
    o.callNamed("OnKeyboardSuccess");
    EXPECT_EQ(solved.calls, 1);
}

// A dynamic ball that falls onto a floor from above; with `trigger` the floor is a trigger.
class Contacts : public CoreTest {
protected:
    // Builds the scene and hands back the ball's listener before any frame has run. Tests must
    // wire their counter and set a target before calling frames(), or they could miss the first
    // contact.
    CollisionListener& listenOnBall(CollisionListener::Type kind, CollisionListener::Method moment,
                                    bool floorIsTrigger) {
        // The floor's centre is 2 units below the ball's start, so the ball has to fall before it
        // touches anything.
        floor = &box("Floor", {0, -2, 0}, {6, 1});
        floor->getComponent<Collider2D>()->isTrigger = floorIsTrigger;
        // The ball's position, radius, body and listener settings are all filled in before the
        // batch ends, so it enters the world complete and not half configured.
        world.beginActivationBatch();
        ball = &world.createObject("Ball");
        ball->setWorldPosition({0, 0, 0});
        ball->addComponent<CircleCollider2D>()->radius = 0.25f;
        ball->addComponent<RigidBody2D>();
        auto* listener = ball->addComponent<CollisionListener>();
        listener->type = kind;
        listener->method = moment;
        world.endActivationBatch();
        return *listener;
    }
    // Both pointers are null until listenOnBall has run. The objects belong to the world, not to
    // the fixture.
    SceneObject* floor = nullptr;
    SceneObject* ball = nullptr;
};

struct ContactCase {
    const char* name;
    CollisionListener::Type type;
    CollisionListener::Method method;
    bool floorIsTrigger;
    // A flag and not a count, because these cases ask whether the events run at all; the exact
    // numbers are checked in the tests further down.
    bool runs;
};

class ContactKinds : public Contacts, public ::testing::WithParamInterface<ContactCase> {};

// At 60 frames a second, 90 frames are 1.5 seconds or 75 physics steps, which is long enough for
// the ball to reach the floor and, with a trigger floor, to pass through it.
TEST_P(ContactKinds, RunOnlyForTheirKindAndMoment) {
    const ContactCase& c = GetParam();
    CollisionListener& listener = listenOnBall(c.type, c.method, c.floorIsTrigger);
    CallCounter& counter = wire(listener.events);
    // A trigger floor lets the ball fall through, so its contact also ends.
    frames(90);
    if (c.runs) {
        EXPECT_GE(counter.calls, 1);
    } else {
        EXPECT_EQ(counter.calls, 0);
    }
}

using Type = CollisionListener::Type;
using Method = CollisionListener::Method;
// The rows cross the listener's kind with the floor's kind: a mismatch gives no run although the
// two do meet. In the last row the solid floor holds the ball, so the contact has not ended when
// the frames are over and Exit stays silent.
INSTANTIATE_TEST_SUITE_P(
    CollisionListener, ContactKinds,
    ::testing::Values(
        ContactCase{"CollisionEnter", Type::Collision, Method::Enter, false, true},
        ContactCase{"CollisionIgnoresTrigger", Type::Collision, Method::Enter, true, false},
        ContactCase{"TriggerEnter", Type::Trigger, Method::Enter, true, true},
        ContactCase{"TriggerIgnoresCollision", Type::Trigger, Method::Enter, false, false},
        ContactCase{"TriggerExit", Type::Trigger, Method::Exit, true, true},
        ContactCase{"CollisionExitWhileResting", Type::Collision, Method::Exit, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Stay follows physics steps and not frames: the 60 frames measured here give 50 calls. Only the
// difference to `settled` is compared, since the calls made while landing depend on the fall.
TEST_F(Contacts, StayRunsAtEveryReportOfTheContact) {
    CollisionListener& listener = listenOnBall(Type::Collision, Method::Stay, false);
    CallCounter& counter = wire(listener.events);
    frames(90);
    int settled = counter.calls;
    // The contact must already exist before the measured second starts, otherwise part of that
    // second would be falling and the count would come out below 50.
    ASSERT_GT(settled, 0);
    // One second of resting: 50 physics steps, each reporting the contact once.
    frames(60);
    EXPECT_EQ(counter.calls - settled, 50);
}

// The ball does hit the floor, but the floor is not the target. "Other" has no collider, so no
// contact with it can occur and the count stays at 0.
TEST_F(Contacts, TargetObjectFiltersOutOtherPartners) {
    CollisionListener& listener = listenOnBall(Type::Collision, Method::Enter, false);
    listener.targetObject = &world.createObject("Other");
    CallCounter& counter = wire(listener.events);
    frames(90);
    EXPECT_EQ(counter.calls, 0);
}

// A target that has been destroyed acts like no target at all, so the floor counts as a partner
// again. The object is destroyed after it was assigned, which leaves the listener holding a
// reference to something gone.
TEST_F(Contacts, DestroyedTargetObjectLetsEveryPartnerCount) {
    CollisionListener& listener = listenOnBall(Type::Collision, Method::Enter, false);
    SceneObject& other = world.createObject("Other");
    listener.targetObject = &other;
    CallCounter& counter = wire(listener.events);
    world.destroy(other);
    frames(90);
    EXPECT_EQ(counter.calls, 1);
}

// Counterpart of the filter test: with the floor itself as target, its single Enter gets through.
TEST_F(Contacts, TargetObjectItselfRunsTheEvents) {
    CollisionListener& listener = listenOnBall(Type::Collision, Method::Enter, false);
    listener.targetObject = floor;
    CallCounter& counter = wire(listener.events);
    frames(90);
    EXPECT_EQ(counter.calls, 1);
}

using SoundClickListenerTest = CoreTest;

// Pressing and sliding off still sends the object a down and an up, so 0 plays shows that both are
// silent by default and that the click is what makes the sound.
TEST_F(SoundClickListenerTest, DefaultsPlayOncePerTapOnly) {
    SceneObject& a = box("A", {kOnA, 0});
    a.addComponent<AudioSource>()->clip = "click";
    a.addComponent<SoundClickListener>();
    press(kOnA);
    moveTo(kOff);
    release();
    EXPECT_EQ(plays(), 0);
    tap(kOnA);
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(a.getComponent<AudioSource>()->isPlaying());
}

// onDown and onUp add to the default click, so one tap plays three times. The disabled tap leaves
// the total at 3, and the tap after enabling brings it to 6.
TEST_F(SoundClickListenerTest, SwitchesAndMomentsChooseWhenToPlay) {
    SceneObject& a = box("A", {kOnA, 0});
    a.addComponent<AudioSource>()->clip = "click";
    auto* listener = a.addComponent<SoundClickListener>();
    listener->onDown = true;
    listener->onUp = true;
    tap(kOnA);
    EXPECT_EQ(plays(), 3);
    listener->touchableDisable();
    tap(kOnA);
    EXPECT_EQ(plays(), 3);
    listener->touchableEnable();
    tap(kOnA);
    EXPECT_EQ(plays(), 6);
}

// The error is not limited to the first time: two taps give two log entries, and the text names
// the object so that the faulty one can be found in the scene.
TEST_F(SoundClickListenerTest, MissingAudioSourceIsLoggedAtEveryQualifyingTouch) {
    box("Bell", {kOnA, 0}).addComponent<SoundClickListener>();
    tap(kOnA);
    tap(kOnA);
    EXPECT_EQ(log::errorCount(), 2u);
    EXPECT_TRUE(log::contains("No audio source found on scene object Bell"));
}

using InteractionItemTest = CoreTest;

// The item lies in front of the target, at z -1 against 0, and still covers it at the release, yet
// the target must be found. Both sides receive the item as argument. The collider has to be
// enabled at the end, or the item could not be touched again.
TEST_F(InteractionItemTest, ReleasedOverAnObjectTellsItWhoTouchedIt) {
    auto* target = box("Target", {2, 0, 0}).addComponent<MessageRecorder>();
    SceneObject& item = box("Key", {0, 0, -1});
    item.addComponent<InteractionItem>();
    auto* self = item.addComponent<MessageRecorder>();
    press({0, 0});
    // The item follows the finger, as a dragged item does, and is released over the target.
    item.setWorldPosition({2, 0, -1});
    moveTo({2, 0});
    release();
    // The press landed on the item, so the target gets none of the ordinary touch messages, just
    // this one.
    EXPECT_EQ(target->messages, (std::vector<std::string>{"OnItemTouch"}));
    ASSERT_EQ(target->arguments.size(), 1u);
    EXPECT_EQ(target->arguments[0].get(), &item);
    ASSERT_EQ(self->arguments.size(), 1u);
    EXPECT_EQ(self->arguments[0].get(), &item);
    EXPECT_TRUE(item.getComponent<Collider2D>()->enabled());
}

// The target is created after the first tap, so that release has nothing beneath the item. The
// second tap has a target below but an inactive item. Arguments are checked on the item, not
// messages, because the taps still send it ordinary touch messages.
TEST_F(InteractionItemTest, ReleasedOverEmptySpaceOrInactiveSendsNothing) {
    SceneObject& item = box("Key", {0, 0, -1});
    auto* interaction = item.addComponent<InteractionItem>();
    auto* self = item.addComponent<MessageRecorder>();
    tap({0, 0});
    auto* target = box("Target", {0, 0, 0}).addComponent<MessageRecorder>();
    interaction->isActive = false;
    tap({0, 0});
    EXPECT_EQ(self->arguments.size(), 0u);
    EXPECT_TRUE(target->messages.empty());
}

}  // namespace
}  // namespace lk::testing
