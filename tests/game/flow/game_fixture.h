// A running engine with the systems the items and the level flow use: scripted input, 2D
// physics, animation, the UI kit and tweens, silent audio, an in-memory preferences store, a
// scene library over a temporary asset folder, a main camera with a touch engine, and
// recording stand-ins for the ads and music managers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/core/core_components.h"
#include "game/core/touch_engine.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_partners.h"
#include "game/items/items_components.h"

namespace lk::gametest {

struct PartnerCalls {
    int interstitials = 0;
    int audioManagersMade = 0;
    int updatePlaying = 0;
    int musicPauses = 0;
};

class RecordingAds final : public InterstitialRequests {
public:
    explicit RecordingAds(PartnerCalls& calls) : calls_(calls) {}
    void ShowInterstitialDelayed() override { ++calls_.interstitials; }

private:
    PartnerCalls& calls_;
};

class RecordingMusic final : public MusicControl {
public:
    explicit RecordingMusic(PartnerCalls& calls) : calls_(calls) {}
    void makeInstance() override { ++calls_.audioManagersMade; }
    void updatePlaying() override { ++calls_.updatePlaying; }
    void bgSoundPause() override { ++calls_.musicPauses; }

private:
    PartnerCalls& calls_;
};

class GameTest : public ::testing::Test {
protected:
    GameTest() : assets_(makeAssetRoot()), preferences(PreferencesStore::openInMemory()) {
        registerRenderComponents();
        registerPhysicsComponents();
        registerAudioComponents();
        registerAnimationComponents();
        registerUiComponents();
        registerCoreComponents();
        registerItemsComponents();
        registerFlowComponents();
        World& w = engine.world();
        w.makeCurrent();
        w.setService(std::make_unique<Platform>(preferences, system, random));
        w.setService(std::make_unique<SceneService>(assets_));
        input = &w.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(*input);
        UiSystem& ui = w.setService(std::make_unique<UiSystem>(w));
        engine.attachSystem(ui);
        PhysicsSystem& physics = w.setService(std::make_unique<PhysicsSystem>(w));
        engine.attachSystem(physics);
        AnimationSystem::attach(engine, assets_.string());
        AudioSystem::install(engine, std::make_unique<NullAudioDevice>());
        FlowPartners& partners = FlowPartners::of(w);
        partners.setInterstitials(std::make_unique<RecordingAds>(calls));
        partners.setMusic(std::make_unique<RecordingMusic>(calls));
        log::clear();
    }
    ~GameTest() override {
        std::error_code ec;
        std::filesystem::remove_all(assets_.parent_path(), ec);
    }

    World& world() { return engine.world(); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0 / 60.0);
    }
    void wait(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

    // The level camera: main, half-height 5, at z -10, with a touch engine and its effect.
    SceneObject& makeCamera() {
        SceneObject& cam = world().createObject("Main Camera");
        cam.setLocalPosition(Vec3(0, 0, -10));
        Camera* camera = cam.addComponent<Camera>();
        camera->isMain = true;
        SceneObject& effect = world().createObject("TouchParticle", &cam);
        TouchEngine* touch = cam.addComponent<TouchEngine>();
        touch->mainCamera = camera;
        touch->particle = effect.addComponent<ParticleEffect>();
        return cam;
    }

    // An object with a 2D box collider of `size` at world `at`.
    SceneObject& touchable(const std::string& name, Vec3 at, Vec2 size = Vec2(1, 1),
                           SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent);
        o.setWorldPosition(at);
        o.addComponent<BoxCollider2D>()->setSize(size);
        return o;
    }

    AudioSource& sound(SceneObject& o, const std::string& clip = "click") {
        AudioSource* source = o.addComponent<AudioSource>();
        source->clip = clip;
        return *source;
    }

    static Vec2 screenOf(Vec3 worldPoint) { return Camera::main()->worldToScreen(worldPoint).xy(); }
    static Vec2 screenOf(const SceneObject& o) { return screenOf(o.worldPosition()); }

    void tap(Vec2 at) {
        source.fingerDown(0, at);
        frame();
        source.fingerUp(0, at);
        frame();
    }
    void tap(const SceneObject& o) { tap(screenOf(o)); }
    // Down at `from`, moves in a few steps to `to`, up there.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        source.fingerDown(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            source.fingerMove(0, from + (to - from) * t);
            frame();
        }
        source.fingerUp(0, to);
        frame();
    }

    void writeAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path path = assets_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A scene file holding plain objects with the given component types (one per object).
    void writeScene(const std::string& name, const std::string& objectsJson) {
        writeAsset("scenes/" + name + ".json", R"({"objects": [)" + objectsJson + "]}");
    }

    static std::filesystem::path makeAssetRoot() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / ("latchkey-game-" + unique) / "assets";
    }

    std::filesystem::path assets_;
    PreferencesStore preferences;
    NullSystemServices system;
    RandomSource random;
    Engine engine;
    ScriptedInputSource source;
    InputSystem* input = nullptr;
    PartnerCalls calls;
};

}  // namespace lk::gametest
