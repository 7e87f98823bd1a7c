// Required references: a scene that leaves one unset, null or pointing at the wrong kind of
// target gives one error line and is not part of the build; a complete one loads.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixture.h"

namespace lk::testing {
namespace {

// Line 2: "Room" with "Panel" (a Sound) and an inactive "Bulb" (a Lamp); line 3: "L" (a
// Lamp); line 4: "Board" with the Switchboard, whose fields are `fields`.
std::string board(const std::string& fields) {
    return "{\"objects\": [\n"
           "  {\"name\": \"Room\", \"children\": [{\"name\": \"Panel\", \"components\": "
           "[{\"type\": \"Sound\"}]}, {\"name\": \"Bulb\", \"active\": false, \"components\": "
           "[{\"type\": \"Lamp\"}]}]},\n"
           "  {\"name\": \"L\", \"components\": [{\"type\": \"Lamp\"}]},\n"
           "  {\"name\": \"Board\", \"components\": [{\"type\": \"Switchboard\"" +
           fields + "}]}\n]}\n";
}

// Each of these four sets one required field validly and brings its own leading comma, so a case
// can drop or replace any of them and still be well-formed JSON.
const std::string kLever = ", \"lever\": \"L\"";
const std::string kLamp = ", \"lamp\": \"L\"";
const std::string kPanel = ", \"panel\": \"Room/Panel\"";
const std::string kBulbs = ", \"bulbs\": [\"L\"]";
// Start of the error for a field of the Switchboard: file, line, then the JSON path down to the
// component. A case appends the field name and the reason.
const std::string kBoard = "assets/scenes/Board.json:4: /objects/2/components/0/";

// A prepared switchboard that sets everything but the lever, on its child "Desk" (line 3),
// for the placing scene to set.
const char* kPreparedBoard = R"({"name": "Board", "children": [
  {"name": "Desk", "components": [{"type": "Lamp"}, {"type": "Sound"},
    {"type": "Switchboard", "lamp": "Desk", "panel": "Desk", "bulbs": ["Desk"]}]}]})";

struct RequiredCase {
    const char* name;
    std::string scene;  // The whole of assets/scenes/Board.json.
    std::string error;  // Empty: the scene loads.
};

// SceneTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RequiredReferences : public SceneTest, public ::testing::WithParamInterface<RequiredCase> {};

// Each case goes through the library twice: prepare() hands the error back through its pointer,
// and isPartOfBuild() writes the same text to the log. The prepared object is written for every
// case, though only the last four place it.
TEST_P(RequiredReferences, RefuseAnUnmetOneWithOneErrorLine) {
    write("prepared/Board.json", kPreparedBoard);
    write("scenes/Board.json", GetParam().scene);
    std::string error;
    std::shared_ptr<const PreparedScene> scene = library.prepare("Board", &error);
    EXPECT_EQ(error, GetParam().error);
    // Drops whatever prepare() may have logged, so the count below covers isPartOfBuild() alone.
    log::clear();
    EXPECT_EQ(library.isPartOfBuild("Board"), GetParam().error.empty());
    if (!GetParam().error.empty()) {
        EXPECT_EQ(scene, nullptr);
        // Stops the test here if nothing was logged, since the next line reads the first log
        // entry.
        ASSERT_EQ(log::errorCount(), 1u);
        EXPECT_EQ(log::lines()[0].text, GetParam().error);
    } else {
        EXPECT_EQ(log::errorCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredReferences,
    ::testing::Values(
        RequiredCase{"AllSet", board(kLever + kLamp + kPanel + kBulbs), ""},
        RequiredCase{"InactiveAndDisabledTargetsAreFine",
                     board(", \"lever\": \"Room/Bulb\", \"lamp\": \"Bulb\", \"panel\": \"Panel\", "
                           "\"bulbs\": [\"Bulb\", \"L\"]"),
                     ""},
        RequiredCase{"ObjectAbsent", board(kLamp + kPanel + kBulbs),
                     kBoard + "lever: required reference is not set"},
        RequiredCase{"ObjectNull", board(", \"lever\": null" + kLamp + kPanel + kBulbs),
                     kBoard + "lever: required reference is not set"},
        RequiredCase{"ObjectNamingNothing",
                     board(", \"lever\": \"Levr\"" + kLamp + kPanel + kBulbs),
                     kBoard + "lever: no object \"Levr\" in this scene"},
        RequiredCase{"ComponentNull", board(kLever + ", \"lamp\": null" + kPanel + kBulbs),
                     kBoard + "lamp: required reference is not set"},
        RequiredCase{"ComponentOfWrongType",
                     board(kLever + ", \"lamp\": \"Panel:Sound\"" + kPanel + kBulbs),
                     kBoard + "lamp: \"Panel:Sound\" is of type Sound, but this field takes Lamp"},
        RequiredCase{"ComponentOnAnObjectWithoutOne",
                     board(kLever + ", \"lamp\": \"Panel\"" + kPanel + kBulbs),
                     kBoard + "lamp: \"Panel\" has no Lamp"},
        RequiredCase{"ObjectWithoutTheComponentItMustCarry",
                     board(kLever + kLamp + ", \"panel\": \"L\"" + kBulbs),
                     kBoard + "panel: \"L\" has no Sound, which this reference needs"},
        RequiredCase{"ListEmpty", board(kLever + kLamp + kPanel + ", \"bulbs\": []"),
                     kBoard + "bulbs: required list of references is empty"},
        RequiredCase{"ListWithANull", board(kLever + kLamp + kPanel + ", \"bulbs\": [\"L\", null]"),
                     kBoard + "bulbs/1: required reference is not set"},
        RequiredCase{"PreparedSetByTheScene",
                     "{\"objects\": [\n  {\"name\": \"L\"},\n  {\"prepared\": \"Board\", "
                     "\"overrides\": {\"Desk:Switchboard\": {\"lever\": \"/L\"}}}\n]}",
                     ""},
        RequiredCase{"PreparedLeftUnset",
                     "{\"objects\": [\n  {\"name\": \"L\"},\n  {\"prepared\": \"Board\"}\n]}",
                     "assets/scenes/Board.json:3: /objects/1/overrides/Desk:Switchboard/lever: "
                     "required reference is not set"},
        RequiredCase{"PreparedOverrideWithoutIt",
                     "{\"objects\": [\n  {\"name\": \"L\"},\n  {\"prepared\": \"Board\", "
                     "\"overrides\": {\n    \"Desk:Switchboard\": {\"spare\": \"/L\"}}}\n]}",
                     "assets/scenes/Board.json:4: /objects/1/overrides/Desk:Switchboard/lever: "
                     "required reference is not set"},
        RequiredCase{"PreparedOverrideSetsNull",
                     "{\"objects\": [\n  {\"name\": \"L\"},\n  {\"prepared\": \"Board\", "
                     "\"overrides\": {\"Desk:Switchboard\": {\n    \"lever\": null}}}\n]}",
                     "assets/scenes/Board.json:4: /objects/1/overrides/Desk:Switchboard/lever: "
                     "required reference is not set"}),
    [](const auto& c) { return std::string(c.param.name); });

// Goes one step beyond checking: the scene is built, and the references are followed to see which
// objects they reach.
TEST_F(SceneTest, APreparedSceneBuildsItsRequiredReferencesFromTheOverrides) {
    write("prepared/Board.json", kPreparedBoard);
    write("scenes/Board.json", R"({"objects": [{"name": "L"},
        {"prepared": "Board", "overrides": {"Desk:Switchboard": {"lever": "/L"}}}]})");
    // The error text is optional; a null pointer is accepted in its place.
    std::shared_ptr<const PreparedScene> scene = library.prepare("Board", nullptr);
    // Both this and the check on `made` must stop the test, because the pointers are dereferenced
    // right after.
    ASSERT_NE(scene, nullptr);
    SceneLibrary::build(world, *scene);
    const Switchboard* made = world.findFirst<Switchboard>();
    ASSERT_NE(made, nullptr);
    // The leading slash in "/L" reaches out of the prepared object to the scene's own "L".
    EXPECT_EQ(made->lever.get(), world.findByName("L"));
    // The prepared file's own reference to "Desk" still resolves to the Desk built from it,
    // untouched by the override that set the lever.
    EXPECT_EQ(&made->lamp->object(), world.findByName("Desk"));
}

TEST_F(SceneTest, APreparedObjectThatLeavesARequiredReferenceCannotBePlacedAlone) {
    write("prepared/Board.json", kPreparedBoard);
    log::clear();
    EXPECT_EQ(library.instantiatePrepared(world, "Board"), nullptr);
    ASSERT_EQ(log::errorCount(), 1u);
    EXPECT_EQ(log::lines()[0].text,
              "assets/prepared/Board.json:3: /children/0/components/2/lever: required reference "
              "is not set");
    // The refusal leaves nothing half built: no Switchboard has been added to the world.
    EXPECT_EQ(world.findFirst<Switchboard>(), nullptr);
}

}  // namespace
}  // namespace lk::testing
