// Object actions reached through event delegates, as the scenes call them: switches of the
// object, its sprite, collider and body; the target transform; the continuous turn; triggers.
#include "game/core/object_events.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/animator_set_trigger.h"
#include "game/core/target_transform.h"
#include "game/core/tween_continuous_rotation.h"
#include "tests/game/core/core_fixture.h"

namespace lk::testing {
namespace {

// Calls an operation by name through a delegate, as a listener's list would.
void call(Component& target, const char* operation) {
    // Each call builds its own one-entry list, so calling the same component again never runs an
    // earlier listener a second time.
    EventList events;
    events.add(ComponentRef(&target), Name(operation));
    events.invoke();
}

using ObjectEventsTest = CoreTest;

// The sprite starts disabled, so the first run has to turn it on and the second off. An action
// that only enabled or only disabled would fail one of the two checks.
TEST_F(ObjectEventsTest, SwithTurnsADisabledSpriteOnAndOffAgain) {
    SceneObject& o = world.createObject("Lamp");
    auto* sprite = o.addComponent<SpriteRenderer>();
    sprite->setEnabled(false);
    auto* events = o.addComponent<ObjectEvents>();
    events->targetObject = ObjectEvents::Object::Sprite;
    events->targetAction = ObjectEvents::Action::Swith;
    call(*events, "runAction");
    EXPECT_TRUE(sprite->enabled());
    call(*events, "runAction");
    EXPECT_FALSE(sprite->enabled());
}

// The switched object is the one that carries the component, so objectOn has to reach a component
// whose own object is inactive. If delegates skipped inactive targets, the door could never come
// back.
TEST_F(ObjectEventsTest, ObjectOffThenOnThroughDelegatesBringsItBack) {
    SceneObject& parent = world.createObject("Parent");
    SceneObject& o = world.createObject("Door", &parent);
    auto* events = o.addComponent<ObjectEvents>();
    call(*events, "objectOff");
    EXPECT_FALSE(o.activeSelf());
    call(*events, "objectOn");
    EXPECT_TRUE(o.activeSelf());
    // The own flag counts, not the state in the hierarchy.
    parent.setActive(false);
    // The target is left at its default here, and with that default isEnabled answers for the
    // object itself. The door's own flag is still true although its parent is off.
    EXPECT_TRUE(events->isEnabled());
}

TEST_F(ObjectEventsTest, ColliderSwitchesDecideWhatTouchesReach) {
    SceneObject& o = box("Lever", {0, 0, 0});
    auto* recorder = o.addComponent<MessageRecorder>();
    auto* events = o.addComponent<ObjectEvents>();
    call(*events, "colliderOff");
    tap({0, 0});
    EXPECT_TRUE(recorder->messages.empty());
    call(*events, "colliderOn");
    tap({0, 0});
    // The list was empty after the first tap, so all three messages come from this second press
    // and release.
    EXPECT_EQ(recorder->messages.size(), 3u);
}

// A kinematic body counts as off and hangs still. rigidbodyOn lets it fall, and rigidbodyOff holds
// it wherever it has got to.
TEST_F(ObjectEventsTest, RigidbodyOnAndOffSwitchBetweenFallingAndHeld) {
    // The batch delays waking until isKinematic and the target are set, so the crate gets no
    // chance to start falling first.
    world.beginActivationBatch();
    SceneObject& o = world.createObject("Crate");
    o.addComponent<BoxCollider2D>();
    auto* body = o.addComponent<RigidBody2D>();
    body->isKinematic = true;
    auto* events = o.addComponent<ObjectEvents>();
    events->targetObject = ObjectEvents::Object::RigidBody;
    world.endActivationBatch();

    frames(30);
    EXPECT_FLOAT_EQ(o.worldPosition().y, 0);
    EXPECT_FALSE(events->isEnabled());
    call(*events, "rigidbodyOn");
    frames(30);
    float fallen = o.worldPosition().y;
    EXPECT_LT(fallen, -0.5f);
    call(*events, "rigidbodyOff");
    // The push would move a free body. The unchanged height afterwards shows that neither this
    // force nor the speed left from the fall acts on a held one.
    body->addForce({0, 100});
    frames(30);
    EXPECT_FLOAT_EQ(o.worldPosition().y, fallen);
}

// An unknown target must not crash: isEnabled logs it and answers false, and turnOn leaves the
// object active.
TEST_F(ObjectEventsTest, OutOfRangeTargetIsLoggedAndReadsOff) {
    auto* events = world.createObject("Odd").addComponent<ObjectEvents>();
    events->targetObject = static_cast<ObjectEvents::Object>(7);
    EXPECT_FALSE(events->isEnabled());
    EXPECT_TRUE(log::contains("ObjectActivity: Target - not handled!"));
    call(*events, "turnOn");
    EXPECT_TRUE(events->object().activeSelf());
}

// Only the component's own object is searched for a source. Without one the call does no more than
// log, and the message names the object so that it can be found in the scene.
TEST_F(ObjectEventsTest, PlaySoundPlaysTheOwnSourceOrLogsItsAbsence) {
    SceneObject& bell = world.createObject("Bell");
    bell.addComponent<AudioSource>()->clip = "click";
    call(*bell.addComponent<ObjectEvents>(), "playSound");
    EXPECT_EQ(plays(), 1);
    SceneObject& mute = world.createObject("Mute");
    call(*mute.addComponent<ObjectEvents>(), "playSound");
    EXPECT_TRUE(log::contains("No audio source found on scene object Mute"));
}

using TargetTransformTest = CoreTest;

// All three parts start away from their neutral values, so any part that is applied by default
// would show. Only the position changes, which means position is on by default with a zero target,
// while rotation and scale are off.
TEST_F(TargetTransformTest, DefaultsOnlyMoveToTheLocalOrigin) {
    SceneObject& o = world.createObject("Piece");
    o.setLocalPosition({1, 2, 3});
    o.setLocalEulerAngles({0, 0, 30});
    o.setLocalScale({2, 2, 2});
    call(*o.addComponent<TargetTransform>(), "execute");
    EXPECT_TRUE(o.localPosition().approx({0, 0, 0}));
    EXPECT_NEAR(o.localEulerAngles().z, 30, 1e-3);
    EXPECT_TRUE(o.localScale().approx({2, 2, 2}));
}

// The vase stands at (1, 1) and the shelf at (5, 1), so keeping the world place means a local
// position of (-4, 0). Had the old local position been carried over, the vase would have jumped to
// (6, 2). Rotation and scale are set as local values under the new parent.
TEST_F(TargetTransformTest, NewParentKeepsTheWorldPlaceWithoutPosition) {
    SceneObject& shelf = world.createObject("Shelf");
    shelf.setWorldPosition({5, 1, 0});
    SceneObject& o = world.createObject("Vase");
    o.setWorldPosition({1, 1, 0});
    auto* target = o.addComponent<TargetTransform>();
    target->isPosition = false;
    target->isRotation = true;
    target->rotation = {0, 0, 90};
    target->isScale = true;
    target->scale = {0.5f, 0.5f, 1};
    target->parentTransform = &shelf;
    call(*target, "execute");
    EXPECT_EQ(o.parent(), &shelf);
    EXPECT_TRUE(o.worldPosition().approx({1, 1, 0}));
    EXPECT_NEAR(o.localEulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(o.localScale().approx({0.5f, 0.5f, 1}));
}

// The angles are the amount added per physics step: 1 degree over 50 steps gives 50. After the
// stop, the second play goes on from there, and 30 frames are 25 steps, which gives 75.
TEST_F(ObjectEventsTest, ContinuousRotationTurnsPerPhysicsStepAndResumes) {
    SceneObject& wheel = world.createObject("Wheel");
    auto* turn = wheel.addComponent<TweenContinuousRotation>();
    turn->eulerAngles = {0, 0, 1};
    // A second passes before play, to show that the component does not start by itself and that
    // play does not catch up on the time before it.
    frames(60);
    EXPECT_NEAR(wheel.localEulerAngles().z, 0, 1e-3);
    call(*turn, "play");
    // One second of game time is 50 physics steps, whatever the frame rate.
    frames(60);
    EXPECT_NEAR(wheel.localEulerAngles().z, 50, 1e-2);
    call(*turn, "stop");
    frames(30);
    EXPECT_NEAR(wheel.localEulerAngles().z, 50, 1e-2);
    call(*turn, "play");
    frames(30);
    EXPECT_NEAR(wheel.localEulerAngles().z, 75, 1e-2);
}

TEST_F(ObjectEventsTest, AnimatorSetTriggerSetsTheNamedTrigger) {
    SceneObject& o = world.createObject("Chest");
    auto* animator = o.addComponent<Animator>();
    auto* setter = o.addComponent<AnimatorSetTrigger>();
    setter->animator = animator;
    setter->trigger = "open";
    call(*setter, "setTrigger");
    // No frame runs between the call and this check, so the flag is read before an animator update
    // could use it up.
    EXPECT_TRUE(animator->isTriggerSet("open"));
}

}  // namespace
}  // namespace lk::testing
