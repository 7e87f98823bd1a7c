// Reading controller files: the format's parts, and damaged or refused files.
#include <gtest/gtest.h>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "tests/engine/anim/anim_test_support.h"

namespace lk {
namespace {

TEST(ControllerFormat, ReadsStatesTransitionsClipsAndEvents) {
    ControllerResult r = AnimationLibrary::parseController(R"({
      "defaultState": "b",
      "states": [{"name": "a"}, {"name": "b", "clip": "c", "loop": true}],
      "transitions": [{"from": "a", "to": "b", "trigger": "go"}, {"from": "b", "to": "a"}],
      "clips": [{"name": "c", "length": 2,
                 "bindings": [{"path": "Lid", "property": "active", "step": true,
                               "keys": [[0, 1], {"time": 1, "value": 0, "in": 0, "out": 0}]},
                              {"property": "localScale.x", "keys": [[0, 1, 0, 2], [1, 3, 2, 0]]}],
                 "events": [{"time": 1.5, "method": "open", "arg": "left"},
                            {"time": 0.5, "method": "turn", "arg": 0.25},
                            {"time": 0.5, "method": "on", "arg": true}]}]
    })",
                                                           "test.json");
    ASSERT_TRUE(r) << r.error;
    const AnimatorController& c = *r.controller;
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.defaultState, 1);
    EXPECT_EQ(c.states[0].clip, nullptr);
    ASSERT_NE(c.states[1].clip, nullptr);
    EXPECT_TRUE(c.states[1].loop);
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].trigger, Name("go"));
    EXPECT_TRUE(c.transitions[1].trigger.empty());

    const AnimationClip& clip = *c.states[1].clip;
    EXPECT_FLOAT_EQ(clip.duration(), 2);
    EXPECT_EQ(clip.bindings[0].path, "Lid");
    EXPECT_EQ(clip.bindings[0].curve.mode(), Curve::Mode::Step);
    EXPECT_FLOAT_EQ(clip.bindings[1].curve.keys()[0].outTangent, 2);
    EXPECT_EQ(clip.events[0].arg, MessageArg("left"));
    EXPECT_EQ(clip.events[1].arg, MessageArg(0.25f));
    EXPECT_EQ(clip.events[2].arg, MessageArg(true));
}

struct BadCase {
    const char* name;
    const char* json;
    const char* expected;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadControllerText : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadControllerText, IsRefusedWithTheProblem) {
    ControllerResult r = AnimationLibrary::parseController(GetParam().json, "panel.json");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(GetParam().expected), std::string::npos) << r.error;
    EXPECT_EQ(r.error.rfind("panel.json", 0), 0u) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadControllerText,
    ::testing::Values(
        BadCase{"SyntaxErrorGivesItsLine", "{\n  \"states\": [\n    {\"name\": \"a\",,}\n]}",
                "panel.json:3:"},
        BadCase{"NotAnObject", "[1, 2]", "top level: must be an object"},
        BadCase{"NoStates", R"({"states": []})", "\"states\" must list at least one state"},
        BadCase{"StateWithoutName", R"({"states": [{"clip": "x"}]})",
                "states[0]: \"name\" is missing"},
        BadCase{"UnknownClip", R"({"states": [{"name": "a", "clip": "x"}]})",
                "no clip named \"x\""},
        BadCase{"UnknownDefault", R"({"defaultState": "z", "states": [{"name": "a"}]})",
                "no state named \"z\""},
        BadCase{"TransitionToNowhere",
                R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})",
                "transitions[0]: no state named \"b\""},
        BadCase{"DuplicateState", R"({"states": [{"name": "a"}, {"name": "a"}]})",
                "a second state named \"a\""},
        BadCase{"KeyOfTheWrongShape",
                R"({"states": [{"name": "a"}], "clips": [{"name": "c",
                   "bindings": [{"property": "active", "keys": [[0, 1, 2]]}]}]})",
                "clips[0].bindings[0].keys[0]"},
        BadCase{"NegativeTime",
                R"({"states": [{"name": "a"}], "clips": [{"name": "c",
                   "events": [{"time": -1, "method": "m"}]}]})",
                "a time must not be negative"},
        BadCase{"WrongArgument",
                R"({"states": [{"name": "a"}], "clips": [{"name": "c",
                   "events": [{"time": 1, "method": "m", "arg": [1]}]}]})",
                "clips[0].events[0].arg"},
        BadCase{"TooDeep",
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                "nested deeper than"}),
    [](const ::testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

using ControllerFiles = test::AnimFixture;

TEST_F(ControllerFiles, BrokenOrRefusedFilesLeaveTheMachineIdleWithOneErrorEach) {
    writeController("broken", "{\n\"states\": [\n  {\"name\": \"a\"\n]}");
    const char* names[] = {"broken", "missing", "../animations/broken", "/etc/passwd"};
    const char* problems[] = {"animations/broken.json:4:1: syntax error",
                              "animations/missing.json: cannot be read", "refused", "refused"};
    std::vector<Animator*> machines;
    for (const char* name : names) {
        SceneObject& o = world().createObject(std::string("obj-") + name);
        auto* a = o.addComponent<Animator>();
        a->controller = name;
        machines.push_back(a);
    }
    frames(3);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        EXPECT_EQ(machines[i]->currentStateName(), "") << names[i];
        EXPECT_TRUE(log::contains(problems[i])) << problems[i];
    }
    // Written once, not at every frame.
    EXPECT_EQ(log::errorCount(), machines.size());
}

TEST_F(ControllerFiles, AFileIsReadOnceAndSharedByItsMachines) {
    writeController("ui/lamp", R"({"states": [{"name": "off"}]})");
    ControllerResult first = system_->library().controller("ui/lamp");
    ASSERT_TRUE(first) << first.error;
    std::filesystem::remove(assetRoot_ / "animations" / "ui" / "lamp.json");
    EXPECT_EQ(system_->library().controller("ui/lamp").controller, first.controller);
}

}  // namespace
}  // namespace lk
