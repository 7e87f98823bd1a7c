// The scene table and its lookups, scene changes with their fallback and time-scale reset, and
// the root singleton.
#include <gtest/gtest.h>

#include <set>

#include "game/flow/game_manager.h"
#include "game/flow/scenes_manager.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

// Checks the table that maps level ids to scene names, the scene changes built on it, and the root
// object with its stage page. Ids count from 1 and several ids may share a scene, so going from id
// to name and back gives the first id of that name. A scene change is only a request: the scene is
// replaced, and game time restarted, in the next frame, which is why the tests run a frame before
// they look at the result.
struct TableCase {
    int id;
    const char* scene;
    int idOfScene;  // getIdByLevelName(scene): the first position of that name
};

class SceneTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(SceneTable, IdsAndNamesMapThroughTheFirstOccurrence) {
    const TableCase& c = GetParam();
    // Made outside a world: the lookups need no running game.
    ScenesManager probe;
    // The way there and back is not symmetric. Id 31 gives Level015, whose first position is 15,
    // while id 32 gives Level094, which first appears at 32.
    EXPECT_EQ(probe.getLevelById(c.id), c.scene);
    EXPECT_EQ(ScenesManager::getIdByLevelName(c.scene), c.idOfScene);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SceneTable,
    ::testing::Values(TableCase{1, "Level001", 1}, TableCase{7, "Level007", 7},
                      TableCase{30, "Level030", 30}, TableCase{31, "Level015", 15},
                      TableCase{32, "Level094", 32}, TableCase{49, "Level100", 49},
                      TableCase{59, "Level002", 2}, TableCase{95, "Level102", 95},
                      TableCase{98, "Level007", 7}, TableCase{100, "Level098", 100}),
    [](const auto& p) { return "Id" + std::to_string(p.param.id); });

TEST(SceneTableShape, HoldsHundredEntriesOfSeventyEightNames) {
    const auto& table = ScenesManager::levelAssociation();
    EXPECT_EQ(ScenesManager::getLevelsCount(), 100);
    // With 78 names in 100 places, 22 places repeat a name given elsewhere in the table.
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 78u);
}

TEST(SceneTableShape, OutOfRangeIdsGiveNamesNoSceneHasAndUnknownNamesCountAsOne) {
    ScenesManager probe;
    for (int id : {0, 101, -5}) {
        std::string name = probe.getLevelById(id);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(name.rfind("MenuLevels", 0), 0u) << name;
        // An unknown name also yields 1, so a result of 1 does not tell the first level from a
        // name that was not found.
        EXPECT_EQ(ScenesManager::getIdByLevelName(name), 1);
    }
    EXPECT_EQ(ScenesManager::getIdByLevelName("MainMenu"), 1);
    // The lookup minds upper and lower case: with a small l the name is unknown and does not give
    // 15.
    EXPECT_EQ(ScenesManager::getIdByLevelName("level015"), 1);
    EXPECT_FALSE(probe.isGameScene("MainMenu"));
    EXPECT_TRUE(probe.isGameScene("Level007"));
}

TEST_F(GameTest, ChangeSceneToAMissingSceneRequestsTheFirstLevel) {
    writeScene("Level001", R"({"name": "InFirst"})");
    ScenesManager* scenes = ScenesManager::Instance();
    log::clear();
    EXPECT_FALSE(scenes->changeScene("Level094"));
    EXPECT_EQ(log::errorCount(), 1u);
    // The request alone has not changed the scene yet; the frame below carries it out.
    EXPECT_EQ(world().sceneName(), "");
    frame();
    EXPECT_EQ(world().sceneName(), "Level001");
    EXPECT_NE(world().findByName("InFirst"), nullptr);
    // The scene manager survives the load.
    EXPECT_EQ(ScenesManager::Instance(), scenes);
}

TEST_F(GameTest, ALevelIsBuiltWhenTheBuildCanLoadItsScene) {
    writeScene("Level015", "");
    writeScene("Level094", R"({"name": "X", "components": [{"type": "Nope"}]})");
    ScenesManager* scenes = ScenesManager::Instance();
    log::clear();
    EXPECT_TRUE(scenes->isLevelBuilt(15));
    // Id 31 names the same room as id 15.
    EXPECT_TRUE(scenes->isLevelBuilt(31));
    // A scene that was never written, or an id outside the table, is an ordinary "no" and logs
    // nothing.
    EXPECT_FALSE(scenes->isLevelBuilt(16));
    EXPECT_FALSE(scenes->isLevelBuilt(0));
    EXPECT_FALSE(scenes->isLevelBuilt(101));
    EXPECT_EQ(log::errorCount(), 0u);
    // Id 32 leads to Level094, whose scene exists but names an unknown component type. That counts
    // as not built and is logged as an error, unlike an absent scene.
    EXPECT_FALSE(scenes->isLevelBuilt(32));
    EXPECT_EQ(log::errorCount(), 1u);
}

TEST_F(GameTest, ChangeSceneSwitchesMultiTouchBackOn) {
    writeScene("Level003", "");
    input->input().setMultiTouchEnabled(false);
    ScenesManager::Instance()->changeScene("Level003");
    // Checked without a frame in between: multi-touch comes back with the call itself, whereas the
    // time scale waits for the load.
    EXPECT_TRUE(input->input().multiTouchEnabled());
}

TEST_F(GameTest, ASceneChangeRestartsGameTimeEvenWhenPausedAfterTheRequest) {
    writeScene("MainMenu", "");
    writeScene("Level004", "");
    ScenesManager* scenes = ScenesManager::Instance();
    world().time().setTimeScale(0);
    ASSERT_TRUE(scenes->changeScene("MainMenu"));
    // A pause applied later in the same frame, by the old scene, must not reach the new one.
    world().time().setTimeScale(0);
    frame();
    EXPECT_EQ(world().sceneName(), "MainMenu");
    EXPECT_EQ(world().time().timeScale(), 1.0f);

    world().time().setTimeScale(0);
    scenes->reloadScene();
    // The reload request leaves the scale at 0; it returns to 1 when the scene is built in the
    // next frame.
    EXPECT_EQ(world().time().timeScale(), 0.0f);
    frame();
    EXPECT_EQ(world().time().timeScale(), 1.0f);

    // The fallback load restarts time too.
    world().time().setTimeScale(0);
    writeScene("Level001", "");
    EXPECT_FALSE(scenes->changeScene("Nowhere"));
    frame();
    EXPECT_EQ(world().sceneName(), "Level001");
    EXPECT_EQ(world().time().timeScale(), 1.0f);
}

TEST_F(GameTest, ReloadSceneBuildsTheRunningSceneAgain) {
    writeScene("Level009", R"({"name": "Fresh"})");
    ScenesManager* scenes = ScenesManager::Instance();
    ASSERT_TRUE(scenes->changeScene("Level009"));
    frame();
    // Marks the old object. Had the scene not been rebuilt, the changed name would still be found
    // below.
    world().findByName("Fresh")->setName("Touched");
    scenes->reloadScene();
    frame();
    EXPECT_EQ(scenes->getCurrentLevelName(), "Level009");
    EXPECT_TRUE(scenes->isRunGameScene());
    EXPECT_NE(world().findByName("Fresh"), nullptr);
    EXPECT_EQ(world().findByName("Touched"), nullptr);
}

int countNamed(World& world, const std::string& name) {
    int n = 0;
    // Walks the objects and counts, because findByName hands back a single object and would hide a
    // duplicate.
    world.forEachObject(true, [&](SceneObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
}

TEST_F(GameTest, OneRootSingletonAfterSeveralReturnsToTheMainMenu) {
    // Each visit to the menu brings another GameManager on LevelList. It must give way to the one
    // on the root container, while LevelList itself stays.
    writeScene("MainMenu", R"({"name": "LevelList", "components": [{"type": "GameManager"}]})");
    writeScene("Level001", "");
    ScenesManager* scenes = ScenesManager::Instance();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(scenes->changeScene("MainMenu"));
        frame(2);
        EXPECT_EQ(countNamed(world(), GameManager::containerName), 1) << "round " << round;
        EXPECT_EQ(world().findAll<GameManager>().size(), 1u) << "round " << round;
        SceneObject* list = world().findByName("LevelList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getComponent<GameManager>(), nullptr);
        ASSERT_TRUE(scenes->changeScene("Level001"));
        frame();
    }
    EXPECT_EQ(countNamed(world(), "ScenesManager"), 1);
    // Three visits to the menu still make the audio manager and start the music update just once.
    EXPECT_EQ(calls.audioManagersMade, 1);
    EXPECT_EQ(calls.updatePlaying, 1);
}

TEST_F(GameTest, StagePageStaysWithinTheFourPages) {
    GameManager* root = GameManager::Instance();
    EXPECT_EQ(root->getCurrentStage(), 0);
    EXPECT_EQ(root->getStageCount(), 4);
    root->stagePrevious();
    EXPECT_EQ(root->getCurrentStage(), 0);
    // From page 0 the five steps give 1, 2, 3, 3, 3: the last page holds and does not wrap round.
    for (int i = 0; i < 5; ++i) root->stageNext();
    EXPECT_EQ(root->getCurrentStage(), 3);
    root->stagePrevious();
    EXPECT_EQ(preferences.getInt("CurrentStage", -1), 2);
}

TEST_F(GameTest, AStoredPageThatDoesNotExistReadsAsTheNearestAndIsRepairedOnTheNextChange) {
    GameManager* root = GameManager::Instance();
    struct Case {
        int stored;
        int shown;
        int afterNext;
    };
    log::clear();
    // Reading clamps the stored page, and steps count from the clamped value. 2147483647 reads as
    // 3, then goes 3, 2, 3; -1 reads as 0, then goes 1, 0, 1. The smallest int is written as a
    // subtraction because 2147483648 does not fit in an int.
    for (Case c :
         {Case{2147483647, 3, 3}, Case{4, 3, 3}, Case{-1, 0, 1}, Case{-2147483647 - 1, 0, 1}}) {
        preferences.setInt("CurrentStage", c.stored);
        EXPECT_EQ(root->getCurrentStage(), c.shown) << c.stored;
        root->stageNext();
        root->stagePrevious();
        root->stageNext();
        EXPECT_EQ(preferences.getInt("CurrentStage", -9), c.afterNext) << c.stored;
    }
    // Four bad values in a row give one error line in total, not one per value or per read.
    EXPECT_EQ(log::errorCount(), 1u);
}

}  // namespace
}  // namespace lk::gametest
