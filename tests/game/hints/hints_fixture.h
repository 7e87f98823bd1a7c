// A running engine for the hint and music components: scripted input with the UI kit and its
// tweens, silent audio, an in-memory preferences store, a chosen system language, seeded random
// numbers, and packaged resources from a temporary asset folder (or the shipped one).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/core/core_components.h"
#include "game/flow/flow_components.h"

namespace lk::hinttest {

// The target of a handle the test has just set; a test that finds it empty stops at once.
template <class T>
T& must(const Ref<T>& ref) {
    T* target = ref.get();
    if (!target) {
        ADD_FAILURE() << "a handle the test relies on is empty";
        std::abort();
    }
    return *target;
}

class SessionTest : public ::testing::Test {
protected:
    SessionTest() : assets_(makeAssetRoot()), preferences(PreferencesStore::openInMemory()) {
        registerAudioComponents();
        registerUiComponents();
        registerCoreComponents();
        registerFlowComponents();
        World& w = engine.world();
        w.makeCurrent();
        setLanguage("en");
        w.setService(std::make_unique<SceneService>(assets_));
        input = &w.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(*input);
        ui = &w.setService(std::make_unique<UiSystem>(w));
        engine.attachSystem(*ui);
        audio = &AudioSystem::install(engine, std::make_unique<NullAudioDevice>());
        log::clear();
    }
    ~SessionTest() override {
        std::error_code ec;
        std::filesystem::remove_all(assets_.parent_path(), ec);
    }

    World& world() { return engine.world(); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0 / 60.0);
    }
    void wait(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

    void setLanguage(const std::string& code) {
        system = std::make_unique<NullSystemServices>(code);
        world().setService(std::make_unique<Platform>(preferences, *system, random));
    }
    // The resources the game ships instead of the test's own folder.
    void useShippedAssets() {
        world().setService(std::make_unique<SceneService>(LATCHKEY_TEST_ASSET_DIR));
    }
    void writeResource(const std::string& path, const std::string& text) {
        std::filesystem::path file = assets_ / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    SceneObject& uiRoot() {
        if (SceneObject* existing = world().findByName("UI Root")) return *existing;
        SceneObject& root = world().createObject("UI Root");
        root.addComponent<UiRoot>();
        return root;
    }
    // A UI button at `at` (UI units) whose click runs `method` of `target`.
    template <class C>
    SceneObject& button(const std::string& name, Vec3 at, C* target, const char* method,
                        SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent ? parent : &uiRoot());
        o.setLocalPosition(at);
        o.addComponent<BoxCollider>();
        UiButton* b = o.addComponent<UiButton>();
        if (target) b->onClick.add(ComponentRef(target), Name(method));
        return o;
    }
    // A press and release on the object's click area, a frame each, then one more frame.
    void click(const SceneObject& o) {
        std::optional<Vec2> at = ui->screenPointOf(o);
        ASSERT_TRUE(at.has_value()) << o.name();
        source.fingerDown(0, *at);
        frame();
        source.fingerUp(0, *at);
        frame(2);
    }

    static std::filesystem::path makeAssetRoot() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / ("latchkey-hints-" + unique) / "assets";
    }

    std::filesystem::path assets_;
    PreferencesStore preferences;
    std::unique_ptr<NullSystemServices> system;
    RandomSource random{7};
    Engine engine;
    ScriptedInputSource source;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace lk::hinttest
