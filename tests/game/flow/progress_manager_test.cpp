// The progress store: level states, the last level and the stage switches as read from and
// written to the preferences store.
#include <gtest/gtest.h>

#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

using State = ProgressManager::LevelState::state;

// Checks how the progress store turns plain integers in the preferences into level states, a last
// level and stage switches, and how it loads levels by id. The tests write and read the
// preferences directly, so the exact key texts are part of what they pin down. The manager belongs
// to one scene, so after a scene change it has to be fetched again through Instance().
struct StoredCase {
    const char* name;
    bool present;
    int stored;
    int levelState;  // what getLevelState reads for a level stored so
    int lastLevel;   // what getLastLevel reads for "LastLevel" stored so
};

class ProgressReads : public GameTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ProgressReads, OutOfRangeValuesReadAsClosedAndLevelOne) {
    const StoredCase& c = GetParam();
    if (c.present) {
        // One number goes under both keys because the two ranges differ: 3 is no level state and
        // reads as 0, yet it is a valid last level and reads as 3. Minus one fits neither and
        // gives 0 and 1.
        preferences.setInt("level007.state", c.stored);
        preferences.setInt("LastLevel", c.stored);
    }
    ProgressManager* progress = ProgressManager::Instance();
    EXPECT_EQ(progress->getLevelState(7), c.levelState);
    EXPECT_EQ(progress->getLastLevel(), c.lastLevel);
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, ProgressReads,
    ::testing::Values(StoredCase{"Absent", false, 0, 0, 1}, StoredCase{"Zero", true, 0, 0, 1},
                      StoredCase{"One", true, 1, 1, 1}, StoredCase{"Two", true, 2, 2, 2},
                      StoredCase{"Three", true, 3, 0, 3}, StoredCase{"MinusOne", true, -1, 0, 1},
                      StoredCase{"Hundred", true, 100, 0, 100}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameTest, SetLevelStateWritesTheThreeDigitKeyAndLogsTheStateName) {
    ProgressManager::Instance()->setLevelState(12, State::Opened);
    // The default -9 is no state, so a key that was never written cannot pass for a stored one.
    EXPECT_EQ(preferences.getInt("level012.state", -9), 2);
    EXPECT_TRUE(log::contains("level 012 has been openedOpened"));

    ProgressManager::Instance()->setLevelState(100, State::Available);
    EXPECT_EQ(preferences.getInt("level100.state", -9), 1);
    EXPECT_TRUE(log::contains("level 100 has been openedAvailable"));

    // A negative id is written, not refused. The two zeros put before a one-digit number also go
    // before the sign, which gives "00-1".
    ProgressManager::Instance()->setLevelState(-1, State::Closed);
    EXPECT_TRUE(preferences.hasKey("level00-1.state"));
}

TEST_F(GameTest, StageOneIsOpenWithoutItsKeyOtherStagesNeedTheirs) {
    ProgressManager* progress = ProgressManager::Instance();
    EXPECT_TRUE(progress->StageIsOpen(1));
    EXPECT_FALSE(progress->StageIsOpen(2));
    EXPECT_FALSE(progress->StageIsOpen(0));
    preferences.setInt("Stage2isOpen", 1);
    EXPECT_TRUE(progress->StageIsOpen(2));
    // Only the value 1 opens a stage; another nonzero number leaves it closed.
    preferences.setInt("Stage3isOpen", 2);
    EXPECT_FALSE(progress->StageIsOpen(3));
}

TEST_F(GameTest, ProgressManagerIsRemadeInEachScene) {
    writeScene("Level002", "");
    ProgressManager* first = ProgressManager::Instance();
    EXPECT_EQ(ProgressManager::Instance(), first);
    ASSERT_TRUE(ScenesManager::Instance()->changeScene("Level002"));
    frame();
    ProgressManager* second = ProgressManager::Instance();
    ASSERT_NE(second, nullptr);
    // Comparing the address with `first` would prove little, since a new object may reuse freed
    // memory. The name and the count of one show that a single manager lives in the new scene.
    EXPECT_EQ(second->object().name(), "ProgressManager");
    EXPECT_EQ(world().findAll<ProgressManager>().size(), 1u);
}

TEST_F(GameTest, LoadLevelRequestsTheTableSceneOrFallsBack) {
    writeScene("Level001", "");
    writeScene("Level015", "");
    ProgressManager* progress = ProgressManager::Instance();
    // Id 31 stands for Level015 in the scene table, so the scene's name does not follow from the
    // id.
    EXPECT_TRUE(progress->loadLevel(31));
    frame();
    EXPECT_EQ(world().sceneName(), "Level015");
    // The table ends at 100, so 101 names no scene. The call returns false but still requests
    // Level001, which the next frame loads.
    EXPECT_FALSE(ProgressManager::Instance()->loadLevel(101));
    frame();
    EXPECT_EQ(world().sceneName(), "Level001");
}

}  // namespace
}  // namespace lk::gametest
