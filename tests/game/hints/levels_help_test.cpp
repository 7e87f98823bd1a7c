// The help panel and the start hint in a running scene: the rewarded unlock through real
// clicks, the language of the texts, failures that leave the game running, and the closing.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_widget.h"
#include "game/hints/help_phone_tilt.h"
#include "game/hints/hint_to_start_level.h"
#include "game/hints/hints_components.h"
#include "game/hints/levels_help.h"
#include "game/hints/rewarded_ads.h"
#include "game/menus/menu_toggles.h"
#include "tests/game/hints/hints_fixture.h"

namespace lk::hinttest {
namespace {

// Checks the help panel, the start hint and the tilt picture in a running headless scene, with
// real clicks on buttons bound to component methods by name. The hint button first asks for a
// rewarded advertisement; the reward call then fills the label from the table of the system
// language and opens the window, and later clicks skip the advertisement. Level and texts come
// from preferences and resources, which the tests set before the components first need them.
// Fixtures build the objects in code, except for the last, which loads the shipped level bar.
class CountingRewardedAds final : public RewardedAdRequests {
public:
    // Keeps a reference to the fixture's counter, so the test can still read the count after
    // handing this object over to the partners.
    explicit CountingRewardedAds(int& requests) : requests_(requests) {}
    void ShowRewardedAd() override { ++requests_; }

private:
    int& requests_;
};

// Holds a hint for level 3, the last level the fixture stores, and one named text. Any other level
// or name is a miss.
const char* kTable = R"({"items": [
    {"key": "3", "value": "Level three hint"},
    {"key": "find_object", "value": "Find"}]})";

class HelpPanelTest : public SessionTest {
protected:
    HelpPanelTest() {
        // The component types are registered before a test adds them to objects or loads a scene
        // that names them.
        registerHintsComponents();
        HintPartners::of(world()).setRewardedAds(std::make_unique<CountingRewardedAds>(adRequests));
        preferences.setInt("LastLevel", 3);
    }

    // The in-level help panel as a level scene holds it, made whole before it wakes.
    void buildPanel() {
        world().beginActivationBatch();
        SceneObject& menu = world().createObject("help_menu", &uiRoot());
        SceneObject& panel = world().createObject("HelpPanel", &menu);
        SceneObject& link = world().createObject("VkFbLink", &panel);
        SceneObject& window = world().createObject("HintWindow", &panel);
        // Starts hidden, so a window seen later was opened by the help code.
        window.setActive(false);
        SceneObject& scroll = world().createObject("HelpScroll", &window);
        ScrollView* view = scroll.addComponent<ScrollView>();
        SceneObject& stage = world().createObject("Stage", &scroll);
        stage.addComponent<BoxCollider>()->setSize(Vec3(300, 50, 2));
        view->content = &stage;
        SceneObject& text = world().createObject("HelpLabel", &stage);
        UiLabel* label = text.addComponent<UiLabel>();
        // A marker: while it still reads so, the help code has not written to the label.
        label->text = "scene text";
        label->size = Vec2(300, 0);
        help = menu.addComponent<LevelsHelp>();
        help->helpPanel = &panel;
        help->stage = &stage;
        help->vkFbLink = &link;
        help->hintWindow = &window;
        help->scrollViewLabel = label;
        help->scrollView = view;
        // The two buttons stand 500 units apart, far more than their height of 40, so a click on
        // one cannot land on the other.
        hintButton = &button("HintButton", Vec3(0, -200, 0), help, "showHelp");
        closeButton = &button("CloseButton", Vec3(0, 300, 0), help, "exitHelpClick");
        world().endActivationBatch();
    }

    UiLabel& label() { return must(help->scrollViewLabel); }
    bool windowShown() { return must(help->hintWindow).activeSelf(); }
    bool linkShown() { return must(help->vkFbLink).activeSelf(); }

    int adRequests = 0;
    LevelsHelp* help = nullptr;
    SceneObject* hintButton = nullptr;
    SceneObject* closeButton = nullptr;
};

TEST_F(HelpPanelTest, HintStaysLockedUntilTheRewardThenOpensAtOnceForTheRestOfTheVisit) {
    writeResource("LevelsHelp/HelpEn", kTable);
    buildPanel();
    frame();

    click(*hintButton);
    // The first click only sends the request. The window stays shut and the label untouched until
    // the reward call arrives.
    EXPECT_EQ(adRequests, 1);
    EXPECT_FALSE(help->rewardReceived);
    EXPECT_TRUE(linkShown());
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(label().text, "scene text");
    // The log line joins "name" and the name of the scroll view's object.
    EXPECT_TRUE(log::contains("nameHelpScroll"));

    // The ads manager, told the advertisement paid out, opens the hint of the first panel.
    world().findFirst<LevelsHelp>()->showHelpWithFinishedRewarded();
    EXPECT_TRUE(help->rewardReceived);
    EXPECT_FALSE(linkShown());
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(label().text, "Level three hint");
    // The drag area takes the height of the new text, so the whole hint can be dragged. Its width
    // stays the 300 set when the panel was built.
    EXPECT_FLOAT_EQ(must(help->stage).getComponent<BoxCollider>()->size.y, label().height());
    EXPECT_EQ(must(help->stage).getComponent<BoxCollider>()->size.x, 300);

    // Spoils the text to show that a later click fills the label again and does not merely show
    // the window. The request count stays at 1, as the reward still holds.
    label().text = "changed";
    click(*hintButton);
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(label().text, "Level three hint");

    // A new visit of the level locks the hint again.
    world().requestSceneChange("Level003", [this](World&) { buildPanel(); });
    // The scene change runs buildPanel again, which points help and the buttons at the new
    // objects. The old ones must not be used after this.
    frame(2);
    EXPECT_FALSE(help->rewardReceived);
    click(*hintButton);
    // The second request shows that the reward was kept by the old panel and not stored for the
    // level.
    EXPECT_EQ(adRequests, 2);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST_F(HelpPanelTest, WithoutAnAdsPartnerTheHintButtonDoesNothingVisible) {
    writeResource("LevelsHelp/HelpEn", kTable);
    // Takes away the partner the fixture has set. With nobody to ask, the click must neither open
    // the hint nor count as a reward.
    HintPartners::of(world()).setRewardedAds(nullptr);
    buildPanel();
    frame();
    click(*hintButton);
    EXPECT_FALSE(windowShown());
    EXPECT_FALSE(help->rewardReceived);
}

struct LanguageCase {
    const char* code;
    const char* expected;
};

class HelpLanguage : public HelpPanelTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HelpLanguage, PicksTheTableOfTheSystemLanguage) {
    // All four tables hold the key that is asked for, so only the text found tells which language
    // was picked.
    writeResource("LevelsHelp/HelpRu", R"({"items": [{"key": "find_object", "value": "ru"}]})");
    writeResource("LevelsHelp/HelpEn", R"({"items": [{"key": "find_object", "value": "en"}]})");
    writeResource("LevelsHint/HintRu", R"({"items": [{"key": "3", "value": "ru start"}]})");
    writeResource("LevelsHint/HintEn", R"({"items": [{"key": "3", "value": "en start"}]})");
    setLanguage(GetParam().code);
    buildPanel();
    SceneObject& hintUi = world().createObject("StartHint", &uiRoot());
    HintToStartLevel* start = hintUi.addComponent<HintToStartLevel>();
    start->scrollViewLabel = hintUi.addComponent<UiLabel>();
    // The start hint writes its label during this frame, whereas the help text below is fetched by
    // a direct call.
    frame();
    std::string want = GetParam().expected;
    EXPECT_EQ(help->getTranslateFromDictionary("find_object"), want);
    // One expected value serves both components: for "uk" the help gives "ru" and the start hint
    // "ru start", so the two must agree on the language.
    EXPECT_EQ(must(start->scrollViewLabel).text, want + " start");
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLanguage,
                         ::testing::Values(LanguageCase{"ru", "ru"}, LanguageCase{"uk", "ru"},
                                           LanguageCase{"be", "ru"}, LanguageCase{"fr", "en"},
                                           LanguageCase{"de", "en"}, LanguageCase{"en", "en"}),
                         [](const auto& p) { return std::string(p.param.code); });

struct BrokenCase {
    const char* name;
    const char* text;  // null: the resource is missing
    const char* problem;
};

class HelpBrokenResource : public HelpPanelTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(HelpBrokenResource, GivesOneClearErrorLineAndTheGameGoesOn) {
    const BrokenCase& c = GetParam();
    // A null text writes nothing, which leaves the resource missing.
    if (c.text) writeResource("LevelsHelp/HelpEn", c.text);
    buildPanel();
    frame();
    // This lookup, the reward call and three more frames all meet the same broken table, yet the
    // error count below stays at one: the failure is not reported again on each use.
    EXPECT_EQ(help->getTranslateFromDictionary("find_object"), "");
    help->showHelpWithFinishedRewarded();
    frame(3);
    EXPECT_FALSE(help->rewardReceived);
    EXPECT_EQ(label().text, "scene text");
    ASSERT_EQ(log::errorCount(), 1u);
    std::string line = log::lines().back().text;
    // Picks the error out of the log, since ordinary lines may follow it. The count was checked
    // above, so there is just one to find.
    for (const auto& l : log::lines()) {
        if (l.level == log::Level::Error) line = l.text;
    }
    EXPECT_NE(line.find("LevelsHelp/HelpEn"), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpBrokenResource,
    ::testing::Values(BrokenCase{"Missing", nullptr, "is missing"},
                      BrokenCase{"Malformed", "{\"items\": [\n  {\"key\": \"3\",}]}", "line 2"},
                      BrokenCase{"WrongShape", R"({"items": "3"})", "expected an array"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HelpPanelTest, AMissingLevelShowsTheWindowButKeepsTheHintLocked) {
    writeResource("LevelsHelp/HelpEn", kTable);
    // Replaces the fixture's level 3 before the panel is built. The table has no entry for 12.
    preferences.setInt("LastLevel", 12);
    buildPanel();
    frame();
    help->showHelpWithFinishedRewarded();
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(label().text, "scene text");
    // With no text to give, the reward is not marked as received, although the window opens.
    EXPECT_FALSE(help->rewardReceived);
    EXPECT_TRUE(log::contains("no hint for level 12"));
}

TEST_F(HelpPanelTest, NamedTextsLoadTheTableBeforeThePanelsFirstFrame) {
    writeResource("LevelsHelp/HelpEn", kTable);
    buildPanel();
    // No frame has run since the panel was built, so the table has to be loaded by the lookup
    // itself.
    EXPECT_EQ(help->getTranslateFromDictionary("find_object"), "Find");
    EXPECT_EQ(help->getTranslateFromDictionary("no_such_text"), "");
}

TEST_F(HelpPanelTest, CloseSlidesThePanelUpAndDeactivatesItAfterTheSlide) {
    writeResource("LevelsHelp/HelpEn", kTable);
    buildPanel();
    frame();
    SceneObject& panel = must(help->helpPanel);
    panel.setLocalPosition(Vec3(20, 0, 0));
    click(*closeButton);
    // The two waits bracket the end of the slide: the panel is still active after 0.45 s and gone
    // by 0.55 s. Deactivating it at the click would cut the movement short.
    wait(0.45);
    EXPECT_TRUE(panel.activeSelf());
    wait(0.1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_NEAR(panel.localPosition().y, 800, 1e-3);
}

class StartHintTest : public HelpPanelTest {
protected:
    void buildStartHint() {
        world().beginActivationBatch();
        SceneObject& hintUi = world().createObject("StartHint", &uiRoot());
        start = hintUi.addComponent<HintToStartLevel>();
        SceneObject& panel = world().createObject("HintPanel", &hintUi);
        SceneObject& stage = world().createObject("Stage", &panel);
        // The height of 10 is a starting value that the hint must replace with the height of its
        // text.
        stage.addComponent<BoxCollider>()->setSize(Vec3(280, 10, 1));
        UiLabel* text = world().createObject("HintLabel", &stage).addComponent<UiLabel>();
        text->text = "scene text";
        start->hintToStartLevelpPanel = &panel;
        start->stage = &stage;
        start->scrollViewLabel = text;
        // The first letter decides the field: HelpedMan goes to helpedMan and Background to
        // bleckBecground. Each gets a sprite, because the fade works on a widget's colour and the
        // test reads its alpha.
        for (const char* name : {"HelpedMan", "Background"}) {
            SceneObject& o = world().createObject(name, &hintUi);
            o.addComponent<UiSprite>();
            (name[0] == 'H' ? start->helpedMan : start->bleckBecground) = &o;
        }
        SceneObject& close = button("Close", Vec3(150, 250, 0), start, "exitHintClick", &hintUi);
        // The close button fades along with the picture and the background, so it needs a widget
        // with a colour too.
        close.addComponent<UiSprite>();
        start->exitButton = &close;
        world().endActivationBatch();
    }
    HintToStartLevel* start = nullptr;
};

TEST_F(StartHintTest, ShowsTheLevelsHintAtTheStartAndFadesOutOnClose) {
    writeResource("LevelsHint/HintEn", R"({"items": [{"key": "3", "value": "Start here"}]})");
    buildStartHint();
    frame();
    EXPECT_EQ(must(start->scrollViewLabel).text, "Start here");
    EXPECT_FLOAT_EQ(must(start->stage).getComponent<BoxCollider>()->size.y,
                    must(start->scrollViewLabel).height());

    // Wait from the click to a little before and a little after 0.51 s.
    click(*start->exitButton);
    wait(0.45);
    EXPECT_TRUE(start->object().activeSelf());
    // A few more frames carry the time past 0.51 s, when the hint switches its own object off.
    frame(4);
    EXPECT_FALSE(start->object().activeSelf());
    for (const ObjectRef& faded : {start->helpedMan, start->exitButton, start->bleckBecground})
        EXPECT_NEAR(must(faded).getComponent<UiWidget>()->color.a, 0, 1e-3) << must(faded).name();
}

TEST_F(StartHintTest, ALevelWithoutAStartHintKeepsTheScenesText) {
    // The only entry is for level 4 while the stored level is 3, so the label is left as the scene
    // set it.
    writeResource("LevelsHint/HintEn", R"({"items": [{"key": "4", "value": "Other"}]})");
    buildStartHint();
    frame();
    EXPECT_EQ(must(start->scrollViewLabel).text, "scene text");
}

TEST_F(HelpPanelTest, PhoneTiltPictureShowsAndHides) {
    SceneObject& picture = world().createObject("TiltPicture");
    HelpPhoneTilt* tilt = picture.addComponent<HelpPhoneTilt>();
    tilt->hide();
    EXPECT_FALSE(picture.activeSelf());
    // Called on a component whose own object is inactive, so showing must not depend on the object
    // being updated.
    tilt->show();
    EXPECT_TRUE(picture.activeSelf());
}

// The shipped in-level bar with a hint far taller than its window: the hint's drag area grows
// with the text, and must not swallow the panel's close button.
class LongHint : public SessionTest {
protected:
    LongHint() {
        // The shipped resources are copied first, so the long help text written below takes the
        // place of the shipped one.
        for (const char* folder : {"prepared", "animations", "resources"}) {
            copyAssets(LATCHKEY_TEST_ASSET_DIR, folder);
        }
        std::string text;
        for (int i = 1; i <= 12; ++i) {
            // The doubled backslash leaves \n as an escape in the JSON text, which the parser
            // turns into a line break. A real line break inside a JSON string would be refused.
            text += std::to_string(i) +
                    ". A long line of help that wraps across the panel twice over.\\n";
        }
        // The key is "1" because this fixture stores no last level, and an absent one reads as
        // level 1.
        writeResource("LevelsHelp/HelpEn",
                      R"({"items": [{"key": "1", "value": ")" + text + R"("}]})");
        writeScene("Room", R"({"prepared": "LevelUI"})");
        EXPECT_TRUE(openScene("Room"));
    }
};

TEST_F(LongHint, TheCloseButtonStillTakesItsTap) {
    tap(named("HintClose"));
    // Longer than the 0.51 s the start hint takes to fade and switch off, so it is gone before the
    // help button is tapped.
    wait(0.6);
    tap(named("HelpButton"));
    wait(0.6);
    // Stands in for a finished advertisement and opens the long text directly.
    must(world().findFirst<LevelsHelp>()).showHelpWithFinishedRewarded();
    frame();
    // Makes sure the drag area really has grown large; with a short text the tap below would prove
    // nothing.
    ASSERT_GT(must(named("HintText").getComponent<BoxCollider>()).size.y, 500);
    tap(named("HelpClose"));
    // Game time running and the menu flag cleared show that the tap reached the close button and
    // not the drag area.
    EXPECT_EQ(world().time().timeScale(), 1);
    EXPECT_FALSE(must(named("HelpButton").getComponent<Help>()).isMenuShowing);
}

}  // namespace
}  // namespace lk::hinttest
