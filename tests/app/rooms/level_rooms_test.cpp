// Every level room the game ships, loaded as the game loads it, carries what every level needs:
// the camera that takes touches, the inventory bar, the door, the in-level bar with its panels,
// the back key and the banner hider, and texts for its help and start hint in both languages,
// the help text laid out to be read whole: a numbered list that starts at its window's top and
// shows a cue while more of it lies below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>

#include "app/session.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/ad_simulation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/data_dir.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "game/ads/banner_switches.h"
#include "game/core/touch_engine.h"
#include "game/flow/exit.h"
#include "game/hints/help_table.h"
#include "game/hints/hint_to_start_level.h"
#include "game/hints/levels_help.h"
#include "game/items/inventory.h"
#include "game/menus/menu_toggles.h"
#include "game/menus/pause_actions.h"
#include "tests/support/shipped_text_table.h"
#include "tests/support/test_objects.h"

namespace lk {
namespace {

const std::filesystem::path kAssets = LATCHKEY_TEST_ASSET_DIR;

// "Level" and three digits.
bool isLevelSceneName(const std::string& name) {
    if (name.size() != 8 || name.rfind("Level", 0) != 0) return false;
    return std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The level scenes of the build.
std::vector<std::string> levelScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && isLevelSceneName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string levelNumberKey(const std::string& scene) {
    return std::to_string(std::stoi(scene.substr(5)));
}

class LevelRoom : public ::testing::TestWithParam<std::string> {
protected:
    explicit LevelRoom(bool ads = false) {
        log::clear();
        SessionConfig config;
        config.assetDir = kAssets;
        config.dataDir = dir->path();
        config.ads = ads;
        std::string error;
        session = Session::open(config, error);
        EXPECT_TRUE(session) << error;
    }

    // Loads the room and runs its first frames, as a button of the game would.
    void load() { loadScene(GetParam()); }
    void loadScene(const std::string& name) {
        ASSERT_TRUE(session->requestScene(name));
        for (int i = 0; i < 3; ++i) session->frame();
        ASSERT_EQ(session->world().sceneName(), name);
    }

    SceneObject* named(const char* name) { return session->world().findByName(name); }

    template <class T>
    T* on(const char* name) {
        SceneObject* o = named(name);
        EXPECT_TRUE(o) << GetParam() << " has no object \"" << name << "\"";
        T* found = o ? o->getComponent<T>() : nullptr;
        EXPECT_TRUE(found) << GetParam() << ": \"" << name << "\" has no " << T::kTypeName;
        return found;
    }

    template <class T>
    void expectSome() {
        EXPECT_FALSE(session->world().findAll<T>().empty())
            << GetParam() << " has no " << T::kTypeName;
    }

    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    std::unique_ptr<Session> session;
};

TEST_P(LevelRoom, LoadsWithoutAnErrorLine) {
    load();
    for (const log::Line& line : log::lines()) {
        EXPECT_NE(line.level, log::Level::Error) << GetParam() << ": " << line.text;
    }
}

TEST_P(LevelRoom, HasTheCameraThatTakesTouchesTheDoorAndTheInventory) {
    load();
    std::vector<TouchEngine*> engines = session->world().findAll<TouchEngine>();
    ASSERT_EQ(engines.size(), 1u) << GetParam() << " needs exactly one TouchEngine";
    EXPECT_TRUE(engines[0]->particle.get()) << "its finger effect is not set";
    Camera* camera = engines[0]->object().getComponent<Camera>();
    ASSERT_TRUE(camera) << "the TouchEngine is not on a camera";
    EXPECT_TRUE(camera->isMain);

    on<Exit>("Exit");
    on<BoxCollider2D>("Exit");
    if (Inventory* inventory = on<Inventory>("Inventory")) {
        EXPECT_FALSE(inventory->getEntity().empty()) << "the inventory bar has no slots";
    }
}

TEST_P(LevelRoom, HasTheInLevelBarTheBackKeyAndTheBannerHider) {
    load();
    on<Settings>("PauseMenu");
    expectSome<Help>();
    on<Animator>("main_menu");
    on<Animator>("help_menu");
    on<Animator>("title_bg");
    on<AudioSource>("clickAudio");
    expectSome<LevelsHelp>();
    expectSome<HintToStartLevel>();
    expectSome<ButtonBackGoMenu>();
    expectSome<HideOrvexAds>();
}

TEST_P(LevelRoom, HasHelpAndStartHintTextsInBothLanguages) {
    const std::string key = levelNumberKey(GetParam());
    for (const char* resource :
         {LevelsHelp::kEnglishResource, LevelsHelp::kRussianResource,
          HintToStartLevel::kEnglishResource, HintToStartLevel::kRussianResource}) {
        HelpTable table = testing::shippedTextTable(resource);
        auto text = table.find(key);
        ASSERT_NE(text, table.end()) << resource << " has no text for level " << key;
        EXPECT_FALSE(text->second.empty()) << resource << " has an empty text for level " << key;
    }
}

TEST_P(LevelRoom, AnUnlockedHintShowsTheLevelsHelpText) {
    load();
    std::vector<LevelsHelp*> panels = session->world().findAll<LevelsHelp>();
    ASSERT_EQ(panels.size(), 1u);
    panels[0]->showHelpWithFinishedRewarded();
    UiLabel* label = panels[0]->scrollViewLabel.get();
    ASSERT_TRUE(label);
    HelpTable help = testing::shippedTextTable(LevelsHelp::kEnglishResource);
    EXPECT_EQ(label->getText(), help[levelNumberKey(GetParam())]);
    EXPECT_TRUE(panels[0]->rewardReceived);
}

// With advertisements filling, as in the desktop game.
class LevelRoomWithAds : public LevelRoom {
protected:
    LevelRoomWithAds() : LevelRoom(true) {}

    bool bannerShown() {
        AdNetworks* networks = AdNetworks::of(session->world());
        if (!networks) return false;
        for (AdSimulation* simulation :
             {networks->first().simulation(), networks->second().simulation()}) {
            if (!simulation) continue;
            for (const ShownAd& ad : simulation->shownAds()) {
                if (ad.format == AdFormat::Banner) return true;
            }
        }
        return false;
    }
};

TEST_P(LevelRoomWithAds, NoBannerCoversTheInventoryLongerThanItsRehidePeriod) {
    // The main menu shows the banner; the room hides it at its start and again every 2 s.
    loadScene("MainMenu");
    for (int i = 0; i < 180; ++i) session->frame();
    ASSERT_TRUE(bannerShown()) << "the main menu shows no banner to hide";
    load();
    int longestShown = 0;
    int shown = 0;
    for (int i = 0; i < 600; ++i) {
        session->frame();
        shown = bannerShown() ? shown + 1 : 0;
        longestShown = std::max(longestShown, shown);
    }
    EXPECT_LE(longestShown, 2 * 60 + 1) << "frames in a row with a banner over the room";
    EXPECT_FALSE(bannerShown());
}

struct HintCase {
    std::string scene;
    std::string language;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.scene << " " << c.language;
}

std::vector<HintCase> hintCases() {
    std::vector<HintCase> cases;
    for (const std::string& scene : levelScenes()) {
        for (const char* language : {"en", "ru"}) cases.push_back({scene, language});
    }
    return cases;
}

// The unlocked hint of every room in both languages, on the screen as the player sees it.
class LevelHint : public ::testing::TestWithParam<HintCase> {
protected:
    LevelHint() {
        log::clear();
        SessionConfig config;
        config.assetDir = kAssets;
        config.dataDir = dir->path();
        config.language = GetParam().language;
        std::string error;
        session = Session::open(config, error);
        EXPECT_TRUE(session) << error;
    }

    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    std::unique_ptr<Session> session;
};

TEST_P(LevelHint, StartsAtTheTopOfItsWindowInPlaceOfTheButtonAndScrollsToItsLastLine) {
    ASSERT_TRUE(session->requestScene(GetParam().scene));
    for (int i = 0; i < 3; ++i) session->frame();
    std::vector<LevelsHelp*> panels = session->world().findAll<LevelsHelp>();
    ASSERT_EQ(panels.size(), 1u);
    LevelsHelp& help = *panels[0];
    help.showHelpWithFinishedRewarded();
    SceneObject* button =
        session->world().findByName("help_menu")->findChild("HelpPanel/Locked/ShowHintButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->activeInHierarchy()) << "the hint button stays after the unlock";

    UiLabel& label = *help.scrollViewLabel.get();
    ScrollView& scroll = *help.scrollView.get();
    std::optional<PixelRect> window = scroll.screenViewport();
    ASSERT_TRUE(window);
    auto text = [&] { return boundsOf(*label.screenCorners()); };
    EXPECT_NEAR(text().y + text().height, window->y + window->height, 1) << "text top";
    EXPECT_LE(text().width, window->width + 1) << "the text is wider than its window";
    PixelRect area =
        boundsOf(*testing::must(help.stage).getComponent<BoxCollider>()->screenCorners());
    EXPECT_NEAR(area.y, text().y, 1) << "the drag area misses the text's foot";
    EXPECT_NEAR(area.height, text().height, 1) << "the drag area misses the text";

    // The cue at the window's foot shows only while the text goes on below it, the one at its
    // top only once the text was moved up; both lie on the window's edges.
    bool longer = text().height > window->height + 1;
    session->frame();
    SceneObject& below = testing::must(scroll.moreBelow);
    SceneObject& above = testing::must(scroll.moreAbove);
    EXPECT_EQ(below.activeInHierarchy(), longer) << "the cue below, at the start";
    EXPECT_FALSE(above.activeInHierarchy()) << "the cue above, at the start";
    PixelRect foot = boundsOf(*below.getComponent<UiWidget>()->screenCorners());
    // The cue below reaches a little past the window's foot, so no text shows under it.
    EXPECT_LE(foot.y, window->y) << "the cue below leaves the window's foot open";
    EXPECT_GE(foot.y, window->y - 4) << "the cue below hangs off the window";
    PixelRect top = boundsOf(*above.getComponent<UiWidget>()->screenCorners());
    EXPECT_NEAR(top.y + top.height, window->y + window->height, 1) << "the cue above is off top";

    // Dragged as far as it goes, a long text shows its last line at the window's foot; one
    // that fits does not move.
    scroll.dragBy(100000);
    if (longer) {
        EXPECT_NEAR(text().y, window->y, 1) << "the last line is not brought into the window";
    } else {
        EXPECT_NEAR(text().y + text().height, window->y + window->height, 1) << "it scrolled";
    }
    session->frame();
    EXPECT_FALSE(below.activeInHierarchy()) << "the cue below, at the end";
    EXPECT_EQ(above.activeInHierarchy(), longer) << "the cue above, at the end";
}

// The help is a numbered list whose items wrap on under their own text, not under their
// numbers, within the window's width.
TEST_P(LevelHint, NumberedItemsWrapUnderTheirText) {
    ASSERT_TRUE(session->requestScene(GetParam().scene));
    for (int i = 0; i < 3; ++i) session->frame();
    // Opened as the help button opens it, so that the panel is on the screen and drawn.
    testing::must(session->world().findFirst<Help>()).OnClick();
    for (int i = 0; i < 60; ++i) session->frame();
    LevelsHelp& help = *session->world().findFirst<LevelsHelp>();
    help.showHelpWithFinishedRewarded();
    session->frame();
    UiLabel& label = *help.scrollViewLabel.get();

    // The drawn item, laid out as a window's renderer lays it out.
    DrawSystem* drawing = session->world().service<DrawSystem>();
    ASSERT_TRUE(drawing);
    auto* renderer = dynamic_cast<NullRenderer*>(&drawing->renderer());
    ASSERT_TRUE(renderer);
    drawing->renderTo(session->world(), *renderer);
    const TextItem* drawn = nullptr;
    for (const DrawItem& item : renderer->frameItems()) {
        const auto* t = std::get_if<TextItem>(&item.content);
        if (t && t->text == label.getText()) drawn = t;
    }
    ASSERT_TRUE(drawn) << "the help text is not drawn";
    EXPECT_TRUE(drawn->hangingIndent);
    RenderResult opened;
    std::unique_ptr<TextMeasurer> measurer = openFontMeasurer(RenderSettings{}.fontPath, opened);
    if (!measurer) measurer = std::make_unique<ApproxTextMeasurer>();
    int fontPx = fontPixelSize(drawn->sizePx);
    TextLayout layout = layoutText(drawn->text, fontPx, drawn->wrapWidth, *measurer, true);

    float numberWidth = 0;
    int items = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        std::string number = std::to_string(items + 1) + ". ";
        if (line.rfind(number, 0) == 0) {
            ++items;
            numberWidth = measurer->lineWidth(number, fontPx);
            EXPECT_EQ(layout.lineIndents[i], 0) << line;
        } else {
            ASSERT_GT(items, 0) << "the help does not open with item 1: " << line;
            EXPECT_FLOAT_EQ(layout.lineIndents[i], numberWidth) << "not under its text: " << line;
        }
        EXPECT_LE(layout.lineIndents[i] + layout.lineWidths[i], drawn->wrapWidth) << line;
    }
    EXPECT_GT(items, 1);
    // The label measures its text as it is drawn, so the window scrolls to its real end.
    EXPECT_NEAR(label.height() * drawn->sizePx / label.fontSize, layout.height, 1);
}

TEST_P(LevelHint, StartHintFitsItsWindow) {
    ASSERT_TRUE(session->requestScene(GetParam().scene));
    for (int i = 0; i < 3; ++i) session->frame();
    std::vector<HintToStartLevel*> hints = session->world().findAll<HintToStartLevel>();
    ASSERT_EQ(hints.size(), 1u);
    std::optional<PixelRect> window = hints[0]->scrollView.get()->screenViewport();
    ASSERT_TRUE(window);
    // Centred in its window, a start hint taller than it would lose its first lines.
    PixelRect text = boundsOf(*hints[0]->scrollViewLabel.get()->screenCorners());
    EXPECT_LE(text.height, window->height) << hints[0]->scrollViewLabel.get()->getText();
    EXPECT_LE(text.width, window->width + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelHint, ::testing::ValuesIn(hintCases()),
                         [](const auto& param) {
                             return param.param.scene + "_" + param.param.language;
                         });

INSTANTIATE_TEST_SUITE_P(Shipped, LevelRoomWithAds, ::testing::ValuesIn(levelScenes()),
                         [](const auto& param) { return param.param; });

INSTANTIATE_TEST_SUITE_P(Shipped, LevelRoom, ::testing::ValuesIn(levelScenes()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace lk
