// Scene loads by name through the world's frame, and text resources by path.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixture.h"

namespace lk::testing {
namespace {

// Follows a scene from the request to the frame that puts it in place, and checks what remains
// when a request is refused. A request checks its file at once and returns false with a logged
// error if the scene is bad; a good one waits for the end of the frame, where a later request can
// still replace it. The last tests cover the quiet question whether a scene can be loaded, and
// which paths may be read as text resources.
std::string sceneWith(const std::string& objectName) {
    return R"({"objects": [{"name": ")" + objectName + R"("}]})";
}

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndTheLastRequestWins) {
    write("scenes/A.json", sceneWith("InA"));
    write("scenes/B.json", sceneWith("InB"));
    write("scenes/C.json", sceneWith("InC"));
    ASSERT_TRUE(library.requestLoad(world, "A"));
    frame();
    ASSERT_EQ(world.sceneName(), "A");

    ASSERT_TRUE(library.requestLoad(world, "B"));
    // Both requests succeed, since each names a good scene, but this one takes the place of the
    // one for B.
    ASSERT_TRUE(library.requestLoad(world, "C"));
    // Nothing changes during the calls; the caller runs on in the old scene.
    EXPECT_EQ(world.sceneName(), "A");
    EXPECT_NE(world.findByName("InA"), nullptr);
    frame();
    EXPECT_EQ(world.sceneName(), "C");
    EXPECT_EQ(world.findByName("InA"), nullptr);
    EXPECT_EQ(world.findByName("InB"), nullptr);
    EXPECT_NE(world.findByName("InC"), nullptr);
    // Counts scenes put in place, not requests: A and C make 2 out of three.
    EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST_F(SceneTest, BadOrMissingSceneIsNotPartOfTheBuildAndTheGameGoesOn) {
    write("scenes/Good.json", sceneWith("Still"));
    write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(library.requestLoad(world, "Good"));
    frame();

    EXPECT_TRUE(library.isPartOfBuild("Good"));
    EXPECT_FALSE(library.isPartOfBuild("Missing"));
    // Joined to the scenes folder, this name would lead to the existing Good.json, so false shows
    // that the name itself is refused.
    EXPECT_FALSE(library.isPartOfBuild("../scenes/Good"));
    // The check of "Missing" above has logged an error, which would spoil the count of 1 below.
    log::clear();
    EXPECT_FALSE(library.requestLoad(world, "Bad"));
    ASSERT_EQ(log::errorCount(), 1u);
    EXPECT_EQ(log::lines()[0].text,
              "assets/scenes/Bad.json:1: /objects/0/components/0/type: unknown component type "
              "\"Nope\"");
    // A refused request must leave nothing pending, or the frames below would replace the good
    // scene.
    EXPECT_FALSE(world.sceneChangePending());
    frames(2);
    EXPECT_EQ(world.sceneName(), "Good");
    EXPECT_NE(world.findByName("Still"), nullptr);

    log::clear();
    EXPECT_FALSE(library.isPartOfBuild("Missing"));
    // With no text to point into, the line has neither a line number nor a JSON path.
    EXPECT_EQ(log::lines().at(0).text, "assets/scenes/Missing.json: no such scene file");
}

TEST_F(SceneTest, AskingForASceneThatMayComeLaterIsQuietOnlyWhenItsFileIsAbsent) {
    write("scenes/Good.json", sceneWith("Still"));
    write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    log::clear();
    EXPECT_TRUE(library.hasLoadableScene("Good"));
    EXPECT_FALSE(library.hasLoadableScene("Missing"));
    EXPECT_FALSE(library.hasLoadableScene("../scenes/Good"));
    // Covers all three questions above: a good scene, an absent file and a refused name log
    // nothing. A file that exists but is bad does log its error, as the next check shows.
    EXPECT_EQ(log::errorCount(), 0u);
    EXPECT_FALSE(library.hasLoadableScene("Bad"));
    ASSERT_EQ(log::errorCount(), 1u);
    EXPECT_EQ(log::lines()[0].text,
              "assets/scenes/Bad.json:1: /objects/0/components/0/type: unknown component type "
              "\"Nope\"");
}

struct ResourceCase {
    const char* name;
    std::string path;
    bool found;
};

class TextResources : public SceneTest, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(TextResources, OnlyPlainPathsInsideTheResourcesFolderAreRead) {
    write("resources/LevelsHelp/HelpRu.json", R"({"items": []})");
    // This file and the one below lie outside the resources folder, exactly where "../secret" and
    // "LevelsHelp/../../scenes/Room" would lead. Without them those cases would fail to find a
    // file whatever the path check did.
    write("secret.json", "secret");
    write("scenes/Room.json", "room");
    std::optional<std::string> text = library.loadTextResource(GetParam().path);
    EXPECT_EQ(text.has_value(), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(*text, R"({"items": []})");
    }
}

// "./LevelsHelp/HelpRu" and "LevelsHelp//HelpRu" would reach the same file as the Plain case and
// are still refused, so a resource has one spelling. The NulByte path gives its length, 19 (17
// characters, the zero byte and an "x"); without it the string would end at the zero byte and
// equal the Plain path.
INSTANTIATE_TEST_SUITE_P(
    Paths, TextResources,
    ::testing::Values(ResourceCase{"Plain", "LevelsHelp/HelpRu", true},
                      ResourceCase{"Missing", "LevelsHelp/HelpXx", false},
                      ResourceCase{"ParentFolder", "../secret", false},
                      ResourceCase{"ParentInside", "LevelsHelp/../../scenes/Room", false},
                      ResourceCase{"Absolute", "/etc/passwd", false},
                      ResourceCase{"Backslash", "..\\secret", false},
                      ResourceCase{"CurrentFolder", "./LevelsHelp/HelpRu", false},
                      ResourceCase{"EmptyPart", "LevelsHelp//HelpRu", false},
                      ResourceCase{"Drive", "C:secret", false}, ResourceCase{"Empty", "", false},
                      ResourceCase{"NulByte", std::string("LevelsHelp/HelpRu\0x", 19), false}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace lk::testing
