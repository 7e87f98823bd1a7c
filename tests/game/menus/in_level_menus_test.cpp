// The in-level bar: the pause and help toggles with their real-time steps, the pause menu's
// actions with their game-time delays, the back button and the back key, through taps.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/tween.h"
#include "game/core/constants.h"
#include "game/flow/exit.h"
#include "game/menus/menu_toggles.h"
#include "game/menus/pause_actions.h"
#include "tests/game/menus/menus_fixture.h"

namespace lk::menustest {
namespace {

// Builds the bar of a level from real components, taps it and checks the state after exact numbers
// of frames, 60 to the second. The two toggles know each other and share one overlay, so opening
// or closing one panel also affects the other. A tap on a free toggle opens its panel at once,
// shows the overlay after 0.3 s, stops game time after 0.5 s and frees the toggles after 0.6 s. A
// test calls buildLevel first, because the helpers below it read the pointers it sets.
class InLevelMenus : public MenusTest {
protected:
    // Level 5 with the bar: the overlay first (drawn under everything after it), the two
    // toggles, the panels with their actions, the title bar and the click sound.
    void buildLevel(const std::string& scene = "Level005") {
        enterLevel(scene);
        SceneObject& root = uiRoot();
        SceneObject& overlay = world().createObject("BlackPoint", &root);
        overlay.addComponent<UiSprite>()->size = Vec2(480, 800);
        // The collider is 100 shorter than the sprite and, with the overlay moved down by 50,
        // spans y from -400 to 300. The centres of the toggles at y 370 stay clear of it, so they
        // can be tapped while the room is dark.
        overlay.addComponent<BoxCollider>()->setSize(Vec3(480, 700, 0));
        // Starting transparent and inactive, the overlay can reach half alpha and the active state
        // only through a toggle.
        overlay.getComponent<UiSprite>()->setAlpha(0);
        overlay.setLocalPosition(Vec3(0, -50, 0));
        overlay.setActive(false);

        SceneObject& pauseButton = button("PauseMenu", Vec3(-200, 370, 0));
        SceneObject& helpButton = button("HelpButton", Vec3(200, 370, 0));
        pause = pauseButton.addComponent<Settings>();
        help = helpButton.addComponent<Help>();
        pause->helpMenu = &helpButton;
        pause->blackPoint = &overlay;
        help->pauseMenu = &pauseButton;
        help->blackPoint = &overlay;

        // The toggles get no pointer to the animated objects, so the names main_menu, help_menu
        // and title_bg are what ties them together and have to stay as they are.
        SceneObject& panel = animated("main_menu");
        button("ToMainMenu", Vec3(0, 100, 0), &panel).addComponent<MainMenuButton>();
        button("Restart", Vec3(0, 0, 0), &panel).addComponent<RestartLevel>();
        button("Skip", Vec3(0, -100, 0), &panel).addComponent<SkipLevel>();
        // The close button points at the toggle's object, not at the panel, so closing goes
        // through the toggle and its state.
        button("ClosePause", Vec3(150, 200, 0), &panel).addComponent<CloseMenuScript>()->menu =
            &pauseButton;
        SceneObject& helpPanel = animated("help_menu");
        button("CloseHelp", Vec3(150, 250, 0), &helpPanel).addComponent<CloseMenuScript>()->menu =
            &helpButton;
        animated("title_bg");
        world().createObject("clickAudio").addComponent<AudioSource>()->clip = "click";
        frame();
    }

    float timeScale() { return world().time().timeScale(); }
    // A locked toggle is one whose collider is disabled; the object stays visible. The toggle's
    // object must have a BoxCollider, as the result is used unchecked.
    bool tappable(Component* toggle) {
        return toggle->object().getComponent<BoxCollider>()->enabled();
    }
    SceneObject& overlay() { return must(pause->blackPoint); }
    float overlayAlpha() { return overlay().getComponent<UiSprite>()->color.a; }

    // Null until buildLevel runs. The components belong to their scene objects, so read them
    // before a scene change; the action tests check isMenuShowing before the delayed load for that
    // reason.
    Settings* pause = nullptr;
    Help* help = nullptr;
};

// The frames add up from the tap: 17 + 1 = 18 is 0.3 s, 11 + 1 more make 30 or 0.5 s, and 6 more
// make 36 or 0.6 s. The unlock comes after game time has stopped, so these steps have to count
// real time.
TEST_F(InLevelMenus, PauseStopsGameTimeHalfASecondAfterOpeningAndRestoresItAtOnce) {
    buildLevel();
    tapNamed("PauseMenu");
    EXPECT_TRUE(pause->isMenuShowing);
    EXPECT_FALSE(tappable(pause));
    EXPECT_FALSE(tappable(help));
    EXPECT_TRUE(
        world().findByName("main_menu")->getComponent<Animator>()->isTriggerSet("show_menu"));
    EXPECT_TRUE(
        world().findByName("title_bg")->getComponent<Animator>()->isTriggerSet("show_menu"));
    frame(17);
    EXPECT_FALSE(overlay().activeSelf());
    frame(1);  // 0.3 s: the overlay shows and fades to half over 0.1 s
    EXPECT_TRUE(overlay().activeSelf());
    frame(11);
    EXPECT_EQ(timeScale(), 1);
    frame(1);  // 0.5 s
    EXPECT_EQ(timeScale(), 0);
    EXPECT_FLOAT_EQ(overlayAlpha(), 0.5f);
    EXPECT_FALSE(tappable(pause));
    frame(6);  // 0.6 s
    EXPECT_TRUE(tappable(pause));
    EXPECT_TRUE(tappable(help));

    tapNamed("PauseMenu");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(pause->isMenuShowing);
    EXPECT_FALSE(overlay().activeSelf());
    // Waits well past the 0.5 s step, so a pause left over from the first opening would show up
    // here.
    wait(1);
    EXPECT_EQ(timeScale(), 1);
}

// The second tap comes at 0.2 s, inside the 0.6 s lock. Had it counted, it would have closed the
// panel and game time would still be running at 0.7 s.
TEST_F(InLevelMenus, ASecondTapWithinTheLockDoesNothing) {
    buildLevel();
    tapNamed("PauseMenu");
    wait(0.2);
    tapNamed("PauseMenu");
    EXPECT_TRUE(pause->isMenuShowing);
    wait(0.5);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(pause->isMenuShowing);
}

struct TakeOverCase {
    const char* name;
    const char* first;
    const char* second;
    friend void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from MenusTest.
class ToggleTakeOver : public InLevelMenus, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(ToggleTakeOver, OpeningOneToggleClosesTheOtherFirst) {
    const TakeOverCase& c = GetParam();
    buildLevel();
    // Looked up by the shared base type, so the same test body serves Settings and Help in either
    // order.
    MenuToggle* first = world().findByName(c.first)->getComponent<MenuToggle>();
    MenuToggle* second = world().findByName(c.second)->getComponent<MenuToggle>();
    tapNamed(c.first);
    // One second is past the 0.6 s lock, which holds both toggles; an earlier tap on the second
    // one would be ignored.
    wait(1);
    ASSERT_EQ(timeScale(), 0);
    tapNamed(c.second);
    // The first panel closes at once and game time runs while the second waits 0.5 s.
    EXPECT_FALSE(first->isMenuShowing);
    EXPECT_FALSE(second->isMenuShowing);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(overlay().activeSelf());
    // The second panel opens on frame 30 after the tap, and its own 0.5 s to the pause starts only
    // then. Game time therefore stops 60 frames after the tap, and the toggles are free at 66.
    frame(29);
    EXPECT_FALSE(second->isMenuShowing);
    frame(1);
    EXPECT_TRUE(second->isMenuShowing);
    EXPECT_EQ(timeScale(), 1);
    frame(30);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_FALSE(first->isMenuShowing);
    EXPECT_TRUE(overlay().activeSelf());
    frame(6);
    EXPECT_TRUE(tappable(first));
    EXPECT_TRUE(tappable(second));
}

INSTANTIATE_TEST_SUITE_P(Toggles, ToggleTakeOver,
                         ::testing::Values(TakeOverCase{"PauseOverHelp", "HelpButton", "PauseMenu"},
                                           TakeOverCase{"HelpOverPause", "PauseMenu",
                                                        "HelpButton"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The pause toggle fades the overlay in over 0.1 s, but help has to be at half alpha in the very
// frame the overlay appears, 0.3 s after the tap.
TEST_F(InLevelMenus, HelpDarkensTheRoomAtOnceWhenItsOverlayShows) {
    buildLevel();
    tapNamed("HelpButton");
    wait(0.3);
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_FLOAT_EQ(overlayAlpha(), 0.5f);
}

struct CloseCase {
    const char* name;
    const char* toggle;
    const char* closeButton;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class CloseButtons : public InLevelMenus, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseButtons, CloseTheirPanelAndLetGameTimeRun) {
    const CloseCase& c = GetParam();
    buildLevel();
    MenuToggle* toggle = world().findByName(c.toggle)->getComponent<MenuToggle>();
    tapNamed(c.toggle);
    // Lets the pause step happen first, so the close button has a stopped game time and a shown
    // overlay to undo.
    wait(1);
    tapNamed(c.closeButton);
    EXPECT_FALSE(toggle->isMenuShowing);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(overlay().activeSelf());
}

// A panel closed before its pause step must not stop game time or darken the room later:
// the level would hang paused with no panel open to resume it.
TEST_P(CloseButtons, ClosingBeforeTheDelayedPauseKeepsGameTimeRunning) {
    const CloseCase& c = GetParam();
    buildLevel();
    tapNamed(c.toggle);
    // At 0.1 s the toggles are still locked, yet the close button has to work. The wait after it
    // runs past both the overlay step at 0.3 s and the pause step at 0.5 s.
    wait(0.1);
    tapNamed(c.closeButton);
    wait(1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(overlay().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Panels, CloseButtons,
                         ::testing::Values(CloseCase{"Pause", "PauseMenu", "ClosePause"},
                                           CloseCase{"Help", "HelpButton", "CloseHelp"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ActionCase {
    const char* name;
    const char* button;
    const char* scene;  // loaded 0.5 s of game time after the tap
    // Restart stays in the same level and expects no pause of the music; leaving for the menu or
    // the next level expects one.
    int musicPauses;
    friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }
};

class PauseMenuActions : public InLevelMenus, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PauseMenuActions, RunGameTimeAtOnceAndActHalfASecondLater) {
    const ActionCase& c = GetParam();
    // The Skip case needs this scene to exist, or it would end in the main menu. An empty one is
    // enough.
    writeScene("Level006", "");
    buildLevel();
    tapNamed("PauseMenu");
    wait(1);
    ASSERT_EQ(timeScale(), 0);
    // Restart loads a scene of the same name, so only the load count can prove that it was loaded
    // again.
    long long loads = world().sceneLoadCount();
    tapNamed(c.button);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(pause->isMenuShowing);
    // The delay counts game time, which the tap has just set running; at a time scale of 0 the
    // 30th frame would bring no load.
    frame(29);
    EXPECT_EQ(world().sceneLoadCount(), loads);
    frame(1);
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(world().sceneName(), c.scene);
    EXPECT_EQ(calls.musicPauses, c.musicPauses);
}

INSTANTIATE_TEST_SUITE_P(Actions, PauseMenuActions,
                         ::testing::Values(ActionCase{"BackToMenu", "ToMainMenu", "MainMenu", 1},
                                           ActionCase{"Restart", "Restart", "Level005", 0},
                                           ActionCase{"Skip", "Skip", "Level006", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The level states are 0 for closed, 1 for available and 2 for opened. A skip raises the next
// level from 0 to 1 but must not lower a 2.
struct SkipCase {
    const char* name;
    bool desktop;
    int nextStateBefore;
    int nextStateAfter;
    int interstitials;
    friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

class SkipLevels : public InLevelMenus, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipLevels, MakeTheNextLevelPlayableWithoutSolvingTheSkippedOne) {
    const SkipCase& c = GetParam();
    // Set in each case, false included, because the value is not part of the fixture and could
    // carry over from an earlier test.
    Const::setIsDesktop(c.desktop);
    writeScene("Level006", "");
    setLevelState(5, 1);
    setLevelState(6, c.nextStateBefore);
    buildLevel();
    tapNamed("PauseMenu");
    wait(1);
    tapNamed("Skip");
    // The interstitial is counted right after the tap, before the 0.5 s delay of the load.
    EXPECT_EQ(calls.interstitials, c.interstitials);
    wait(0.5);
    EXPECT_EQ(world().sceneName(), "Level006");
    EXPECT_EQ(levelState(5), 1);
    EXPECT_EQ(levelState(6), c.nextStateAfter);
    // The level stored as last is the skipped one, 5, although 6 is now on screen.
    EXPECT_EQ(preferences.getInt("LastLevel", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipLevels,
                         ::testing::Values(SkipCase{"ClosedOnPhone", false, 0, 1, 1},
                                           SkipCase{"ClosedOnDesktop", true, 0, 1, 0},
                                           SkipCase{"OpenedStaysOpened", false, 2, 2, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(InLevelMenus, ActionsFallBackToTheMainMenuWhenTheLevelCannotBeLoaded) {
    // The scene table's entry for 33 is a room this build does not have.
    buildLevel("Level092");
    // The exit's id is not the number in the scene's name. Asserting it first makes a changed
    // scene table fail here rather than as a puzzling wrong scene below.
    ASSERT_EQ(world().findByName("Exit")->getComponent<Exit>()->getLevelId(), 33);
    tapNamed("PauseMenu");
    wait(1);
    tapNamed("Skip");
    wait(0.5);
    frame();
    EXPECT_EQ(world().sceneName(), "MainMenu");
}

// Game time stands still when the key is pressed, so the return to the menu must not depend on a
// game-time delay.
TEST_F(InLevelMenus, TheBackKeyReturnsToTheMainMenuWithAPanelOpen) {
    buildLevel();
    world().findByName("UI Root")->addComponent<ButtonBackGoMenu>();
    tapNamed("PauseMenu");
    wait(1);
    ASSERT_EQ(timeScale(), 0);
    pressBack();
    frame();
    EXPECT_EQ(world().sceneName(), "MainMenu");
    // The scene change lets game time run again.
    EXPECT_EQ(timeScale(), 1);
}

// Unlike ToMainMenu in the pause panel, this button changes the scene with no wait after the tap
// and leaves the music alone.
TEST_F(InLevelMenus, TheBackButtonReturnsToTheMainMenuAtOnce) {
    buildLevel();
    button("Back", Vec3(0, -300, 0)).addComponent<ButtonBack>();
    frame();
    tapNamed("Back");
    EXPECT_EQ(world().sceneName(), "MainMenu");
    EXPECT_EQ(calls.musicPauses, 0);
}

}  // namespace
}  // namespace lk::menustest
