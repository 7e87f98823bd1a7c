// The way on past the last room of the build, with the shipped menu and rooms: continue keeps
// the player's place, leaving for a room still to come shows the main menu's note, slots of
// such rooms wait for updates, and the level list names the page on screen.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "game/core/level_table.h"
#include "game/flow/exit.h"
#include "tests/game/menus/menus_fixture.h"

namespace lk::menustest {
namespace {

// Shipped today: levels 1 to 25.
class ShippedRoute : public MenusTest {
protected:
    ShippedRoute() { useShippedGame(); }

    // Loads `scene` as the game does and runs its first frame.
    void enter(const std::string& scene) {
        ASSERT_TRUE(ScenesManager::Instance()->changeScene(scene)) << scene;
        frame(2);
        ASSERT_EQ(world().sceneName(), scene);
        // A room greets the player with its start hint, which takes every touch until closed.
        if (SceneObject* close = world().findByName("HintClose")) {
            tap(*close);
            wait(0.6);
        }
    }
    void openLevelList() {
        enter("MainMenu");
        tapNamed("LevelsButton");
        wait(0.3);
    }
    // The level states as (id, state) pairs.
    void setStates(const std::vector<std::pair<int, int>>& states) {
        for (auto [id, state] : states) setLevelState(id, state);
    }
    // What a click of the UI kit sends, without the frame that would carry out the scene load.
    void clickNow(const std::string& name) {
        must(world().findByName(name)).callNamed(Name("OnClick"));
    }

    // Looked up from the main buttons: a lookup by name sees active objects only.
    bool noteShown() {
        SceneObject& mainButtons = must(world().findByName("main_buttons"));
        return must(mainButtons.findChild("ComingSoon/ComingSoonPanel")).activeInHierarchy();
    }
    std::string pageRange() {
        return must(must(world().findByName("LevelPageRange")).getComponent<UiLabel>()).getText();
    }
    int lastLevel() { return preferences.getInt("LastLevel", 0); }
    Exit& door() { return must(must(world().findByName("Exit")).getComponent<Exit>()); }
    // Opens the room's door, taps the exit button it shows and runs the next scene's first
    // frame.
    void leaveThroughTheDoor() {
        door().open();
        tap(must(door().exitButton.get()));
        frame();
    }
};

constexpr int kOpened = 2;
constexpr int kAvailable = 1;
constexpr int kClosed = 0;

std::vector<std::pair<int, int>> everyLevel(int state, int except = 0, int exceptState = 0) {
    std::vector<std::pair<int, int>> states;
    for (int id = 1; id <= 100; ++id) states.emplace_back(id, id == except ? exceptState : state);
    return states;
}

struct RouteContinueCase {
    const char* name;
    int lastLevel;  // 0: nothing stored
    std::vector<std::pair<int, int>> states;
    const char* scene;
    friend void PrintTo(const RouteContinueCase& c, std::ostream* os) { *os << c.name; }
};

class ContinueOnTheShippedBuild : public ShippedRoute,
                                  public ::testing::WithParamInterface<RouteContinueCase> {};

TEST_P(ContinueOnTheShippedBuild, StartsTheLastBuiltRoomThePlayerMayEnterAndWritesNothing) {
    const RouteContinueCase& c = GetParam();
    if (c.lastLevel) preferences.setInt("LastLevel", c.lastLevel);
    setStates(c.states);
    enter("MainMenu");
    clearLog();
    clickNow("ContinueButton");
    EXPECT_EQ(world().pendingSceneName(), c.scene);
    // The room's door writes the last level when it starts; continue itself does not.
    EXPECT_EQ(lastLevel(), c.lastLevel);
    frame();
    EXPECT_EQ(world().sceneName(), c.scene);
    EXPECT_EQ(errorLines(), 0) << loggedLines();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueOnTheShippedBuild,
    ::testing::Values(
        RouteContinueCase{"FreshInstallation", 0, {}, "Level001"},
        RouteContinueCase{"BuiltLastLevel", 17, {{4, kOpened}, {17, kAvailable}}, "Level017"},
        RouteContinueCase{
            "PastTheLastBuiltRoom", 26, {{25, kOpened}, {26, kAvailable}}, "Level025"},
        RouteContinueCase{"SkipsBuiltRoomsThatAreClosed",
                          26,
                          {{4, kOpened}, {17, kClosed}, {24, kClosed}, {26, kAvailable}},
                          "Level004"},
        // Id 35 is the second place of level 24's room in the table.
        RouteContinueCase{"PastTheLastDoorFirstAvailableNotBuilt", 101,
                          everyLevel(kOpened, 40, kAvailable), "Level024"},
        // Level 100 has no room; id 99 is the second place of level 6's room in the table.
        RouteContinueCase{"PastTheLastDoorNoneAvailable", 101, everyLevel(kOpened), "Level006"}),
    [](const auto& p) { return std::string(p.param.name); });

struct RouteLeaveCase {
    const char* name;
    const char* room;
    bool skip;  // the pause menu's skip, else the exit button of the opened door
    const char* scene;
    bool note;
    friend void PrintTo(const RouteLeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeavingARoom : public ShippedRoute, public ::testing::WithParamInterface<RouteLeaveCase> {};

TEST_P(LeavingARoom, GoesToTheNextRoomOrToTheMenuThatSaysMoreAreComing) {
    const RouteLeaveCase& c = GetParam();
    enter(c.room);
    int next = door().getLevelId() + 1;
    int lastBefore = lastLevel();
    clearLog();
    if (c.skip) {
        clickNow("SkipButton");
        wait(0.6);
    } else {
        leaveThroughTheDoor();
    }
    EXPECT_EQ(world().sceneName(), c.scene);
    EXPECT_EQ(levelState(next), kAvailable);
    if (c.skip) {
        EXPECT_EQ(levelState(next - 1), kClosed) << "skipping solves nothing";
        if (c.note) {
            EXPECT_EQ(lastLevel(), lastBefore);
        }
    }
    // Paused on the way to the menu only.
    EXPECT_EQ(calls.musicPauses, (c.note || c.skip) ? 1 : 0);
    if (c.note) {
        EXPECT_TRUE(noteShown());
        // No attempt to load the room that is not there.
        EXPECT_FALSE(hasError("no such scene file")) << loggedLines();
    }
    EXPECT_EQ(errorLines(), 0) << loggedLines();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingARoom,
    ::testing::Values(RouteLeaveCase{"ExitToABuiltRoom", "Level003", false, "Level004", false},
                      RouteLeaveCase{"ExitOfTheLastBuiltRoom", "Level025", false, "MainMenu", true},
                      RouteLeaveCase{"ExitIntoTheLastBuiltRoom", "Level024", false, "Level025", false},
                      RouteLeaveCase{"SkipToABuiltRoom", "Level001", true, "Level002", false},
                      RouteLeaveCase{"SkipToARoomStillToCome", "Level025", true, "MainMenu", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShippedRoute, AfterTheLastRoomContinueReturnsToItNotToTheFirstLevel) {
    setStates(
        {{1, kOpened}, {2, kOpened}, {3, kOpened}, {4, kOpened}, {17, kOpened}, {25, kAvailable}});
    enter("Level025");
    door().open();
    EXPECT_EQ(lastLevel(), 26);
    tap(must(door().exitButton.get()));
    frame();
    ASSERT_EQ(world().sceneName(), "MainMenu");
    EXPECT_TRUE(noteShown());
    tapNamed("ContinueButton");
    EXPECT_EQ(world().sceneName(), "Level025");
    EXPECT_EQ(lastLevel(), 25);
}

TEST_F(ShippedRoute, TheNoteShowsOnceAndGoesAfterAFewSecondsOrATap) {
    enter("Level025");
    leaveThroughTheDoor();
    ASSERT_TRUE(noteShown());
    // Real time: the note goes even with game time stopped.
    world().time().setTimeScale(0);
    wait(3.9);
    EXPECT_TRUE(noteShown());
    wait(0.2);
    EXPECT_FALSE(noteShown());
    world().time().setTimeScale(1);

    // Arriving at the menu any other way shows nothing.
    enter("MainMenu");
    EXPECT_FALSE(noteShown());

    enter("Level025");
    leaveThroughTheDoor();
    ASSERT_TRUE(noteShown());
    tapNamed("ComingSoonPanel");
    EXPECT_FALSE(noteShown());
}

struct RouteSlotCase {
    const char* name;
    int level;  // its id: page (id - 1) / 25 + 1
    int state;
    Look look;
    bool tapLoads;
    friend void PrintTo(const RouteSlotCase& c, std::ostream* os) { *os << c.name; }
};

class LevelSlots : public ShippedRoute, public ::testing::WithParamInterface<RouteSlotCase> {};

TEST_P(LevelSlots, ARoomStillToComeWaitsForUpdatesAndIgnoresTaps) {
    const RouteSlotCase& c = GetParam();
    setLevelState(c.level, c.state);
    preferences.setInt("LastLevel", 3);
    openLevelList();
    const int page = (c.level - 1) / 25 + 1;
    for (int turn = 1; turn < page; ++turn) {
        tapNamed("ArrowRight");
        wait(0.4);
    }
    const int place = (c.level - 1) % 25 + 1;
    std::string slot = "L" + std::string(place < 10 ? "0" : "") + std::to_string(place);
    SceneObject& button =
        must(must(world().findByName("Stage" + std::to_string(page))).findChild(slot));
    EXPECT_EQ(lookOf(button), c.look);
    tap(button);
    frame();
    EXPECT_EQ(world().sceneName(), c.tapLoads ? levelTable()[c.level - 1] : "MainMenu");
    EXPECT_EQ(lastLevel(), c.tapLoads ? c.level : 3);
}

constexpr Look kNumberOnly{false, false, false, false, true, false};
constexpr Look kWaitsForUpdates{true, false, false, false, false, true};

INSTANTIATE_TEST_SUITE_P(
    Slots, LevelSlots,
    ::testing::Values(
        RouteSlotCase{"BuiltAndAvailable", 4, kAvailable, kNumberOnly, true},
        RouteSlotCase{
            "BuiltAndClosed", 17, kClosed, {false, false, true, true, true, false}, false},
        RouteSlotCase{
            "BuiltAndOpened", 21, kOpened, {false, true, false, false, true, false}, true},
        // Page 2 opens with ids 26 to 30, rooms still to come.
        RouteSlotCase{"StillToComeAndAvailable", 26, kAvailable, kWaitsForUpdates, false},
        RouteSlotCase{"StillToComeAndOpened", 27, kOpened, kWaitsForUpdates, false},
        RouteSlotCase{"StillToComeAndClosed", 28, kClosed, kWaitsForUpdates, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShippedRoute, TheLevelListNamesThePageOnScreen) {
    openLevelList();
    EXPECT_EQ(pageRange(), "1\u201325");
    for (const char* range : {"26\u201350", "51\u201375", "76\u2013100"}) {
        tapNamed("ArrowRight");
        wait(0.4);
        EXPECT_EQ(pageRange(), range);
    }
    tapNamed("ArrowLeft");
    wait(0.4);
    EXPECT_EQ(pageRange(), "51\u201375");

    // The menu reopens on the stored page, named as such.
    enter("MainMenu");
    EXPECT_EQ(pageRange(), "51\u201375");
}

}  // namespace
}  // namespace lk::menustest
