// The door: opening once, the progress it records, its item check, and the exit button.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/flow/exit.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

class DoorTest : public GameTest {
protected:
    // The scenes written below refer to prepared objects by name, so these folders must be in
    // place before the first scene is entered.
    DoorTest() {
        for (const char* folder : {"prepared", "animations"}) {
            copyAssets(LATCHKEY_TEST_ASSET_DIR, folder);
        }
    }

    // Enters a scene named `scene` that holds the shipped camera and door, the door set as given.
    Exit& enterWithDoor(const std::string& scene, bool touchToOpen = true,
                        const std::string& required = "") {
        // `required` is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes. An empty string, the default, leaves the door without a required item in
        // these tests.
        writeScene(scene, R"({"prepared": "GameCamera"},
            {"prepared": "Exit", "overrides": {":Exit": {"isTouchToOpen": )" +
                              std::string(touchToOpen ? "true" : "false") +
                              R"(, "requiredObjectToOpen": ")" + required + R"("}}})");
        ScenesManager::Instance()->changeScene(scene);
        // The scene change needs frames to take effect, so the lookups by name come after them.
        frame(2);
        animator = named("Exit/Door").getComponent<Animator>();
        return testing::must(named("Exit").getComponent<Exit>());
    }

    // Null until enterWithDoor has run, and tied to the scene it entered.
    Animator* animator = nullptr;
};

// Opens the door by three routes, a delayed call and two direct ones, and expects the advert, the
// animation trigger and the sound to happen once.
TEST_F(DoorTest, OpeningTwiceOpensOnce) {
    Exit& exit = enterWithDoor("Level005");
    exit.openDelayed_1();
    exit.open();
    EXPECT_EQ(calls.interstitials, 1);
    EXPECT_TRUE(animator->isTriggerSet("open"));
    SceneObject* arrow = exit.arrow.get();
    SceneObject* button = exit.exitButton.get();
    AudioSource* openSound = exit.soundOpen.get();
    ASSERT_TRUE(arrow && button && openSound);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    // The voice identifies this one playback. If the sound were started again, the comparison
    // below would see a different voice.
    VoiceId voice = openSound->voice();
    EXPECT_NE(voice, VoiceId{});
    // The trigger is still set from the first opening. Without this reset the later check could
    // not tell an old trigger from a new one.
    animator->resetTrigger("open");

    exit.open();
    // Leaves time for the opening requested through openDelayed_1 to come due, so that a second
    // opening caused by it would show in the checks below.
    wait(1.1);
    EXPECT_EQ(calls.interstitials, 1);
    EXPECT_FALSE(animator->isTriggerSet("open"));
    EXPECT_EQ(openSound->voice(), voice);
    EXPECT_TRUE(exit.getIsOpened());
}

// Entering already records the level as the last one, before anything is solved. Opening then
// stores state 2 for this level and state 1 for the next, and moves LastLevel from 7 to 8.
TEST_F(DoorTest, OpeningRecordsTheLevelAndMakesTheNextAvailable) {
    Exit& exit = enterWithDoor("Level007");
    EXPECT_EQ(exit.getLevelId(), 7);
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 7);
    exit.open();
    EXPECT_EQ(preferences.getInt("level007.state", 0), 2);
    EXPECT_EQ(preferences.getInt("level008.state", 0), 1);
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 8);
}

// Entering lowers LastLevel from 20 to 7, so it means the level last visited, not the highest
// reached. As level 7 is already solved, opening does not move it on to 8, but the interstitial is
// still shown.
TEST_F(DoorTest, ReplayingASolvedLevelChangesOnlyTheLastLevel) {
    preferences.setInt("level007.state", 2);
    preferences.setInt("level008.state", 1);
    preferences.setInt("LastLevel", 20);
    Exit& exit = enterWithDoor("Level007");
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 7);
    exit.open();
    EXPECT_EQ(preferences.getInt("level007.state", 0), 2);
    EXPECT_EQ(preferences.getInt("level008.state", 0), 1);
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 7);
    EXPECT_EQ(calls.interstitials, 1);
}

// A solved next level must not fall back from state 2 to 1. LastLevel stays at 5 as well, because
// it moves on only when the next level is newly made available.
TEST_F(DoorTest, OpeningBeforeAnAlreadySolvedLevelLeavesItAlone) {
    preferences.setInt("level006.state", 2);
    Exit& exit = enterWithDoor("Level005");
    exit.open();
    EXPECT_EQ(preferences.getInt("level005.state", 0), 2);
    EXPECT_EQ(preferences.getInt("level006.state", 0), 2);
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 5);
}

// The fallback id is used for saving too: opening this door marks level 1 as solved and makes
// level 2 available.
TEST_F(DoorTest, ASceneOutsideTheTableCountsAsLevelOne) {
    Exit& exit = enterWithDoor("Workshop");
    EXPECT_EQ(exit.getLevelId(), 1);
    exit.open();
    EXPECT_EQ(preferences.getInt("level001.state", 0), 2);
    EXPECT_EQ(preferences.getInt("level002.state", 0), 1);
}

// With isTouchToOpen off the door's collider is disabled, so a tap finds nothing to hit.
// touchableEnable makes the same tap work.
TEST_F(DoorTest, TapsOpenTheDoorOnlyWhileTouchable) {
    Exit& exit = enterWithDoor("Level003", false);
    EXPECT_FALSE(exit.object().getComponent<Collider2D>()->enabled());
    tap(exit.object());
    EXPECT_FALSE(exit.getIsOpened());
    exit.touchableEnable();
    tap(exit.object());
    EXPECT_TRUE(exit.getIsOpened());
}

// Touch is switched on here, so the required item alone is what keeps the door shut.
TEST_F(DoorTest, ADoorThatNeedsAnItemIgnoresTaps) {
    Exit& exit = enterWithDoor("Level003", true, "key");
    tap(exit.object());
    EXPECT_FALSE(exit.getIsOpened());
}

// Missing means that no scene file is written; Broken means that the file exists but names a
// component type that cannot be created.
enum class NextScene { Present, Missing, Broken };

struct ExitButtonCase {
    const char* name;
    NextScene next;
    const char* expectedScene;
    int musicPauses;
    // Whether the main menu is told that more rooms are coming.
    bool note;
    // A missing room is expected and asked about quietly; a broken one names its file.
    int errorLines;
};

class ExitButtonTest : public DoorTest, public ::testing::WithParamInterface<ExitButtonCase> {};

// Starts from level 11, so the button looks for Level012. The menu scene is written in every case,
// because two of the three fall back to it.
TEST_P(ExitButtonTest, LeadsToTheNextLevelOrTheMainMenu) {
    const ExitButtonCase& c = GetParam();
    writeScene("MainMenu", "");
    writeScene("Level001", "");
    if (c.next == NextScene::Present) writeScene("Level012", "");
    if (c.next == NextScene::Broken) {
        writeScene("Level012", R"({"name": "X", "components": [{"type": "Nope"}]})");
    }
    Exit& exit = enterWithDoor("Level011");
    exit.open();
    frame();
    SceneObject* button = exit.exitButton.get();
    ASSERT_NE(button, nullptr);
    // Drops what entering and opening have logged, so that errorLines counts only what the tap on
    // the button causes.
    clearLog();
    tap(*button);
    EXPECT_EQ(world().sceneName(), c.expectedScene);
    EXPECT_EQ(calls.musicPauses, c.musicPauses);
    // Taking the note also clears it, which is why the second call must return false in every
    // case.
    EXPECT_EQ(ScenesManager::Instance()->takeMoreRoomsNote(), c.note);
    EXPECT_FALSE(ScenesManager::Instance()->takeMoreRoomsNote()) << "the note shows once";
    EXPECT_EQ(errorLines(), c.errorLines) << loggedLines();
}

// Missing and Broken look the same to the player: main menu, one music pause and the note. They
// differ in the log, with 0 lines against 1.
INSTANTIATE_TEST_SUITE_P(
    NextScene, ExitButtonTest,
    ::testing::Values(ExitButtonCase{"Present", NextScene::Present, "Level012", 0, false, 0},
                      ExitButtonCase{"Missing", NextScene::Missing, "MainMenu", 1, true, 0},
                      ExitButtonCase{"Broken", NextScene::Broken, "MainMenu", 1, true, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lk::gametest
