// A running engine for the interaction core: scripted input, 2D physics, silent audio, and a
// main camera of half-height 5 at z -10 that carries the touch engine and its finger effect.
#pragma once

#include <gtest/gtest.h>

#include <memory>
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
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "game/core/constants.h"
#include "game/core/core_components.h"
#include "game/core/touch_engine.h"

namespace lk::testing {

// The silent device, counting how often a voice was started.
class CountingAudioDevice final : public AudioDevice {
public:
    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override {
        ++plays;
        return inner.play(std::move(clip), volume, loop, ignoresListener);
    }
    void stop(VoiceId voice) override { inner.stop(voice); }
    void pause(VoiceId voice) override { inner.pause(voice); }
    void resume(VoiceId voice) override { inner.resume(voice); }
    VoiceState state(VoiceId voice) const override { return inner.state(voice); }
    double playingTime(VoiceId voice) const override { return inner.playingTime(voice); }
    void setVolume(VoiceId voice, float volume) override { inner.setVolume(voice, volume); }
    void setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) override {
        inner.setIgnoresListener(voice, ignoresVolume, ignoresPause);
    }
    float effectiveVolume(VoiceId voice) const override { return inner.effectiveVolume(voice); }
    void setListenerVolume(float volume) override { inner.setListenerVolume(volume); }
    float listenerVolume() const override { return inner.listenerVolume(); }
    void setListenerPaused(bool paused) override { inner.setListenerPaused(paused); }
    bool listenerPaused() const override { return inner.listenerPaused(); }
    void update(double realDelta) override { inner.update(realDelta); }
    std::size_t voiceCount() const override { return inner.voiceCount(); }
    const char* backendName() const override { return "counting"; }

    int plays = 0;
    NullAudioDevice inner;
};

// Writes every touch, item and gesture message its object receives, in order.
class MessageRecorder : public Component {
public:
    static constexpr const char* kTypeName = "TestMessageRecorder";
    static void describe(TypeBuilder<MessageRecorder>& type) {
        type.base<Component>()
            .method("OnTouchDown", &MessageRecorder::OnTouchDown)
            .method("OnTouchDrag", &MessageRecorder::OnTouchDrag)
            .method("OnTouch", &MessageRecorder::OnTouch)
            .method("OnTouchUp", &MessageRecorder::OnTouchUp)
            .method("OnTouchClick", &MessageRecorder::OnTouchClick)
            .method("OnTouchDownForced", &MessageRecorder::OnTouchDownForced)
            .method("OnTouchDragForced", &MessageRecorder::OnTouchDragForced)
            .method("OnTouchForced", &MessageRecorder::OnTouchForced)
            .method("OnTouchUpForced", &MessageRecorder::OnTouchUpForced)
            .method("OnItemTouch", &MessageRecorder::OnItemTouch)
            .method("OnTouchListener", &MessageRecorder::OnTouchListener)
            .method("OnShake", &MessageRecorder::OnShake);
    }

    std::vector<std::string> messages;
    std::vector<Vec2> positions;
    std::vector<ObjectRef> arguments;

private:
    void note(const char* name, Vec2 pos) {
        messages.emplace_back(name);
        positions.push_back(pos);
    }
    void OnTouchDown(Vec2 p) { note("OnTouchDown", p); }
    void OnTouchDrag(Vec2 p) { note("OnTouchDrag", p); }
    void OnTouch(Vec2 p) { note("OnTouch", p); }
    void OnTouchUp(Vec2 p) { note("OnTouchUp", p); }
    void OnTouchClick(Vec2 p) { note("OnTouchClick", p); }
    void OnTouchDownForced(Vec2 p) { note("OnTouchDownForced", p); }
    void OnTouchDragForced(Vec2 p) { note("OnTouchDragForced", p); }
    void OnTouchForced(Vec2 p) { note("OnTouchForced", p); }
    void OnTouchUpForced(Vec2 p) { note("OnTouchUpForced", p); }
    void OnItemTouch(SceneObject* item) {
        messages.emplace_back("OnItemTouch");
        arguments.emplace_back(item);
    }
    void OnTouchListener(SceneObject* item) {
        messages.emplace_back("OnTouchListener");
        arguments.emplace_back(item);
    }
    void OnShake() { messages.emplace_back("OnShake"); }
};

// The target of event delegates in the tests: counts its calls.
class CallCounter : public Component {
public:
    static constexpr const char* kTypeName = "TestCallCounter";
    static void describe(TypeBuilder<CallCounter>& type) {
        type.base<Component>().method("count", &CallCounter::count);
    }
    int calls = 0;
    void count() { ++calls; }
};

enum class PointerMode { Touch, Mouse };

class CoreTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit CoreTest(PointerMode mode = PointerMode::Touch) {
        log::clear();
        registerPhysicsComponents();
        registerRenderComponents();
        registerAudioComponents();
        registerCoreComponents();
        world.makeCurrent();
        auto& inputSystem = world.setService(std::make_unique<InputSystem>(source));
        engine.attachSystem(inputSystem);
        auto& physicsSystem = world.setService(std::make_unique<PhysicsSystem>(world));
        engine.attachSystem(physicsSystem);
        auto device = std::make_unique<CountingAudioDevice>();
        audio = device.get();
        AudioSystem::install(engine, std::move(device));
        CoreStatics::of(world).extraManagerIsDesktop = mode == PointerMode::Mouse;

        world.beginActivationBatch();
        SceneObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setWorldPosition({0, 0, -10});
        camera = cameraObject.addComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 5;
        SceneObject& effectObject = world.createObject("FingerEffect", &cameraObject);
        effectObject.setLocalPosition({0, 0, 5});
        particle = effectObject.addComponent<ParticleEffect>();
        particle->playOnCreate = false;
        touchEngine = cameraObject.addComponent<TouchEngine>();
        touchEngine->particle = particle;
        world.endActivationBatch();
        frame();
    }

    void frame() { engine.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Screen pixels over a world point.
    Vec2 screen(Vec2 worldPoint) const { return camera->worldToScreen(Vec3(worldPoint, 0)).xy(); }
    // Input at world points, each followed by one frame.
    void press(Vec2 at, int finger = 0) {
        source.fingerDown(finger, screen(at));
        frame();
    }
    void moveTo(Vec2 at, int finger = 0) {
        source.fingerMove(finger, screen(at));
        frame();
    }
    void release(int finger = 0) {
        source.fingerUp(finger);
        frame();
    }
    void tap(Vec2 at) {
        press(at);
        release();
    }

    // An active object at `position` with a box collider, made whole before it wakes.
    SceneObject& box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        world.beginActivationBatch();
        SceneObject& o = world.createObject(name);
        o.setWorldPosition(position);
        o.addComponent<BoxCollider2D>()->size = size;
        world.endActivationBatch();
        return o;
    }
    // A delegate that calls `count` on a fresh counter.
    CallCounter& wire(EventList& events) {
        auto* counter = world.createObject("Counter").addComponent<CallCounter>();
        events.add(ComponentRef(counter), Name("count"));
        return *counter;
    }

    Engine engine;
    World& world = engine.world();
    ScriptedInputSource source;
    CountingAudioDevice* audio = nullptr;
    Camera* camera = nullptr;
    ParticleEffect* particle = nullptr;
    TouchEngine* touchEngine = nullptr;
};

}  // namespace lk::testing
