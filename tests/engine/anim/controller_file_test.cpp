// Reading controller files: the format's parts, and damaged or refused files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/scene/json_document.h"
#include "tests/engine/anim/anim_test_support.h"

namespace lk {
namespace {

// Covers both spellings of a key, array and object, and the three argument kinds string, number
// and boolean, in one file that must parse without an engine or a file on disk.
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
    // Stops the test with the parser's message before the controller is dereferenced.
    ASSERT_TRUE(r) << r.error;
    const AnimatorController& c = *r.controller;
    ASSERT_EQ(c.states.size(), 2u);
    // States are referred to by index: "b" is the second in the list, so the default is 1.
    EXPECT_EQ(c.defaultState, 1);
    // A state may name no clip; its pointer is then null, and users of a state must allow for
    // that.
    EXPECT_EQ(c.states[0].clip, nullptr);
    ASSERT_NE(c.states[1].clip, nullptr);
    EXPECT_TRUE(c.states[1].loop);
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].trigger, Name("go"));
    // A transition written without "trigger" is valid and carries an empty name.
    EXPECT_TRUE(c.transitions[1].trigger.empty());

    const AnimationClip& clip = *c.states[1].clip;
    // The written "length" decides: the last key is at 1 s and the last event at 1.5 s, but the
    // clip lasts 2 s.
    EXPECT_FLOAT_EQ(clip.duration(), 2);
    EXPECT_EQ(clip.bindings[0].path, "Lid");
    EXPECT_EQ(clip.bindings[0].curve.mode(), Curve::Mode::Step);
    // A four-number key is time, value, in slope, out slope, so [0, 1, 0, 2] leaves its key with
    // slope 2.
    EXPECT_FLOAT_EQ(clip.bindings[1].curve.keys()[0].outTangent, 2);
    // Parsing keeps events in file order: the one at 1.5 s is still first, ahead of those at 0.5
    // s. Code that fires them has to see to the time order itself.
    EXPECT_EQ(clip.events[0].arg, MessageArg("left"));
    EXPECT_EQ(clip.events[1].arg, MessageArg(0.25f));
    // Compared as a boolean argument, so true must not have been turned into the integer 1.
    EXPECT_EQ(clip.events[2].arg, MessageArg(true));
}

// Standard JSON has no comments, but this reader accepts both the line and the block form. The
// sample also shows that "defaultState", "transitions" and "clips" may be left out.
TEST(ControllerFormat, CommentsAreAllowedAsInSceneFiles) {
    ControllerResult r = AnimationLibrary::parseController(R"({
      // The lamp's two states.
      "states": [{"name": "off"}, /* lit by a tap */ {"name": "on"}]
    })",
                                                           "lamp.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.controller->states.size(), 2u);
}

// One text that must be refused. The strings are owned because some rows build theirs at run time
// from the nesting helpers.
struct BadCase {
    const char* name;
    std::string json;
    // The whole error line: file, line, JSON path and problem.
    std::string expected;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Arrays inside arrays, `depth` deep.
std::string nestedArrays(int depth) {
    // A depth of 3 gives "[[[]]]".
    return std::string(depth, '[') + std::string(depth, ']');
}

// The JSON path of the innermost of `depth` nested arrays.
std::string nestedPath(int depth) {
    std::string path;
    // Starts at 1 because the outermost array is reached by its own key and adds no step: depth 3
    // gives "/0/0" and depth 1 an empty path.
    for (int i = 1; i < depth; ++i) path += "/0";
    return path;
}

class BadControllerText : public ::testing::TestWithParam<BadCase> {};

// The error is compared whole, so any change to the wording, the line or the path breaks rows of
// the table. The file name is just the label passed in; nothing is read from disk.
TEST_P(BadControllerText, IsRefusedWithFileLinePathAndProblem) {
    ControllerResult r = AnimationLibrary::parseController(GetParam().json, "panel.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, GetParam().expected);
}

// A missing member is reported at the object that lacks it ("/states/0"), a wrong value at the
// value itself ("/states/0/name"); "/" is the document's root. In TooDeep the outer object is
// level 1, so 64 arrays inside it reach level 65. The path stops at the last container within the
// limit, the 63rd array, which is "/states" and 62 times "/0". As for numbers, 1e39 fits a double
// but exceeds a float's maximum of about 3.4e38, and 3000000000 exceeds a 32-bit int's 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, BadControllerText,
    ::testing::Values(
        // The text itself.
        BadCase{"SyntaxErrorGivesItsLine", "{\n  \"states\": [\n    {\"name\": \"a\",,}\n]}",
                "panel.json:3: /states/0: syntax error while parsing object key - unexpected "
                "','; expected string literal"},
        BadCase{"TrailingComma", "{\"states\": [\n  {\"name\": \"a\"},\n]}",
                "panel.json:3: /states: syntax error while parsing value - unexpected ']'; "
                "expected '[', '{', or a literal"},
        BadCase{"EndsEarly", "{\"states\": [\n  {\"name\": \"a\"}",
                "panel.json:2: /states: syntax error while parsing array - unexpected end of "
                "input; expected ']'"},
        BadCase{"KeyTwice", "{\"states\": [{\"name\": \"a\"}],\n \"states\": []}",
                "panel.json:2: /: duplicate key \"states\""},
        BadCase{"TooDeep", "{\"states\": " + nestedArrays(kMaxJsonDepth) + "}",
                "panel.json:1: " + std::string("/states") + nestedPath(kMaxJsonDepth - 1) +
                    ": nested deeper than 64 levels"},
        // The document's shape.
        BadCase{"NotAnObject", "[1, 2]", "panel.json:1: /: expected an object, found an array"},
        BadCase{"NoStates", "{\"clips\": []}",
                "panel.json:1: /: \"states\" must list at least one state"},
        BadCase{"EmptyStates", "{\n\"states\": []}",
                "panel.json:2: /states: \"states\" must list at least one state"},
        BadCase{"StatesNotAList", "{\"states\": {\"name\": \"a\"}}",
                "panel.json:1: /states: expected an array, found an object"},
        BadCase{"StateNotAnObject", "{\"states\": [\"a\"]}",
                "panel.json:1: /states/0: expected an object, found a string"},
        BadCase{"StateWithoutName", "{\"states\": [\n  {\"clip\": \"x\"}]}",
                "panel.json:2: /states/0: missing \"name\""},
        BadCase{"EmptyName", "{\"states\": [{\"name\": \"\"}]}",
                "panel.json:1: /states/0/name: must not be empty"},
        BadCase{"LoopNotABool", "{\"states\": [\n  {\"name\": \"a\",\n   \"loop\": \"yes\"}]}",
                "panel.json:3: /states/0/loop: expected true/false, found a string"},
        BadCase{"ClipNameNotAString",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": 7}]}",
                "panel.json:1: /clips/0/name: expected a string, found an integer"},
        // Names that must match.
        BadCase{"UnknownClip", "{\"states\": [{\"name\": \"a\",\n  \"clip\": \"x\"}]}",
                "panel.json:2: /states/0/clip: no clip named \"x\""},
        BadCase{"DuplicateClip",
                "{\"states\": [{\"name\": \"a\"}],\n \"clips\": [{\"name\": \"c\"},\n  "
                "{\"name\": \"c\"}]}",
                "panel.json:3: /clips/1/name: a second clip named \"c\""},
        BadCase{"UnknownDefault", "{\"defaultState\": \"z\", \"states\": [{\"name\": \"a\"}]}",
                "panel.json:1: /defaultState: no state named \"z\""},
        BadCase{"TransitionToNowhere",
                "{\"states\": [{\"name\": \"a\"}],\n \"transitions\": [{\"from\": \"a\", \"to\": "
                "\"b\"}]}",
                "panel.json:2: /transitions/0/to: no state named \"b\""},
        BadCase{"TransitionFromNowhere",
                "{\"states\": [{\"name\": \"a\"}],\n \"transitions\": [{\"from\": \"q\", \"to\": "
                "\"a\"}]}",
                "panel.json:2: /transitions/0/from: no state named \"q\""},
        BadCase{"TransitionWithoutTarget",
                "{\"states\": [{\"name\": \"a\"}], \"transitions\": [{\"from\": \"a\"}]}",
                "panel.json:1: /transitions/0: missing \"to\""},
        BadCase{"DuplicateState", "{\"states\": [{\"name\": \"a\"},\n {\"name\": \"a\"}]}",
                "panel.json:2: /states/1/name: a second state named \"a\""},
        // Keys and events.
        BadCase{"KeyOfTheWrongShape",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"bindings\": [{\"property\": \"active\", \"keys\": [[0, 1, 2]]}]}]}",
                "panel.json:2: /clips/0/bindings/0/keys/0: a key is [time, value] or [time, "
                "value, inSlope, outSlope]"},
        BadCase{"KeyObjectWithoutValue",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"bindings\": [{\"property\": \"active\", \"keys\": [{\"time\": 0}]}]}]}",
                "panel.json:2: /clips/0/bindings/0/keys/0: a key needs \"time\" and \"value\""},
        BadCase{"KeyValueNotANumber",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"bindings\": [{\"property\": \"active\", \"keys\": [[0, \"on\"]]}]}]}",
                "panel.json:2: /clips/0/bindings/0/keys/0/1: expected a number, found a string"},
        BadCase{"NoKeys",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"bindings\": [{\"property\": \"active\"}]}]}",
                "panel.json:2: /clips/0/bindings/0: \"keys\" must list at least one key"},
        BadCase{"NumberTooLargeForTheCurve",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"bindings\": [{\"property\": \"active\", \"keys\": [[0, 1e39]]}]}]}",
                "panel.json:2: /clips/0/bindings/0/keys/0/1: number out of range"},
        BadCase{"NegativeTime",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"events\": [{\"time\": -1, \"method\": \"m\"}]}]}",
                "panel.json:2: /clips/0/events/0/time: a time must not be negative"},
        BadCase{"EventWithoutTime",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"events\": [{\"method\": \"m\"}]}]}",
                "panel.json:2: /clips/0/events/0: missing \"time\""},
        BadCase{"WrongArgument",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"events\": [{\"time\": 1, \"method\": \"m\", \"arg\": [1]}]}]}",
                "panel.json:2: /clips/0/events/0/arg: expected an integer, a number, a string or "
                "true/false, found an array"},
        BadCase{"ArgumentTooLargeForAnInteger",
                "{\"states\": [{\"name\": \"a\"}], \"clips\": [{\"name\": \"c\",\n"
                "  \"events\": [{\"time\": 1, \"method\": \"m\", \"arg\": 3000000000}]}]}",
                "panel.json:2: /clips/0/events/0/arg: integer out of range"}),
    [](const ::testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

using ControllerFiles = test::AnimFixture;

// A machine whose controller cannot be loaded must stay without a state and report it once. Names,
// problems and machines share one order, so index i means the same case in all three.
TEST_F(ControllerFiles, BrokenOrRefusedFilesLeaveTheMachineIdleWithOneErrorEach) {
    // The state's closing brace is missing, so the parser trips over the "]" on the fourth line.
    writeController("broken", "{\n\"states\": [\n  {\"name\": \"a\"\n]}");
    // One byte over the limit. Blanks alone would also be a syntax error, so the expected "file
    // too large" shows that the size is checked first.
    writeController("huge", std::string(kMaxJsonFileBytes + 1, ' '));
    // "../animations/broken" leads back to a file that exists, so its refusal is about the form of
    // the name and not about a file that cannot be found.
    const char* names[] = {"broken", "missing", "huge", "../animations/broken", "/etc/passwd"};
    // Messages are matched from the last part of the asset root onwards, since the folder's name
    // differs from run to run.
    const std::string folder = assetRoot_.filename().string() + "/animations/";
    const std::string problems[] = {
        folder + "broken.json:4: /states/0: syntax error while parsing object - unexpected ']'",
        folder + "missing.json: cannot be read", folder + "huge.json: file too large", "refused",
        "refused"};
    std::vector<Animator*> machines;
    for (const char* name : names) {
        SceneObject& o = world().createObject(std::string("obj-") + name);
        auto* a = o.addComponent<Animator>();
        a->controller = name;
        machines.push_back(a);
    }
    // More than one frame, so that a machine which tried again each frame would log 15 errors for
    // the five names instead of 5.
    frames(3);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        // An empty name means that no state was entered.
        EXPECT_EQ(machines[i]->currentStateName(), "") << names[i];
        EXPECT_TRUE(log::contains(problems[i])) << problems[i];
    }
    // Written once, not at every frame.
    EXPECT_EQ(log::errorCount(), machines.size());
}

// The file is deleted after the first read, so the second request can succeed only from what the
// library kept. Comparing the pointers shows that both callers get the same controller object and
// not an equal copy. The name also shows that a subfolder is allowed.
TEST_F(ControllerFiles, AFileIsReadOnceAndSharedByItsMachines) {
    writeController("ui/lamp", R"({"states": [{"name": "off"}]})");
    ControllerResult first = system_->library().controller("ui/lamp");
    ASSERT_TRUE(first) << first.error;
    std::filesystem::remove(assetRoot_ / "animations" / "ui" / "lamp.json");
    EXPECT_EQ(system_->library().controller("ui/lamp").controller, first.controller);
}

// Reads the real asset folder through a library of its own, without an engine, so a damaged
// controller file fails here with its error line. Files in subfolders are not visited, because
// directory_iterator does not descend.
TEST(ShippedControllerFiles, EveryOneReadsAndErrorsNameTheAssetFolder) {
    AnimationLibrary library(LATCHKEY_TEST_ASSET_DIR);
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::string(LATCHKEY_TEST_ASSET_DIR) + "/animations")) {
        if (entry.path().extension() != ".json") continue;
        // The stem drops the folder and ".json", which the library adds again when it looks up a
        // name.
        ControllerResult r = library.controller(entry.path().stem().string());
        EXPECT_TRUE(r) << r.error;
        ++read;
    }
    // Without this, a folder with no controller files would pass, because the loop would have
    // checked nothing.
    EXPECT_GT(read, 0);
    // The whole text is compared, so the error must name the file from the asset folder down, with
    // no longer path in front of it.
    EXPECT_EQ(library.controller("no_such_controller").error,
              "assets/animations/no_such_controller.json: cannot be read");
}

}  // namespace
}  // namespace lk
