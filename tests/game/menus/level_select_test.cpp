// The level list: the looks of the level buttons, page slides with their lock, taps on level
// buttons and the continue button, all through taps on the UI.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/tween.h"
#include "game/flow/game_manager.h"
#include "game/menus/level_select.h"
#include "tests/game/menus/menus_fixture.h"

namespace lk::menustest {
namespace {

// Builds the level list by hand and drives it through taps, reading the result from the objects
// and from the stored preferences. Two Stage objects serve four pages of 25 levels: an arrow tap
// stores the new page in CurrentStage, and the stage that slides in takes that page's numbers.
// Level states and CurrentStage must be stored before buildMenu, since the menu takes them up as
// it starts. The button looks and the continue button are checked on the same menu.
class LevelSelect : public MenusTest {
protected:
    // Every room of the first page is built here; rooms still to come are covered with the
    // shipped menu and levels.
    LevelSelect() {
        for (int id = 1; id <= Stage::kLevelsPerStage; ++id) {
            writeScene("Level" + threeDigits(id), "");
        }
    }

    // The main menu's level list: two pages of 25 buttons one page width apart, the arrows
    // wired to the menu by delegates, and the continue button.
    void buildMenu() {
        SceneObject& list = world().createObject("LevelListPanel", &uiRoot());
        SceneObject& holder = world().createObject("LevelMenu", &list);
        menu = holder.addComponent<LevelSelectMenuButtons>();
        menu->stage1 = page("Stage1", 0, list);
        // The second stage waits one page width to the right, off screen, ready for the first
        // slide.
        menu->stage2 = page("Stage2", kPageWidth, list);
        SceneObject& left = button("ArrowLeft", Vec3(-180, -280, 0));
        // The delegates call the menu's methods by name. Renaming a method without changing these
        // strings would not stop the build, but the arrows would no longer reach it.
        left.getComponent<UiButton>()->onClick.add(ComponentRef(menu), Name("LeftButtonClick"));
        SceneObject& right = button("ArrowRight", Vec3(180, -280, 0));
        right.getComponent<UiButton>()->onClick.add(ComponentRef(menu), Name("RightButtonClick"));
        menu->buttonLeft = &left;
        menu->buttonRight = &right;
        button("Continue", Vec3(0, -350, 0)).addComponent<ButtonContinue>();
        frame();
    }

    Stage* page(const std::string& name, float x, SceneObject& parent) {
        SceneObject& o = world().createObject(name, &parent);
        o.setLocalPosition(Vec3(x, 0, 0));
        Stage* stage = o.addComponent<Stage>();
        for (int i = 0; i < Stage::kLevelsPerStage; ++i) {
            // Five columns and five rows, 80 apart, filled row by row from the top left. Slot 7
            // has column 2 and row 1 and lies at (0, 220); slot 24 lies at (160, -20), above the
            // arrows.
            Vec3 at(-160.0f + 80.0f * static_cast<float>(i % 5),
                    300.0f - 80.0f * static_cast<float>(i / 5), 0);
            SceneObject& b = button(name + "_" + std::to_string(i), at, &o);
            LevelButton* level = b.addComponent<LevelButton>();
            level->LevelNumberLabel = world().createObject("Number", &b).addComponent<UiLabel>();
            SceneObject& closed = world().createObject("Closed", &b);
            closed.addComponent<UiSprite>();
            // The closed mark has its own animator because the looks tell a drawn closed mark from
            // its running animation.
            closed.addComponent<Animator>();
            level->Closed = &closed;
            level->Opened = &look("Opened", b);
            level->Available = &look("Available", b);
            SceneObject& waiting = world().createObject("wait_updates", &b);
            waiting.addComponent<UiLabel>()->setText("soon");
            level->wait_updates = &waiting;
            // The order in this list decides the level number: on page p, slot i shows p * 25 + i
            // + 1.
            stage->arrButtons.push_back(level);
        }
        return stage;
    }
    SceneObject& look(const std::string& name, SceneObject& parent) {
        SceneObject& o = world().createObject(name, &parent);
        o.addComponent<UiSprite>();
        return o;
    }

    // The two stages swap roles with each slide, so ask again after a slide; a reference kept from
    // before would be to the page that went out.
    Stage& onScreen() { return must(menu->onScreen()); }
    LevelButton& slot(int index) { return must(onScreen().arrButtons[index]); }
    // Gives null for a hidden arrow, so the tests read the pointer itself as shown or hidden.
    SceneObject* arrow(const char* name) { return world().findByName(name); }
    int storedStage() { return preferences.getInt("CurrentStage", 0); }

    static constexpr float kPageWidth = 480;
    LevelSelectMenuButtons* menu = nullptr;
};

// Nothing is stored beforehand, so the menu itself has to write state 1 for level 1 as it starts.
// The loop then checks levels 2 to 25 both as drawn and as stored.
TEST_F(LevelSelect, FreshInstallationOpensOnFirstPageWithOnlyLevelOneAvailable) {
    buildMenu();
    EXPECT_EQ(storedStage(), 0);
    EXPECT_FALSE(arrow("ArrowLeft"));
    EXPECT_TRUE(arrow("ArrowRight"));
    EXPECT_EQ(levelState(1), 1);
    EXPECT_EQ(slot(0).levelNumber(), 1);
    Look first = lookOf(slot(0));
    EXPECT_FALSE(first.closed);
    EXPECT_TRUE(first.number);
    for (int i = 1; i < Stage::kLevelsPerStage; ++i) {
        EXPECT_TRUE(lookOf(slot(i)).closed) << "level " << i + 1;
        EXPECT_EQ(levelState(i + 1), 0);
    }
    EXPECT_EQ(slot(24).object().findChild("Number")->getComponent<UiLabel>()->getText(), "25");
}

struct LookCase {
    const char* name;
    int state;  // stored state of the button's level; -1 for a number beyond the table
    Look expected;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

// Each case works on slot 6, which is level 7 on the first page.
class LevelButtonLooks : public LevelSelect, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelButtonLooks, ShowTheMarksOfTheLevelState) {
    const LookCase& c = GetParam();
    buildMenu();
    // The closed look is drawn first so that every case starts from a closed button.
    LevelButton& b = slot(6);
    ASSERT_TRUE(lookOf(b).closedAnimation);
    if (c.state >= 0) {
        // The state is stored first, because setLevelNumber draws the button from what is stored
        // at that moment.
        setLevelState(7, c.state);
        b.setLevelNumber(7);
    } else {
        // Page 4, slot 0 is 4 * 25 + 0 + 1 = 101, the first number after the table's 100 levels.
        b.resetButtonNameState(4, 0);
        EXPECT_EQ(b.levelNumber(), 101);
    }
    Look got = lookOf(b);
    EXPECT_EQ(got.available, c.expected.available);
    EXPECT_EQ(got.opened, c.expected.opened);
    EXPECT_EQ(got.closed, c.expected.closed);
    EXPECT_EQ(got.closedAnimation, c.expected.closedAnimation);
    EXPECT_EQ(got.number, c.expected.number);
    EXPECT_EQ(got.waiting, c.expected.waiting);
}

// The Available case expects nothing but the number. The available mark belongs to the button
// beyond the table, which shows it with the waiting text and without a number.
INSTANTIATE_TEST_SUITE_P(
    States, LevelButtonLooks,
    ::testing::Values(LookCase{"Closed", 0, {false, false, true, true, true, false}},
                      LookCase{"Available", 1, {false, false, false, false, true, false}},
                      LookCase{"Opened", 2, {false, true, false, false, true, false}},
                      LookCase{"BeyondTheTable", -1, {true, false, false, false, false, true}}),
    [](const auto& p) { return std::string(p.param.name); });

// The page is stored at the tap, while the numbers are read after 0.3 s, when the slide is over
// and the arrows are free for the next tap. Pages 1, 2 and 3 start at levels 26, 51 and 76.
TEST_F(LevelSelect, ThreeRightTapsReachTheLastPageAndHideTheRightArrow) {
    buildMenu();
    for (int page = 1; page <= 3; ++page) {
        tapNamed("ArrowRight");
        EXPECT_EQ(storedStage(), page);
        EXPECT_TRUE(arrow("ArrowLeft"));
        wait(0.3);
        EXPECT_EQ(onScreen().object().localPosition().x, 0) << "page " << page;
        EXPECT_EQ(slot(0).levelNumber(), page * 25 + 1);
    }
    EXPECT_EQ(slot(24).levelNumber(), 100);
    EXPECT_FALSE(arrow("ArrowRight"));
    // The hidden arrow cannot be tapped, so the handler is called directly. On the last page it
    // must neither store a page 4 nor take the lock, as no slide would follow to release it.
    menu->RightButtonClick();
    EXPECT_EQ(storedStage(), 3);
    EXPECT_TRUE(menu->arrowsUnlocked());
}

// The second tap falls inside the first slide and is dropped, not queued: the stored page is still
// 1 after the slide, and only the third tap makes it 2.
TEST_F(LevelSelect, TwoArrowTapsWithinTheSlideMoveOnePage) {
    buildMenu();
    tapNamed("ArrowRight");
    tapNamed("ArrowRight");
    EXPECT_EQ(storedStage(), 1);
    EXPECT_FALSE(menu->arrowsUnlocked());
    wait(0.3);
    EXPECT_TRUE(menu->arrowsUnlocked());
    tapNamed("ArrowRight");
    EXPECT_EQ(storedStage(), 2);
}

// The stored page and the arrows change with the tap itself; position and numbers are checked once
// the slide has ended.
TEST_F(LevelSelect, LeftArrowSlidesBackAndHidesItselfOnTheFirstPage) {
    buildMenu();
    tapNamed("ArrowRight");
    wait(0.3);
    tapNamed("ArrowLeft");
    EXPECT_EQ(storedStage(), 0);
    EXPECT_FALSE(arrow("ArrowLeft"));
    EXPECT_TRUE(arrow("ArrowRight"));
    wait(0.3);
    EXPECT_EQ(onScreen().object().localPosition().x, 0);
    EXPECT_EQ(slot(0).levelNumber(), 1);
    // The page that went out rests one page width to the right.
    Stage* other = menu->onScreen() == menu->stage1.get() ? menu->stage2.get() : menu->stage1.get();
    EXPECT_EQ(must(other).object().localPosition().x, kPageWidth);
}

// The pages run from 0 to 3, so 2 has a neighbour on both sides. Its first level is 2 * 25 + 1 =
// 51.
TEST_F(LevelSelect, AStoredMiddlePageLeavesBothArrowsShown) {
    preferences.setInt("CurrentStage", 2);
    buildMenu();
    EXPECT_TRUE(arrow("ArrowLeft"));
    EXPECT_TRUE(arrow("ArrowRight"));
    EXPECT_EQ(slot(0).levelNumber(), 51);
}

struct LevelTapCase {
    const char* name;
    int state;
    bool loads;
    friend void PrintTo(const LevelTapCase& c, std::ostream* os) { *os << c.name; }
};

class LevelButtonTaps : public LevelSelect, public ::testing::WithParamInterface<LevelTapCase> {};

TEST_P(LevelButtonTaps, StartOnlyLevelsThatAreNotClosed) {
    const LevelTapCase& c = GetParam();
    writeScene("Level003", "");
    setLevelState(3, c.state);
    // A mark that differs from the tapped level: it becomes 3 if level 3 starts and stays 9 if the
    // tap is refused.
    preferences.setInt("LastLevel", 9);
    buildMenu();
    tap(slot(2).object());
    frame();
    // The menu was built by hand without loading a scene, so the name is still empty when nothing
    // starts.
    EXPECT_EQ(world().sceneName(), c.loads ? "Level003" : "");
    EXPECT_EQ(preferences.getInt("LastLevel", 0), c.loads ? 3 : 9);
}

INSTANTIATE_TEST_SUITE_P(States, LevelButtonTaps,
                         ::testing::Values(LevelTapCase{"Closed", 0, false},
                                           LevelTapCase{"Available", 1, true},
                                           LevelTapCase{"Opened", 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ContinueCase {
    const char* name;
    int lastLevel;       // 0: nothing stored
    int availableLevel;  // 0: none besides what the start-up makes
    const char* scene;
    friend void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }
};

class ContinueButton : public LevelSelect, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueButton, StartsTheLastLevelReached) {
    const ContinueCase& c = GetParam();
    // Levels 40 and 98 lie outside the first page, whose scenes the constructor writes.
    writeScene(c.scene, "");
    if (c.lastLevel) preferences.setInt("LastLevel", c.lastLevel);
    // A last level of 101 means that the player went through the last door. An availableLevel of 0
    // matches no id in the loop, so all 100 levels are then opened.
    if (c.lastLevel > 100) {
        // Every level solved, except perhaps the one left available.
        for (int id = 1; id <= 100; ++id) setLevelState(id, id == c.availableLevel ? 1 : 2);
    }
    buildMenu();
    tapNamed("Continue");
    frame();
    EXPECT_EQ(world().sceneName(), c.scene);
}

// With 101 stored, the button looks for a level that is still available and finds 40. With none
// left it opens Level098, which is the scene of door 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueButton,
    ::testing::Values(ContinueCase{"FreshInstallation", 0, 0, "Level001"},
                      ContinueCase{"StoredLevel", 12, 0, "Level012"},
                      ContinueCase{"PastTheLastDoorWithOneAvailable", 101, 40, "Level040"},
                      ContinueCase{"PastTheLastDoorWithNoneAvailable", 101, 0, "Level098"}),
    [](const auto& p) { return std::string(p.param.name); });

// The links start out shown, so the first call has to hide two of the three. Which one stays is
// random and may repeat, so the test counts the shown links and does not compare them.
TEST_F(LevelSelect, RandomLinkShowsOneLinkAtATimeAndChoosesAgainEveryTenSeconds) {
    buildMenu();
    for (int i = 0; i < 3; ++i) {
        menu->arrLinks.push_back(&world().createObject("Link" + std::to_string(i), &uiRoot()));
    }
    auto shown = [&] {
        int count = 0;
        for (ObjectRef& link : menu->arrLinks) count += must(link).activeSelf() ? 1 : 0;
        return count;
    };
    menu->randomLink();
    EXPECT_EQ(shown(), 1);
    // Each choice schedules the next one. An equal count after 10 s shows that the calls replace
    // each other and do not pile up.
    std::size_t before = world().pendingCallCount();
    wait(10);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(world().pendingCallCount(), before);
}

}  // namespace
}  // namespace lk::menustest
