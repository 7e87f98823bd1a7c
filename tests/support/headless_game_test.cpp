// The harness itself: scenes from inline JSON, loads by name, the drawing step and the log.
#include "tests/support/headless_game.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace lk::testing {
namespace {

// Each test makes its own HeadlessGame, drives it through the public helpers, and then looks for
// the effect in the world, the null renderer, the asset folder or the log. The log is the one
// thing the games share: it belongs to the process, and making a game clears it.
TEST(HeadlessGame, InlineSceneIsBuiltIntoTheRunningScene) {
    HeadlessGame game;
    std::vector<SceneObject*> made = game.buildScene(
        R"({"objects": [{"name": "Lamp", "components": [{"type": "TestCallCounter"}]}]})");
    ASSERT_EQ(made.size(), 1u);
    SceneObject* lamp = game.world().findByName("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_NE(lamp->getComponent<CallCounter>(), nullptr);
}

TEST(HeadlessGame, BadInlineSceneFailsTheTestAndBuildsNothing) {
    HeadlessGame game;
    std::vector<SceneObject*> made;
    // The macro catches the failure that buildScene() notes, so the test passes only if exactly
    // one non-fatal failure holding this text was raised.
    EXPECT_NONFATAL_FAILURE(made = game.buildScene(R"({"objects": [{"components": [)"),
                            "the inline scene does not read");
    EXPECT_TRUE(made.empty());
}

TEST(HeadlessGame, LoadedSceneReplacesTheRunningOne) {
    HeadlessGame game;
    game.object("Before");
    // Only the bare object goes in here, while buildScene() takes a whole scene file with its
    // object list.
    ASSERT_TRUE(game.loadScene("Room", R"({"name": "Chair"})"));
    EXPECT_EQ(game.world().findByName("Before"), nullptr);
    EXPECT_NE(game.world().findByName("Chair"), nullptr);
}

TEST(HeadlessGame, DrawingRunsOncePerFrameOnlyWhenAskedFor) {
    HeadlessGame drawn({.drawing = true});
    drawn.frame(3);
    EXPECT_EQ(drawn.renderer.frameCount(), 3);
    HeadlessGame undrawn;
    undrawn.frame(3);
    EXPECT_EQ(undrawn.renderer.frameCount(), 0);
}

TEST(HeadlessGame, TapOnAUiButtonRunsItsClick) {
    HeadlessGame game;
    SceneObject& b = game.button("Ok", Vec3(0, 0, 0));
    CallCounter& counter = game.counterFor(b.getComponent<UiButton>()->onClick);
    // tap() rather than click(): the handler must have run within the frames that tap() steps
    // itself.
    game.tap(b);
    EXPECT_EQ(counter.calls, 1);
}

TEST(HeadlessGame, TheTemporaryAssetFolderGoesWithTheGame) {
    std::filesystem::path root;
    {
        HeadlessGame game;
        game.writeResource("Texts/Hello", R"({"text": "hi"})");
        // Copied, because assetRoot() returns a reference into the game, which is gone when the
        // path is checked below.
        root = game.assetRoot();
        EXPECT_TRUE(std::filesystem::exists(root / "resources" / "Texts" / "Hello.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(HeadlessGame, LogIsReadFromTheGamesStart) {
    log::error("before the game");
    HeadlessGame game;
    EXPECT_EQ(game.errorLines(), 0);
    log::error("during the game");
    EXPECT_TRUE(game.hasError("during the game"));
    EXPECT_EQ(game.linesWith("before the game"), 0);
}

}  // namespace
}  // namespace lk::testing
