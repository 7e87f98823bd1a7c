// The animation state machine: triggers, transitions, update time, events and the enabled flag.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace lk {
namespace {

using test::EventNotes;

// A panel that slides in on "show_menu" and out on the same trigger; "idle" and "busy" show a
// trigger that waits for a state that can take it.
constexpr const char* kPanel = R"({
  "defaultState": "closed",
  "states": [
    {"name": "closed", "clip": "hide"},
    {"name": "open", "clip": "show"},
    {"name": "busy", "clip": "spin", "loop": true}
  ],
  "transitions": [
    {"from": "closed", "to": "open", "trigger": "show_menu"},
    {"from": "open", "to": "closed", "trigger": "show_menu"},
    {"from": "open", "to": "busy", "trigger": "work"},
    {"from": "busy", "to": "closed"}
  ],
  "clips": [
    {"name": "hide", "bindings": [{"property": "localPosition.x", "keys": [[0, 0]]}]},
    {"name": "show", "bindings": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]},
    {"name": "spin", "length": 0.5, "loop": true,
     "events": [{"time": 0.3, "method": "count", "arg": 2},
                {"time": 0.1, "method": "count", "arg": 1},
                {"time": 0.1, "method": "ping"},
                {"time": 0.2, "method": "nobodyHere"}]}
  ]
})";

class AnimatorTest : public test::AnimFixture {
protected:
    // Writes the file before a test can make a machine that names it.
    AnimatorTest() { writeController("panel", kPanel); }

    // The controller is named without folder or extension. With realTime set, the machine keeps
    // running when the time scale is 0.
    Animator& makePanel(const std::string& name, bool realTime = false) {
        SceneObject& o = world().createObject(name);
        auto* animator = o.addComponent<Animator>();
        animator->controller = "panel";
        animator->updateInRealTime = realTime;
        return *animator;
    }
};

// The first frame enters the default state. The next one takes the transition and clears the
// trigger, but leaves the new state's time at 0; the clip advances from the frame after.
TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItStarts) {
    Animator& panel = makePanel("main_menu");
    frames(1);
    EXPECT_TRUE(panel.isInState("closed"));
    panel.setTrigger("show_menu");
    frames(1);
    EXPECT_TRUE(panel.isInState("open"));
    EXPECT_FALSE(panel.isTriggerSet("show_menu"));
    // The new state's clip starts at 0 and then runs.
    EXPECT_FLOAT_EQ(panel.stateTime(), 0);
    // The clip goes from 0 to 10 in one second, so 30 frames bring x to about 5.
    frames(30);
    EXPECT_NEAR(panel.object().localPosition().x, 5, 0.05f);
}

// Each trigger is given two frames on purpose. If it outlived the transition it started, the
// second frame would take the same trigger back again and the state would be wrong.
TEST_F(AnimatorTest, SameTriggerTogglesBetweenTwoStates) {
    Animator& panel = makePanel("help_menu");
    frames(1);
    panel.setTrigger("show_menu");
    frames(2);
    EXPECT_TRUE(panel.isInState("open"));
    panel.setTrigger("show_menu");
    frames(2);
    EXPECT_TRUE(panel.isInState("closed"));
    EXPECT_FLOAT_EQ(panel.object().localPosition().x, 0);
}

// A trigger that the current state cannot use stays set and does not block others. Here "work"
// waits in "closed" through several frames until "show_menu" opens the panel.
TEST_F(AnimatorTest, TriggerWithoutMatchingTransitionWaitsForAStateThatTakesIt) {
    Animator& panel = makePanel("title_bg");
    frames(1);
    panel.setTrigger("work");  // "closed" has no way out on "work".
    frames(3);
    EXPECT_TRUE(panel.isInState("closed"));
    EXPECT_TRUE(panel.isTriggerSet("work"));

    panel.setTrigger("show_menu");
    frames(1);
    EXPECT_TRUE(panel.isInState("open"));
    // A machine takes one transition a frame: "work" was already set when "open" was entered, yet
    // it moves on in the following frame.
    frames(1);
    EXPECT_TRUE(panel.isInState("busy"));
    EXPECT_FALSE(panel.isTriggerSet("work"));

    panel.setTrigger("work");
    panel.resetTrigger("work");
    EXPECT_FALSE(panel.isTriggerSet("work"));
}

// The first of the 31 frames makes the transition at clip time 0, and the other 30 add half a
// second, so the real-time menu reaches about 5. The door changes state too, but its clip stays at
// x = 0.
TEST_F(AnimatorTest, RealTimeMachineRunsWhileGameTimeStandsStill) {
    Animator& menu = makePanel("main_menu", true);
    Animator& door = makePanel("door");
    frames(1);
    menu.setTrigger("show_menu");
    door.setTrigger("show_menu");
    world().time().setTimeScale(0);
    frames(31);
    EXPECT_NEAR(menu.object().localPosition().x, 5, 0.05f);
    EXPECT_FLOAT_EQ(door.object().localPosition().x, 0);
    EXPECT_TRUE(door.isInState("open"));  // Transitions still happen; the clip stands still.
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderAndMissingReceiversAreReported) {
    Animator& gear = makePanel("Gear");
    auto* notes = gear.object().addComponent<EventNotes>();
    frames(1);
    gear.setTrigger("show_menu");
    frames(1);
    gear.setTrigger("work");
    frames(1);
    ASSERT_TRUE(gear.isInState("busy"));
    frames(60);  // Two full passes of the 0.5 s loop, but not the third's first event.

    const std::vector<std::string> pass = {"count 1", "ping", "count 2"};
    std::vector<std::string> expected = pass;
    expected.insert(expected.end(), pass.begin(), pass.end());
    EXPECT_EQ(notes->notes, expected);
    EXPECT_TRUE(log::contains("Message \"nobodyHere\" has no receiver on \"Gear\""));
}

// A trigger set while the machine is disabled is kept, and the first frame after enabling acts on
// it.
TEST_F(AnimatorTest, DisabledMachineNeitherAdvancesNorWrites) {
    Animator& panel = makePanel("main_menu");
    frames(1);
    panel.setTrigger("show_menu");
    frames(10);
    panel.setEnabled(false);
    float x = panel.object().localPosition().x;
    float t = panel.stateTime();
    panel.setTrigger("show_menu");
    // Moved by hand, so a machine that still wrote its clip would overwrite the -3.
    panel.object().setLocalPosition({-3, 0, 0});
    frames(20);
    EXPECT_FLOAT_EQ(panel.stateTime(), t);
    EXPECT_FLOAT_EQ(panel.object().localPosition().x, -3);
    EXPECT_TRUE(panel.isInState("open"));
    EXPECT_TRUE(panel.isTriggerSet("show_menu"));

    panel.setEnabled(true);
    frames(1);
    EXPECT_TRUE(panel.isInState("closed"));
    // Proves the clip was moving the panel before it was disabled; otherwise the unchanged values
    // above would show nothing.
    EXPECT_GT(x, 0);
}

}  // namespace
}  // namespace lk
