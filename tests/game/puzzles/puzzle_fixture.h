// A running engine for the code-entry puzzles: scripted input, the UI kit, 2D physics, an
// in-memory preferences store, audio that records which clips were started, and a main camera
// of half-height 5 at z -10 that carries the touch engine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/core/core_components.h"
#include "game/core/touch_engine.h"
#include "game/flow/flow_components.h"
#include "game/items/items_components.h"
#include "game/puzzles/puzzles_components.h"

namespace lk::puzzletest {

// The silent device, noting the clip of every voice it starts.
class RecordingAudioDevice final : public AudioDevice {
public:
    explicit RecordingAudioDevice(std::vector<std::string>& played) : played_(played) {}
    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override {
        if (clip) played_.push_back(clip->name());
        return inner_.play(std::move(clip), volume, loop, ignoresListener);
    }
    void stop(VoiceId voice) override { inner_.stop(voice); }
    void pause(VoiceId voice) override { inner_.pause(voice); }
    void resume(VoiceId voice) override { inner_.resume(voice); }
    VoiceState state(VoiceId voice) const override { return inner_.state(voice); }
    double playingTime(VoiceId voice) const override { return inner_.playingTime(voice); }
    void setVolume(VoiceId voice, float volume) override { inner_.setVolume(voice, volume); }
    void setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) override {
        inner_.setIgnoresListener(voice, ignoresVolume, ignoresPause);
    }
    float effectiveVolume(VoiceId voice) const override { return inner_.effectiveVolume(voice); }
    void setListenerVolume(float volume) override { inner_.setListenerVolume(volume); }
    float listenerVolume() const override { return inner_.listenerVolume(); }
    void setListenerPaused(bool paused) override { inner_.setListenerPaused(paused); }
    bool listenerPaused() const override { return inner_.listenerPaused(); }
    void update(double realDelta) override { inner_.update(realDelta); }
    std::size_t voiceCount() const override { return inner_.voiceCount(); }
    const char* backendName() const override { return "recording"; }

private:
    std::vector<std::string>& played_;
    NullAudioDevice inner_;
};

// The target of event delegates in the tests: counts its calls.
class CallCounter : public Component {
public:
    static constexpr const char* kTypeName = "PuzzleTestCallCounter";
    static void describe(TypeBuilder<CallCounter>& type) {
        type.base<Component>().method("count", &CallCounter::count);
    }
    int calls = 0;
    void count() { ++calls; }
};

class PuzzleTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    PuzzleTest() : preferences(PreferencesStore::openInMemory()) {
        registerRenderComponents();
        registerPhysicsComponents();
        registerAudioComponents();
        registerUiComponents();
        registerCoreComponents();
        registerItemsComponents();
        registerFlowComponents();
        registerPuzzlesComponents();
        world.makeCurrent();
        world.setService(std::make_unique<Platform>(preferences, system, random));
        auto& inputSystem = world.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(inputSystem);
        auto& ui = world.setService(std::make_unique<UiSystem>(world));
        engine.attachSystem(ui);
        auto& physics = world.setService(std::make_unique<PhysicsSystem>(world));
        engine.attachSystem(physics);
        AudioSystem::install(engine, std::make_unique<RecordingAudioDevice>(played));

        world.beginActivationBatch();
        SceneObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setWorldPosition({0, 0, -10});
        camera = cameraObject.addComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 5;
        SceneObject& effect = world.createObject("FingerEffect", &cameraObject);
        auto* particle = effect.addComponent<ParticleEffect>();
        particle->playOnCreate = false;
        cameraObject.addComponent<TouchEngine>()->particle = particle;
        uiRoot = &world.createObject("UI Root");
        uiRoot->addComponent<UiRoot>();
        world.endActivationBatch();
        frame();
        log::clear();
    }

    void frame() { engine.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A press and release on the screen point, one frame each.
    void tapScreen(Vec2 at) {
        source.fingerDown(0, at);
        frame();
        source.fingerUp(0, at);
        frame();
    }
    // A tap on a room object (through its 2D collider) or on a UI widget under the UI root.
    void tap(const SceneObject& o) {
        if (UiRoot::of(o)) {
            std::optional<Vec2> at = world.service<UiSystem>()->screenPointOf(o);
            ASSERT_TRUE(at.has_value()) << o.name();
            tapScreen(*at);
        } else {
            tapScreen(camera->worldToScreen(o.worldPosition()).xy());
        }
    }

    // A room object with a 2D box collider of `size`.
    SceneObject& touchable(const std::string& name, Vec3 at, Vec2 size = {0.5f, 0.5f}) {
        SceneObject& o = world.createObject(name);
        o.setWorldPosition(at);
        o.addComponent<BoxCollider2D>()->setSize(size);
        return o;
    }
    AudioSource& sound(SceneObject& o, const std::string& clip) {
        auto* s = o.addComponent<AudioSource>();
        s->clip = clip;
        return *s;
    }
    int plays(const std::string& clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    static int errorLines() { return static_cast<int>(log::errorCount()); }
    static int linesWith(const std::string& text) {
        int n = 0;
        for (const log::Line& line : log::lines()) n += line.text == text ? 1 : 0;
        return n;
    }

    PreferencesStore preferences;
    NullSystemServices system;
    RandomSource random;
    Engine engine;
    World& world = engine.world();
    ScriptedInputSource source;
    std::vector<std::string> played;
    Camera* camera = nullptr;
    SceneObject* uiRoot = nullptr;
};

}  // namespace lk::puzzletest
