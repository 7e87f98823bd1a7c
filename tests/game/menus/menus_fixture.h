// A running engine for the menus: scripted touches and keys, the UI kit under a UI root,
// animation, silent audio, an in-memory preferences store, a scene library over a temporary
// asset folder, recording system services and recording stand-ins for the music and ads.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/platform.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"
#include "game/core/core_components.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_partners.h"
#include "game/flow/scenes_manager.h"
#include "game/items/items_components.h"
#include "game/menus/menu_ads.h"
#include "game/menus/menus_components.h"

namespace lk::menustest {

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

// The target of a pointer or handle the test relies on; a missing one ends the test program
// with a message rather than a crash somewhere later.
template <class T>
T& must(T* target) {
    if (!target) {
        ADD_FAILURE() << "a scene object or component the test relies on is missing";
        std::abort();
    }
    return *target;
}
template <class T>
T& must(const Ref<T>& ref) {
    return must(ref.get());
}

class MenusTest : public ::testing::Test {
protected:
    MenusTest()
        : assets_(makeAssetRoot()), preferences(PreferencesStore::openInMemory()), system(calls) {
        registerRenderComponents();
        registerAudioComponents();
        registerAnimationComponents();
        registerUiComponents();
        registerCoreComponents();
        registerItemsComponents();
        registerFlowComponents();
        registerMenusComponents();
        World& w = engine.world();
        w.makeCurrent();
        w.setService(std::make_unique<Platform>(preferences, system, random));
        w.setService(std::make_unique<SceneService>(assets_));
        input = &w.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(*input);
        UiSystem& ui = w.setService(std::make_unique<UiSystem>(w));
        engine.attachSystem(ui);
        AnimationSystem::attach(engine, assets_.string());
        AudioSystem::install(engine, std::make_unique<NullAudioDevice>());
        FlowPartners::of(w).setMusic(std::make_unique<RecordingMusic>(calls));
        MenuPartners::of(w).setAds(std::make_unique<RecordingAds>(calls));
        // Every fallback of the scene manager lands here.
        writeScene("Level001", "");
        writeScene("MainMenu", "");
        log::clear();
    }
    ~MenusTest() override {
        std::error_code ec;
        std::filesystem::remove_all(assets_.parent_path(), ec);
    }

    World& world() { return engine.world(); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0 / 60.0);
    }
    // Whole frames of 1/60 s.
    void wait(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

    // The UI root of the running scene, made on first use.
    SceneObject& uiRoot() {
        if (SceneObject* existing = world().findByName("UI Root")) return *existing;
        SceneObject& root = world().createObject("UI Root");
        root.addComponent<UiRoot>();
        return root;
    }
    // A UI button at `at` (UI units) with a click area of `size`.
    SceneObject& button(const std::string& name, Vec3 at, SceneObject* parent = nullptr,
                        Vec3 size = Vec3(80, 60, 0)) {
        SceneObject& o = world().createObject(name, parent ? parent : &uiRoot());
        o.setLocalPosition(at);
        o.addComponent<BoxCollider>()->setSize(size);
        o.addComponent<UiButton>();
        return o;
    }
    SceneObject& animated(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent ? parent : &uiRoot());
        o.addComponent<Animator>()->updateInRealTime = true;
        return o;
    }

    // Taps the centre of the object's click area through the UI system.
    void tap(const SceneObject& o) {
        std::optional<Vec2> at = world().service<UiSystem>()->screenPointOf(o);
        ASSERT_TRUE(at.has_value()) << o.name();
        source.fingerDown(0, *at);
        frame();
        source.fingerUp(0, *at);
        frame();
    }
    void tapNamed(const std::string& name) {
        SceneObject* o = world().findByName(name);
        ASSERT_NE(o, nullptr) << name;
        tap(*o);
    }
    void pressBack() {
        source.keyDown(Key::Back);
        frame();
        source.keyUp(Key::Back);
    }

    int levelState(int id) { return preferences.getInt("level" + threeDigits(id) + ".state", 0); }
    void setLevelState(int id, int state) {
        preferences.setInt("level" + threeDigits(id) + ".state", state);
    }
    static std::string threeDigits(int id) {
        std::string digits = std::to_string(id);
        return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    }

    void writeAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path path = assets_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void writeScene(const std::string& name, const std::string& objectsJson) {
        writeAsset("scenes/" + name + ".json", R"({"objects": [)" + objectsJson + "]}");
    }
    // Loads a level scene that holds only its door, so the door knows its level from the
    // scene name; the test then builds its UI into that scene.
    void enterLevel(const std::string& sceneName) {
        writeScene(sceneName, R"({"name": "Exit", "components": [{"type": "Exit"}]})");
        ASSERT_TRUE(ScenesManager::Instance()->changeScene(sceneName));
        frame();
        ASSERT_EQ(world().sceneName(), sceneName);
    }

    static std::filesystem::path makeAssetRoot() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / ("latchkey-menus-" + unique) / "assets";
    }

    Calls calls;
    std::filesystem::path assets_;
    PreferencesStore preferences;
    RecordingSystem system;
    RandomSource random;
    Engine engine;
    ScriptedInputSource source;
    InputSystem* input = nullptr;
};

}  // namespace lk::menustest
