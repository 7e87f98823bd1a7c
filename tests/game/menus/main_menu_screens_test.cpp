// The main menu's screens: the double back press, the language mark, the panel slides, the
// quit, scene and web-address buttons, the camera aspect, and the toolbox panel of a level.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/tweener.h"
#include "game/menus/main_menu_panels.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/quit_buttons.h"
#include "game/menus/toolbox_menu.h"
#include "tests/game/menus/menus_fixture.h"

namespace lk::menustest {
namespace {

// Tries the main menu's components one by one on small hand-made screens, then together in the
// shipped menu scene. The fixture's system, preferences and calls stand between the game and the
// platform: tests set the language or a stored value there and read back quits, opened addresses
// and the like. Components find many objects by name, so the names given here are part of the
// setup. The last two parts load the shipped MainMenu and need useShippedGame before it.
struct BackPressCase {
    const char* name;
    std::vector<double> pressAt;  // seconds from the first press
    bool quits;
    friend void PrintTo(const BackPressCase& c, std::ostream* os) { *os << c.name; }
};

class DoubleBackPress : public MenusTest, public ::testing::WithParamInterface<BackPressCase> {};

TEST_P(DoubleBackPress, QuitsOnlyOnASecondPressWithinOneSecond) {
    const BackPressCase& c = GetParam();
    world().createObject("BackKey").addComponent<MainMenuBackButtom>();
    frame();
    // The component that handles the back key also asks, once, for the screen to stay on.
    EXPECT_EQ(calls.keepScreenOn, 1);
    double now = 0;
    for (double at : c.pressAt) {
        // A press takes a frame of 1/60 s, which is added to now, so the next wait is shorter by
        // that much and pressAt holds true. For {0, 0.5} the second wait is 0.5 - 1/60 s.
        wait(at - now);
        now = at;
        pressBack();
        now += 1.0 / 60.0;
    }
    frame();
    EXPECT_EQ(calls.quits > 0, c.quits);
}

// In the last case the second press comes too late to quit but starts a new second of its own; the
// third follows 1.8 - 1.5 = 0.3 s after it and quits.
INSTANTIATE_TEST_SUITE_P(
    Presses, DoubleBackPress,
    ::testing::Values(BackPressCase{"OnePress", {0}, false},
                      BackPressCase{"HalfASecondApart", {0, 0.5}, true},
                      BackPressCase{"OneAndAHalfSecondsApart", {0, 1.5}, false},
                      BackPressCase{"ThirdPressSoonAfterALateSecond", {0, 1.5, 1.8}, true}),
    [](const auto& p) { return std::string(p.param.name); });

struct LanguageCase {
    const char* name;
    const char* language;
    bool russianMarkSet;
    // Shown afterwards.
    bool english, russian, french;
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class LanguageMark : public MenusTest, public ::testing::WithParamInterface<LanguageCase> {};

// The holder is kept inactive while its marks are filled in, and switching it on makes the
// component choose. The language must be set before that too.
TEST_P(LanguageMark, ShowsTheMarkOfTheSystemLanguage) {
    const LanguageCase& c = GetParam();
    system.language = c.language;
    SceneObject& holder = world().createObject("Language");
    holder.setActive(false);
    auto* marks = holder.addComponent<LanguageSelectorMenu>();
    auto mark = [&](const char* name) {
        SceneObject& o = world().createObject(name);
        o.setActive(false);
        return &o;
    };
    marks->letterEn = mark("En");
    marks->letterFr = mark("Fr");
    SceneObject* ru = mark("Ru");
    // The Russian mark's object exists in each case, but the component may not know it. It must
    // then stay hidden, and English is shown instead.
    if (c.russianMarkSet) marks->letterRu = ru;
    // English is shown beforehand, so the French and Russian cases also prove that the component
    // hides it.
    marks->letterEn->setActive(true);
    holder.setActive(true);
    EXPECT_EQ(must(marks->letterEn).activeSelf(), c.english);
    EXPECT_EQ(ru->activeSelf(), c.russian);
    EXPECT_EQ(must(marks->letterFr).activeSelf(), c.french);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageMark,
    ::testing::Values(LanguageCase{"UkrainianShowsRussian", "uk", true, false, true, false},
                      LanguageCase{"UkrainianWithoutRussianMark", "uk", false, true, false, false},
                      LanguageCase{"French", "fr", true, false, false, true},
                      LanguageCase{"English", "en", true, true, false, false},
                      LanguageCase{"JapaneseFallsBackToEnglish", "ja", true, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The three panels that slide in and out of the centre. The buttons get no pointers to them, so
// the objects must keep these names, Privaci_polici_panel with its odd spelling included.
class MainMenuPanels : public MenusTest {
protected:
    void SetUp() override {
        SceneObject& root = uiRoot();
        world().createObject("main_buttons", &root);
        world().createObject("LevelListPanel", &root).setLocalPosition(kListStart);
        world().createObject("Privaci_polici_panel", &root).setLocalPosition(kPolicyStart);
        button("ShowPolicy", Vec3(0, -100, 0)).addComponent<PrivaciPolicyButton>();
        button("ShowLevels", Vec3(0, 0, 0)).addComponent<ShowLevelsMenuInMainMenu>();
        button("PolicyBack", Vec3(0, 300, 0)).addComponent<PrivacyPolicyBackButton>();
        frame();
    }
    Vec3 at(const char* panel) { return world().findByName(panel)->localPosition(); }

    // The list waits to the right and the policy below, so a panel sent back to the other's place
    // would be noticed.
    const Vec3 kListStart{500, 0, 0};
    const Vec3 kPolicyStart{0, -900, 0};
};

// Positions are compared exactly: the slides are over within 0.2 s and have to end right on their
// targets. The level list takes no part and must not move in either direction.
TEST_F(MainMenuPanels, ThePrivacyPolicyComesAndGoesBackToTheStartingPlaces) {
    tapNamed("ShowPolicy");
    wait(0.2);
    EXPECT_EQ(at("Privaci_polici_panel"), Vec3(0, 0, 0));
    EXPECT_EQ(at("main_buttons"), Vec3(-500, 0, 0));
    EXPECT_EQ(at("LevelListPanel"), kListStart);
    tapNamed("PolicyBack");
    wait(0.2);
    EXPECT_EQ(at("Privaci_polici_panel"), kPolicyStart);
    EXPECT_EQ(at("main_buttons"), Vec3(0, 0, 0));
    EXPECT_EQ(at("LevelListPanel"), kListStart);
}

// The main buttons leave to the left by 500 as the list arrives from the right.
TEST_F(MainMenuPanels, TheLevelListSlidesInOverTheMainButtons) {
    tapNamed("ShowLevels");
    wait(0.2);
    EXPECT_EQ(at("LevelListPanel"), Vec3(0, 0, 0));
    EXPECT_EQ(at("main_buttons"), Vec3(-500, 0, 0));
    EXPECT_EQ(at("Privaci_polici_panel"), kPolicyStart);
}

// The first back press finds only ExitGameWithoutAds, which ignores the key. The counter then runs
// on: 1 from the tap, 2 from a single back press once ExitGame is there, with no second press
// needed as in MainMenuBackButtom.
TEST_F(MenusTest, QuitButtonsQuitOnAClickAndExitGameAlsoOnOneBackPress) {
    button("Quit", Vec3(0, 0, 0)).addComponent<ExitGameWithoutAds>();
    frame();
    pressBack();
    frame();
    EXPECT_EQ(calls.quits, 0);
    tapNamed("Quit");
    EXPECT_EQ(calls.quits, 1);

    world().createObject("Exit").addComponent<ExitGame>();
    frame();
    pressBack();
    EXPECT_EQ(calls.quits, 2);
}

TEST_F(MenusTest, OpenSceneFallsBackToTheFirstLevelForASceneTheBuildLacks) {
    writeScene("Level004", "");
    button("Open", Vec3(0, 0, 0)).addComponent<OpenScene>()->scene_name = "Level004";
    button("Missing", Vec3(0, 200, 0)).addComponent<OpenScene>()->scene_name = "Level777";
    frame();
    tapNamed("Missing");
    frame();
    EXPECT_EQ(world().sceneName(), "Level001");
    // The change to Level001 replaced the objects of the earlier screen, so the button is built
    // again before it can be tapped.
    button("Open", Vec3(0, 0, 0)).addComponent<OpenScene>()->scene_name = "Level004";
    frame();
    tapNamed("Open");
    frame();
    EXPECT_EQ(world().sceneName(), "Level004");
}

TEST_F(MenusTest, WebAddressButtonsOpenTheirAddressAndNothingElse) {
    auto* click = button("Policy", Vec3(0, 0, 0)).addComponent<OpenUrlOnClick>();
    click->url = "https://example.org/privacy";
    auto* any = button("Store", Vec3(0, 150, 0)).addComponent<OpenUrlOnClickForAnyPlatform>();
    // Both addresses are set, and the one for Android is expected to open.
    any->androidUrl = "https://example.org/android";
    any->iOsUrl = "https://example.org/ios";
    auto* touch = world().createObject("Poster").addComponent<OpenUrlOnTouchDown>();
    touch->url = "https://example.org/poster";
    auto* bad = button("Bad", Vec3(0, -150, 0)).addComponent<OpenUrlOnClick>();
    // Not a web address: the tap must leave no entry in calls.urls.
    bad->url = "file:///etc/passwd";
    frame();
    tapNamed("Policy");
    tapNamed("Store");
    // The poster is a bare object with nothing to tap, so the message a touch would bring is sent
    // to it by name.
    touch->object().callNamed(Name("OnTouchDown"), MessageArg(Vec2(10, 10)));
    tapNamed("Bad");
    // Comparing the whole list checks the order and, with three entries for four actions, that the
    // last tap opened nothing.
    EXPECT_EQ(calls.urls, (std::vector<std::string>{"https://example.org/privacy",
                                                    "https://example.org/android",
                                                    "https://example.org/poster"}));
}

TEST_F(MenusTest, HideAdsBannerHidesItsObject) {
    SceneObject& banner = world().createObject("BannerPlace");
    button("Hide", Vec3(0, 0, 0)).addComponent<HideAdsBanner>()->hidenObject = &banner;
    frame();
    tapNamed("Hide");
    EXPECT_FALSE(banner.activeSelf());
}

// Both cameras start at 1.5, so each has to be changed. The expected 0.6 is 480 / 800, the size of
// the portrait screen.
TEST_F(MenusTest, CameraAspectGivesEveryCameraThePortraitAspect) {
    for (const char* name : {"Main Camera", "UI Camera"}) {
        world().createObject(name).addComponent<Camera>()->setAspect(1.5f);
    }
    world().createObject("Aspect").addComponent<CameraAspect>();
    frame();
    for (Camera* camera : Camera::allCameras(world())) EXPECT_FLOAT_EQ(camera->aspect, 0.6f);
}

struct DoorTitleCase {
    const char* scene;
    const char* title;
    friend void PrintTo(const DoorTitleCase& c, std::ostream* os) { *os << c.scene; }
};

// The toolbox takes "main_menu" as its panel, so it is tried in a level without the pause
// menu.
class Toolbox : public MenusTest, public ::testing::WithParamInterface<DoorTitleCase> {
protected:
    // The panel is placed before the toolbox starts in the frame below, which lowers it by 216,
    // from y 1006 to 790. Tests get it in that closed place.
    ToolboxMenu* build(const char* scene) {
        enterLevel(scene);
        SceneObject& panel = world().createObject("main_menu", &uiRoot());
        panel.setLocalPosition(Vec3(0, 1006, 0));
        SceneObject& handle = button("ToolboxHandle", Vec3(0, -300, 0));
        auto* toolbox = handle.addComponent<ToolboxMenu>();
        toolbox->DOOR_title = world().createObject("Title", &panel).addComponent<UiLabel>();
        frame();
        return toolbox;
    }
};

TEST_P(Toolbox, ShowsTheDoorNumberWithTwoDigitsAtLeast) {
    const DoorTitleCase& c = GetParam();
    ToolboxMenu* toolbox = build(c.scene);
    EXPECT_EQ(must(toolbox->DOOR_title).getText(), c.title);
}

// The number comes from the level behind the scene, not from the scene's name: Level098 is door
// 100. Adding 5 to the title skips "DOOR ", whose space is not allowed in a test name, and leaves
// names such as Door07.
INSTANTIATE_TEST_SUITE_P(Levels, Toolbox,
                         ::testing::Values(DoorTitleCase{"Level007", "DOOR 07"},
                                           DoorTitleCase{"Level012", "DOOR 12"},
                                           DoorTitleCase{"Level098", "DOOR 100"}),
                         [](const auto& p) { return "Door" + std::string(p.param.title + 5); });

// A plain test on a fixture with a parameter: it must not call GetParam, so it names its scene
// itself.
TEST_F(Toolbox, SlidesOpenAndClosedOnTaps) {
    build("Level007");
    SceneObject& panel = *world().findByName("main_menu");
    // Moved up by 216 at the start; the slides do not play by themselves.
    EXPECT_EQ(panel.localPosition(), Vec3(0, 790, 0));
    wait(0.5);
    EXPECT_EQ(panel.localPosition(), Vec3(0, 790, 0));
    // Emptied so that the OnClick line can only come from the tap that follows.
    log::clear();
    tapNamed("ToolboxHandle");
    EXPECT_TRUE(log::contains("OnClick"));
    // The first tap brings the panel down by 550, from 790 to 240, and the second takes it back to
    // the same closed place.
    wait(0.3);
    EXPECT_EQ(panel.localPosition(), Vec3(0, 240, 0));
    tapNamed("ToolboxHandle");
    wait(0.3);
    EXPECT_EQ(panel.localPosition(), Vec3(0, 790, 0));
}

}  // namespace
}  // namespace lk::menustest

namespace lk::menustest {
namespace {

// Walks through the real scene in the order a player would: the list has to slide in before its
// arrow can be tapped.
TEST_F(MenusTest, TheShippedMainMenuLoadsAndItsPanelsAndArrowsWork) {
    // Its music, animations and resources are the shipped ones too.
    useShippedGame();
    SceneLibrary shipped(LATCHKEY_TEST_ASSET_DIR);
    std::string error;
    auto prepared = shipped.prepare("MainMenu", &error);
    // Stops here with the reason if the scene cannot be prepared, because the next line
    // dereferences the result.
    ASSERT_TRUE(prepared) << error;
    SceneLibrary::build(world(), *prepared);
    frame();
    EXPECT_EQ(log::errorCount(), 0u);
    EXPECT_EQ(calls.keepScreenOn, 1);
    EXPECT_EQ(world().findByName("ArrowLeft"), nullptr);
    tapNamed("LevelsButton");
    wait(0.2);
    EXPECT_EQ(must(world().findByName("LevelListPanel")).localPosition(), Vec3(0, 0, 0));
    tapNamed("ArrowRight");
    wait(0.3);
    EXPECT_EQ(preferences.getInt("CurrentStage", 0), 1);
    SceneObject& first = must(world().findByName("Stage2"));
    EXPECT_EQ(first.localPosition().x, 0);
    // One tap to the right puts page 1 on Stage2, so its first button shows 25 + 1 = 26.
    EXPECT_EQ(must(must(first.findChild("L01/Number")).getComponent<UiLabel>()).getText(), "26");
    tapNamed("LevelsBack");
    wait(0.2);
    EXPECT_EQ(must(world().findByName("main_buttons")).localPosition(), Vec3(0, 0, 0));
}

class ShippedLanguageMark : public MenusTest {
protected:
    // The shipped main menu, loaded as a scene change replacing whatever ran before.
    void openMenu() {
        useShippedGame();
        // The request only asks for the load; the scene is there after the next frame. A failed
        // ASSERT leaves openMenu but not the test that called it.
        ASSERT_TRUE(
            must(world().service<SceneService>()).library().requestLoad(world(), "MainMenu"));
        frame();
        ASSERT_EQ(world().sceneName(), "MainMenu");
    }
    // Goes down from the root by path, because a lookup by name in the world passes over hidden
    // objects, and labels such as wait_updates may be hidden. A missing step fails in must.
    std::string text(const char* path) {
        SceneObject* o = world().findByName("UI Root");
        return must(must(must(o).findChild(path)).getComponent<UiLabel>()).getText();
    }
    // Reads the mark's own flag as a child of LanguageMark, so a hidden mark is still found and
    // gives false.
    bool shown(const char* mark) {
        return must(must(world().findByName("LanguageMark")).findChild(mark)).activeSelf();
    }
};

TEST_F(ShippedLanguageMark, ATapSwitchesStoresAndRewritesEveryLabelAtOnce) {
    openMenu();
    EXPECT_EQ(text("main_buttons/LevelsButton/Text"), "LEVELS");
    EXPECT_TRUE(shown("En"));
    // Forgets what the opening menu played, so the single click counted below belongs to the tap.
    clearPlayed();
    tapNamed("LanguageMark");
    // The stored language is 2 for Russian and 1 for English, so the two taps go there and back.
    EXPECT_EQ(preferences.getInt("Language", 0), 2);
    EXPECT_TRUE(shown("Ru"));
    EXPECT_FALSE(shown("En"));
    EXPECT_EQ(playedCount("click"), 1);
    // Labels off screen and on inactive objects are rewritten too.
    EXPECT_EQ(text("main_buttons/LevelsButton/Text"), "УРОВНИ");
    EXPECT_EQ(text("Privaci_polici_panel/PolicyTitle"), "КОНФИДЕНЦИАЛЬНОСТЬ");
    EXPECT_EQ(text("LevelListPanel/Stage2/L25/wait_updates"), "скоро");
    tapNamed("LanguageMark");
    EXPECT_EQ(preferences.getInt("Language", 0), 1);
    EXPECT_TRUE(shown("En"));
    EXPECT_FALSE(shown("Ru"));
    EXPECT_EQ(text("main_buttons/LevelsButton/Text"), "LEVELS");
    EXPECT_EQ(log::errorCount(), 0u) << loggedLines();
}

// The command line and the stored value both say Russian at first. After the tap they disagree,
// and the menu opened a second time shows English although system.language is still "ru", so the
// stored choice has won.
TEST_F(ShippedLanguageMark, ATapOutranksTheCommandLineForTheRestOfTheRun) {
    system.language = "ru";
    system.fromCommandLine = true;
    preferences.setInt("Language", 2);
    openMenu();
    EXPECT_TRUE(shown("Ru"));
    EXPECT_EQ(text("main_buttons/LevelsButton/Text"), "УРОВНИ");
    tapNamed("LanguageMark");
    EXPECT_EQ(preferences.getInt("Language", 0), 1);
    EXPECT_TRUE(shown("En"));
    EXPECT_EQ(text("Privaci_polici_panel/OpenPolicy/Text"), "WEB PAGE");
    // The next scene keeps the choice: the command line does not take over again.
    openMenu();
    EXPECT_EQ(text("main_buttons/LevelsButton/Text"), "LEVELS");
}

}  // namespace
}  // namespace lk::menustest
