// The menus' tests: the headless game with the menu, flow and item components, recording system
// services and recording stand-ins for the music and ads, and the fallback scenes of the scene
// manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/sprite_properties.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_widget.h"
#include "game/ads/ads_components.h"
#include "game/anim/anim_components.h"
#include "game/audio/audio_components.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_partners.h"
#include "game/flow/scenes_manager.h"
#include "game/hints/hints_components.h"
#include "game/items/items_components.h"
#include "game/levels/levels_components.h"
#include "game/menus/level_select.h"
#include "game/menus/menu_ads.h"
#include "game/menus/menus_components.h"
#include "game/puzzles/puzzles_components.h"
#include "tests/support/headless_game.h"

namespace lk::menustest {

using testing::must;

struct Calls {
    int quits = 0;
    int keepScreenOn = 0;
    std::vector<std::string> urls;
    int musicPauses = 0;
    int interstitials = 0;
};

class RecordingSystem final : public SystemServices {
public:
    explicit RecordingSystem(Calls& calls) : calls_(calls) {}
    std::string languageCode() const override { return language; }
    bool languageFromCommandLine() const override { return fromCommandLine; }
    void requestQuit() override { ++calls_.quits; }
    bool quitRequested() const override { return calls_.quits > 0; }
    bool openUrl(std::string_view url) override {
        if (!acceptUrlOrLog(url)) return false;
        calls_.urls.emplace_back(url);
        return true;
    }
    void keepScreenOn() override { ++calls_.keepScreenOn; }
    int safeAreaWidthPixels() const override { return 540; }
    float screenDpi() const override { return 160.0f; }

    std::string language = "en";
    // As if `language` came from --lang.
    bool fromCommandLine = false;

private:
    Calls& calls_;
};

class RecordingMusic final : public MusicControl {
public:
    explicit RecordingMusic(Calls& calls) : calls_(calls) {}
    void makeInstance() override {}
    void updatePlaying() override {}
    void bgSoundPause() override { ++calls_.musicPauses; }

private:
    Calls& calls_;
};

class RecordingAds final : public MenuAds {
public:
    explicit RecordingAds(Calls& calls) : calls_(calls) {}
    void ShowInterstitialAds() override { ++calls_.interstitials; }

private:
    Calls& calls_;
};

// A base of its own, listed before the game, so that the stand-ins outlive it.
struct MenuStandIns {
    Calls calls;
    RecordingSystem system{calls};
};

// What a button shows: the three marks, the number and the "wait for updates" label.
struct Look {
    bool available, opened, closed, closedAnimation, number, waiting;
    bool operator==(const Look&) const = default;
    friend void PrintTo(const Look& l, std::ostream* os) {
        *os << "{available " << l.available << ", opened " << l.opened << ", closed " << l.closed
            << ", closed animation " << l.closedAnimation << ", number " << l.number << ", waiting "
            << l.waiting << "}";
    }
};

inline Look lookOf(const SceneObject& button) {
    auto on = [&](const char* child, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        SceneObject* o = button.findChild(child);
        return o && o->getComponent<T>()->enabled();
    };
    return {on("Available", static_cast<UiSprite*>(nullptr)),
            on("Opened", static_cast<UiSprite*>(nullptr)),
            on("Closed", static_cast<UiSprite*>(nullptr)),
            on("Closed", static_cast<Animator*>(nullptr)),
            on("Number", static_cast<UiLabel*>(nullptr)),
            on("wait_updates", static_cast<UiLabel*>(nullptr))};
}

inline Look lookOf(const LevelButton& b) {
    return lookOf(b.object());
}

class MenusTest : public ::testing::Test, protected MenuStandIns, protected testing::HeadlessGame {
protected:
    MenusTest() : HeadlessGame({.system = &system}) {
        registerItemsComponents();
        registerFlowComponents();
        registerMenusComponents();
        // The shipped main menu also carries the banner and the music and sound switches.
        registerAdsComponents();
        registerGameAudioComponents();
        // Its labels take their words from the interface tables.
        registerHintsComponents();
        FlowPartners::of(world()).setMusic(std::make_unique<RecordingMusic>(calls));
        MenuPartners::of(world()).setAds(std::make_unique<RecordingAds>(calls));
        // Every fallback of the scene manager lands here.
        writeScene("Level001", "");
        writeScene("MainMenu", "");
        clearLog();
    }

    // The shipped scenes, music and animations from now on, with every room's components: the
    // level list asks which rooms the build can load.
    void useShippedGame() {
        registerHintsComponents();
        registerPuzzlesComponents();
        registerGameAnimComponents();
        registerLevelsComponents();
        registerSpriteAnimationProperties();
        useAssetFolder(LATCHKEY_TEST_ASSET_DIR);
    }

    SceneObject& animated(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent ? parent : &uiRoot());
        o.addComponent<Animator>()->updateInRealTime = true;
        return o;
    }
    void tapNamed(const std::string& name) {
        SceneObject* o = world().findByName(name);
        ASSERT_NE(o, nullptr) << name;
        tap(*o);
    }

    int levelState(int id) { return preferences.getInt("level" + threeDigits(id) + ".state", 0); }
    void setLevelState(int id, int state) {
        preferences.setInt("level" + threeDigits(id) + ".state", state);
    }
    static std::string threeDigits(int id) {
        std::string digits = std::to_string(id);
        return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    }

    // Loads a level scene that holds only its door, so the door knows its level from the
    // scene name; the test then builds its UI into that scene.
    void enterLevel(const std::string& sceneName) {
        writeScene(sceneName, R"({"name": "Exit", "components": [{"type": "Exit"}]})");
        ASSERT_TRUE(ScenesManager::Instance()->changeScene(sceneName));
        frame();
        ASSERT_EQ(world().sceneName(), sceneName);
    }
};

}  // namespace lk::menustest
