// Bad scene data: each case gives exactly one error line naming the file, the line, the JSON
// path and the problem, and the scene is not part of the build.
#include <gtest/gtest.h>

#include "engine/scene/json_document.h"
#include "tests/engine/scene/scene_fixture.h"

namespace lk::testing {
namespace {

// Each case pairs the whole text of one scene file with the single error line it must give. The
// test writes that text as Bad.json beside a set of prepared objects, then sends it through two
// routes: preparing the scene, which hands the error back to the caller, and asking if it is part
// of the build, which logs it. Small builders make the common scene shapes, so that a case spells
// out little more than its fault. The error is compared whole, so a change to the loader's
// wording, line counting or JSON paths has to be matched in these texts.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters and digits, as gtest asks.
    const char* name;
    // Kept as a std::string because the NulByte case has a zero byte inside its text, where a C
    // string would end.
    std::string text;  // The whole of assets/scenes/Bad.json.
    std::string error;
};

// A scene whose third line holds one component on object "P"; "Room/Panel" carries a Sound.
std::string withComponent(const std::string& component) {
    return "{\"objects\": [\n"
           "  {\"name\": \"Room\", \"children\": [{\"name\": \"Panel\", \"components\": "
           "[{\"type\": \"Sound\"}]}]},\n"
           "  {\"name\": \"P\", \"components\": [" +
           component + "]}\n]}\n";
}

// The value goes in as raw JSON, so a text must bring its own quotes: "\"yes\"" gives a string,
// while "1.5" gives a number.
std::string probeField(const std::string& field, const std::string& value) {
    return withComponent("{\"type\": \"Probe\", \"" + field + "\": " + value + "}");
}

const std::string kAt = "assets/scenes/Bad.json:";
const std::string kProbe = "assets/scenes/Bad.json:3: /objects/1/components/0/";

// The error names the innermost container being read: the 64th, 63 levels below the top.
std::string deepError() {
    std::string path;
    // With a limit of 64 this adds "/0" 63 times, since the outermost array is the document itself
    // and adds no part to the path. The message below holds 64 as plain text, so a new limit means
    // changing that text as well.
    for (int i = 0; i < kMaxJsonDepth - 1; ++i) path += "/0";
    return kAt + "1: " + path + ": nested deeper than 64 levels";
}

// The writers make prepared objects that break a limit only when they are placed inside each
// other; each of their files is well formed when read alone.
class BadScenes : public SceneTest, public ::testing::WithParamInterface<BadCase> {
protected:
    // Prepared objects Chain0 to Chain40, each placing the next (Chain40 places none).
    void writeChain(int last) {
        for (int i = 0; i <= last; ++i) {
            // The separating comma belongs to this optional part, so the last file, where it is
            // empty, remains valid JSON: {"name": "C40"}.
            std::string next = i < last ? ", \"children\": [{\"prepared\": \"Chain" +
                                              std::to_string(i + 1) + "\"}]"
                                        : "";
            write("prepared/Chain" + std::to_string(i) + ".json",
                  "{\"name\": \"C" + std::to_string(i) + "\"" + next + "}");
        }
    }

    // Bush0 to Bush5: each places ten copies of the next, 10^5 objects once placed.
    void writeBush() {
        // Counted from the leaves up, Bush5 is 1 object, Bush4 is 1 + 10 = 11, and so on to 11111
        // for Bush1. Four copies of Bush1 under Bush0 make 1 + 4 * 11111 = 44445 objects, and a
        // fifth makes 55556, past the limit of 50000. That is why TooManyObjectsOncePlaced expects
        // /children/4. The nesting is only six deep, so the limit of 32 levels does not get in
        // first.
        for (int i = 0; i <= 5; ++i) {
            std::string children;
            // The test of i stands in the inner condition so that Bush5 gets an empty "children"
            // list and the nesting ends there.
            for (int k = 0; i < 5 && k < 10; ++k) {
                children += std::string(k ? ", " : "") + "{\"prepared\": \"Bush" +
                            std::to_string(i + 1) + "\"}";
            }
            write("prepared/Bush" + std::to_string(i) + ".json",
                  "{\"name\": \"B\", \"children\": [" + children + "]}");
        }
    }
};

TEST_P(BadScenes, GiveOneClearErrorAndAreNotPartOfTheBuild) {
    // Has one Sound on its root and one child, "Arrow". The override cases just miss these: "Arow"
    // is no child, and ":Sound[1]" asks for a second Sound when the only one has index 0.
    write(
        "prepared/Exit.json",
        R"({"name": "Exit", "components": [{"type": "Sound"}], "children": [{"name": "Arrow"}]})");
    // Places itself, so it has to be reported as a cycle; following it would have no end.
    write("prepared/Loop.json", R"({"prepared": "Loop"})");
    // Reaches well past the limit of 32 levels. The scene places Chain0 as the first level, so
    // Chain31 is the 32nd, and the error is expected at the child of Chain31 that would place
    // Chain32.
    writeChain(40);
    writeBush();
    write("scenes/Bad.json", GetParam().text);
    std::string error;
    // This route returns the error through the pointer, and null in place of a scene.
    EXPECT_EQ(library.prepare("Bad", &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
    // Drops whatever was logged so far, so that the count below covers the build check alone.
    log::clear();
    EXPECT_FALSE(library.isPartOfBuild("Bad"));
    // An ASSERT, because the next line reads entry 0 and needs the test to stop here when the log
    // is empty.
    ASSERT_EQ(log::errorCount(), 1u);
    EXPECT_EQ(log::lines()[0].text, GetParam().error);
}

// Several inputs sit just past a limit. withComponent already puts a Sound on "Panel", so four
// more make 5 against a cap of 4. Seventeen letters exceed the 16 bytes of `label`, and 4294967296
// is 2^32, too big for a 32-bit int. The number 3 is no Mode, because the values are 0, 1 and 7.
// NulByte gives its length, 29, since the string would otherwise end at the zero byte and test a
// truncated file instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadCase{"SyntaxError", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
                kAt + "3: /objects/0: syntax error while parsing object key - unexpected '}'; "
                      "expected string literal"},
        BadCase{"TruncatedFile", "{\"objects\": [\n  {\"name\": \"A\"",
                kAt + "2: /objects/0: syntax error while parsing object - unexpected end of "
                      "input; expected '}'"},
        BadCase{"EmptyFile", "",
                kAt + "1: /: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
        BadCase{"TooDeep", std::string(10000, '['), deepError()},
        BadCase{"NotAnObject", "[1, 2]",
                kAt + "1: /: a scene file holds an object {\"objects\": [...]}, found an array"},
        BadCase{"DuplicateKey", "{\"objects\": [], \"objects\": []}",
                kAt + "1: /: duplicate key \"objects\""},
        BadCase{"NulByte", std::string("{\"objects\": [{\"name\": \"A\0\"}]}", 29),
                kAt +
                    "1: /objects/0: syntax error while parsing value - invalid string: control "
                    "character U+0000 (NUL) must be escaped to \\u0000; last read: '\"A<U+0000>'"},
        BadCase{"EscapedNul", R"({"objects": [{"name": "A\u0000"}]})",
                kAt + "1: /objects/0: text may not contain the NUL character"},
        BadCase{"InvalidUtf8", "{\"objects\": [{\"name\": \"A\xff\"}]}",
                kAt + "1: /objects/0: syntax error while parsing value - invalid string: "
                      "ill-formed UTF-8 byte; last read: '\"A<0xFF>'"},
        BadCase{"UnknownObjectKey", "{\"objects\": [\n{\"name\": \"A\", \"tga\": \"x\"}]}",
                kAt + "2: /objects/0/tga: unknown key \"tga\" (expected one of: name, tag, layer, "
                      "active, position, rotation, scale, components, children)"},
        BadCase{"MissingName", "{\"objects\": [{\"tag\": \"x\"}]}",
                kAt + "1: /objects/0: missing \"name\""},
        BadCase{"UnknownComponent", withComponent(R"({"type": "BoxColider2D"})"),
                kProbe + "type: unknown component type \"BoxColider2D\""},
        BadCase{"UnknownField", probeField("sise", "1"),
                kProbe + "sise: unknown field \"sise\" of component type Probe"},
        BadCase{"BoolGivenString", probeField("flag", "\"yes\""),
                kProbe + "flag: expected true or false, found a string"},
        BadCase{"IntGivenFraction", probeField("count", "1.5"),
                kProbe + "count: expected an integer, found a number"},
        BadCase{"IntOutOfRange", probeField("count", "4294967296"),
                kProbe + "count: integer out of range"},
        BadCase{"FloatGivenString", probeField("ratio", "\"x\""),
                kProbe + "ratio: expected a number, found a string"},
        BadCase{"StringGivenNumber", probeField("label", "3"),
                kProbe + "label: expected a string, found an integer"},
        BadCase{"EnumUnknownName", probeField("mode", "\"Blinky\""),
                kProbe + "mode: no value \"Blinky\" (expected one of: \"Off\", \"On\", \"Blink\")"},
        BadCase{"EnumUnknownNumber", probeField("mode", "3"),
                kProbe + "mode: no value 3 (expected one of: \"Off\", \"On\", \"Blink\")"},
        BadCase{"Vec2GivenString", probeField("size", "\"a\""),
                kProbe + "size: expected a 2D vector [x, y], found a string"},
        BadCase{
            "Vec3TooShort", probeField("offset", "[1]"),
            kProbe + "offset: expected a 3D vector [x, y, z] or [x, y], found an array of 1 items"},
        BadCase{"ColorBadHex", probeField("color", "\"#ff00\""),
                kProbe + "color: expected a colour [r, g, b, a] from 0 to 1, or \"#rrggbbaa\", "
                         "found \"#ff00\""},
        BadCase{"Color32ChannelTooBig", probeField("tint", "[300, 0, 0]"),
                kProbe + "tint/0: a channel is from 0 to 255"},
        BadCase{"ObjectGivenNumber", probeField("target", "5"),
                kProbe + "target: expected an object path such as \"Room/Drawer\", or null, found "
                         "an integer"},
        BadCase{"BrokenObjectReference", probeField("target", "\"Room/Drawr\""),
                kProbe + "target: no object \"Room/Drawr\" in this scene"},
        BadCase{"ComponentOfWrongType", probeField("lamp", "\"Room/Panel:Sound\""),
                kProbe + "lamp: \"Room/Panel:Sound\" is of type Sound, but this field takes Lamp"},
        BadCase{"ComponentMissing", probeField("lamp", "\"Panel\""),
                kProbe + "lamp: \"Panel\" has no Lamp"},
        BadCase{"ListElementWrongType", probeField("points", "[[1, 2], [1]]"),
                kProbe + "points/1: expected a 2D vector [x, y], found an array of 1 items"},
        BadCase{"DelegateUnknownMethod",
                probeField("onTap", R"([{"target": "Panel:Sound", "method": "switchOn"}])"),
                kProbe + "onTap/0/method: Sound has no operation \"switchOn\""},
        BadCase{"DelegateNoAnswer", probeField("onTap", R"([{"target": "Panel", "method": "x"}])"),
                kProbe + "onTap/0/target: no component of \"Panel\" answers \"x\""},
        BadCase{
            "DelegateWrongArg",
            withComponent(
                R"({"type": "Lamp"}, {"type": "Probe", "onTap": [{"target": "P", "method": "setLevel", "arg": "4"}]})"),
            kAt + "3: /objects/1/components/1/onTap/0/arg: expected an integer, found a string"},
        BadCase{
            "DelegateArgToNoArgMethod",
            withComponent(
                R"({"type": "Lamp"}, {"type": "Probe", "onTap": [{"target": "P", "method": "switchOn", "arg": 1}]})"),
            kAt + "3: /objects/1/components/1/onTap/0/arg: \"switchOn\" takes no argument"},
        BadCase{"UnknownPreparedObject", "{\"objects\": [\n  {\"prepared\": \"Exitt\"}]}",
                kAt +
                    "2: /objects/0/prepared: no prepared object \"Exitt\" (no prepared/Exitt.json "
                    "or resources/Exitt.json)"},
        BadCase{"OldPreparedKey", "{\"objects\": [\n  {\"prefab\": \"Exit\"}]}",
                kAt + "2: /objects/0/prefab: the key \"prefab\" is now called \"prepared\""},
        BadCase{"PreparedObjectContainsItself", "{\"objects\": [{\"prepared\": \"Loop\"}]}",
                "assets/prepared/Loop.json:1: /prepared: prepared object \"Loop\" contains itself"},
        BadCase{
            "BadOverridePath",
            "{\"objects\": [{\"prepared\": \"Exit\", \"overrides\": {\n  \"Arow:Sound\": {}}}]}",
            kAt + "2: /objects/0/overrides/Arow:Sound: no object \"Arow\" inside this prepared "
                  "object"},
        BadCase{"OverrideOfMissingComponent",
                "{\"objects\": [{\"prepared\": \"Exit\", \"overrides\": {\":Sound[1]\": {}}}]}",
                kAt + "1: /objects/0/overrides/:Sound[1]: \"(root)\" has no Sound[1]"},
        BadCase{"PreparedObjectsNestedTooDeep", "{\"objects\": [{\"prepared\": \"Chain0\"}]}",
                "assets/prepared/Chain31.json:1: /children/0/prepared: prepared objects placed "
                "inside each other more than 32 levels deep"},
        BadCase{"TooManyObjectsOncePlaced", "{\"objects\": [{\"prepared\": \"Bush0\"}]}",
                "assets/prepared/Bush0.json:1: /children/4/prepared: more than 50000 objects "
                "once its prepared objects are placed"},
        BadCase{
            "TooManyComponentsOfACappedType",
            withComponent(
                R"({"type": "Sound"}, {"type": "Sound"}, {"type": "Sound"}, {"type": "Sound"})"),
            kAt + "1: /: holds 5 Sound components, more than 4 (once its prepared objects are "
                  "placed)"},
        BadCase{"PositionTooFar", "{\"objects\": [{\"name\": \"A\", \"position\": [1, 1e13]}]}",
                kAt + "1: /objects/0/position/1: a number from -10000 to 10000, found 1e+13"},
        BadCase{"ScaleTooLarge", "{\"objects\": [{\"name\": \"A\", \"scale\": [1e13, 1, 1]}]}",
                kAt + "1: /objects/0/scale/0: a number from -10000 to 10000, found 1e+13"},
        BadCase{"NegativeSize", probeField("size", "[-1, 2]"),
                kProbe + "size/0: a number from 0 to 100, found -1"},
        BadCase{"HugeSize", probeField("size", "[1, 1e25]"),
                kProbe + "size/1: a number from 0 to 100, found 1e+25"},
        BadCase{"ListPointOutOfRange", probeField("points", "[[1, 2], [1, -1e19]]"),
                kProbe + "points/1/1: a number from -100 to 100, found -1e+19"},
        BadCase{"ListTooLong", probeField("points", "[[0, 0], [1, 0], [1, 1], [0, 1], [0, 2]]"),
                kProbe + "points: expected a list of 0 to 4 items, found 5"},
        BadCase{"TextTooLong", probeField("label", "\"" + std::string(17, 'x') + "\""),
                kProbe + "label: a text of at most 16 bytes, found 17"},
        BadCase{"OverrideUnknownField",
                "{\"objects\": [{\"prepared\": \"Exit\", \"overrides\": {\":Sound\": {\"volum\": "
                "1}}}]}",
                kAt + "1: /objects/0/overrides/:Sound/volum: unknown field \"volum\" of component "
                      "type Sound"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace lk::testing
