// A running engine for the level scripts: scripted input, 2D physics, animation, the UI kit
// and tweens, audio that records which sources started, an in-memory preferences store, the
// level camera with its touch engine, and stand-ins for the ads and music partners of the door.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/ui_system.h"
#include "game/core/core_components.h"
#include "game/core/event_listener.h"
#include "game/core/touch_engine.h"
#include "game/flow/exit.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_partners.h"
#include "game/items/items_components.h"
#include "game/levels/levels_components.h"

namespace lk::leveltest {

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

struct PartnerCalls {
    int interstitials = 0;
};

class RecordingAds final : public InterstitialRequests {
public:
    explicit RecordingAds(PartnerCalls& calls) : calls_(calls) {}
    void ShowInterstitialDelayed() override { ++calls_.interstitials; }

private:
    PartnerCalls& calls_;
};

class SilentMusic final : public MusicControl {
public:
    void makeInstance() override {}
    void updatePlaying() override {}
    void bgSoundPause() override {}
};

class LevelTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    LevelTest() : preferences(PreferencesStore::openInMemory()) {
        registerRenderComponents();
        registerPhysicsComponents();
        registerAudioComponents();
        registerAnimationComponents();
        registerUiComponents();
        registerCoreComponents();
        registerItemsComponents();
        registerFlowComponents();
        registerLevelsComponents();
        World& w = world();
        w.makeCurrent();
        w.setService(std::make_unique<Platform>(preferences, system, random));
        InputSystem& input = w.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(input);
        UiSystem& ui = w.setService(std::make_unique<UiSystem>(w));
        engine.attachSystem(ui);
        PhysicsSystem& physics = w.setService(std::make_unique<PhysicsSystem>(w));
        engine.attachSystem(physics);
        AnimationSystem::attach(engine, LATCHKEY_TEST_ASSET_DIR);
        AudioSystem::install(engine, std::make_unique<RecordingAudioDevice>(played));
        FlowPartners& partners = FlowPartners::of(w);
        partners.setInterstitials(std::make_unique<RecordingAds>(calls));
        partners.setMusic(std::make_unique<SilentMusic>());
        log::clear();
    }

    World& world() { return engine.world(); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    void wait(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

    // The level camera: main, half-height 5, at z -10, with a touch engine and its effect.
    void makeCamera() {
        SceneObject& cam = world().createObject("Main Camera");
        cam.setLocalPosition(Vec3(0, 0, -10));
        Camera* camera = cam.addComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 5;
        SceneObject& effect = world().createObject("TouchParticle", &cam);
        ParticleEffect* particle = effect.addComponent<ParticleEffect>();
        particle->playOnCreate = false;
        TouchEngine* touch = cam.addComponent<TouchEngine>();
        touch->mainCamera = camera;
        touch->particle = particle;
    }

    SceneObject& object(const std::string& name, Vec3 at = {}, SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent);
        o.setLocalPosition(at);
        return o;
    }
    // An object with a 2D box collider at `at`, local to `parent`.
    SceneObject& touchable(const std::string& name, Vec3 at, Vec2 size = Vec2(1, 1),
                           SceneObject* parent = nullptr) {
        SceneObject& o = object(name, at, parent);
        o.addComponent<BoxCollider2D>()->setSize(size);
        return o;
    }
    AudioSource& sound(SceneObject& o, const std::string& clip) {
        AudioSource* source = o.addComponent<AudioSource>();
        source->clip = clip;
        return *source;
    }
    // A touch listener on `o` whose tap calls `method` of `target`.
    void onTap(SceneObject& o, Component& target, const char* method, bool once = false) {
        TouchListener* listener = o.addComponent<TouchListener>();
        listener->events.add(ComponentRef(&target), Name(method));
        listener->clearAfterExecuting = once;
    }

    // The door as the shared prepared object builds it, closed and untouchable.
    Exit& makeDoor(Vec3 at) {
        SceneObject& o = touchable("Exit", at, Vec2(1.6f, 2.8f));
        Exit* door = o.addComponent<Exit>();
        door->soundOpen = &sound(o, "door_open");
        SceneObject& picture = object("Door", {}, &o);
        picture.addComponent<Animator>();
        door->door = &picture;
        SceneObject& arrow = object("Arrow", Vec3(0, 2, 0), &o);
        arrow.setActive(false);
        door->arrow = &arrow;
        SceneObject& button = object("ExitButton", Vec3(0, 0, -0.5f), &o);
        button.setActive(false);
        door->exitButton = &button;
        return *door;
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
    // Down on `o`, six moves over `pixels` in the direction (dx, dy) of the screen, up there:
    // a swipe as the play scripts make it.
    void swipe(const SceneObject& o, Vec2 direction, float pixels = 120) {
        Vec2 from = screenOf(o);
        Vec2 to = from + direction * pixels;
        source.fingerDown(0, from);
        frame();
        for (int k = 1; k <= 6; ++k) {
            source.fingerMove(0, from + (to - from) * (static_cast<float>(k) / 6.0f));
            frame();
        }
        source.fingerUp(0, to);
        frame();
    }

    int playedCount(const std::string& clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    void clearPlayed() { played.clear(); }

    std::vector<std::string> played;
    PreferencesStore preferences;
    NullSystemServices system;
    RandomSource random;
    Engine engine;
    ScriptedInputSource source;
    PartnerCalls calls;
};

}  // namespace lk::leveltest
