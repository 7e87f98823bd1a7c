// A running engine for the scene-animation components: the UI kit's tween step and audio that
// counts the voices it starts, stepped in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/anim/anim_components.h"

namespace lk::animtest {

// The silent device, counting how often a voice was started.
class CountingAudioDevice final : public AudioDevice {
public:
    explicit CountingAudioDevice(int& plays) : plays_(plays) {}
    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override {
        ++plays_;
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
    const char* backendName() const override { return "counting"; }

private:
    int& plays_;
    NullAudioDevice inner_;
};

// The target of event delegates in the tests: counts its calls.
class CallCounter : public Component {
public:
    static constexpr const char* kTypeName = "AnimTestCallCounter";
    static void describe(TypeBuilder<CallCounter>& type) {
        type.base<Component>().method("count", &CallCounter::count);
    }
    int calls = 0;
    void count() { ++calls; }
};

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        registerAudioComponents();
        registerUiComponents();
        registerGameAnimComponents();
        TypeRegistry::add<CallCounter>();
        world.makeCurrent();
        auto& ui = world.setService(std::make_unique<UiSystem>(world));
        engine.attachSystem(ui);
        AudioSystem::install(engine, std::make_unique<CountingAudioDevice>(plays));
        log::clear();
    }

    void frame() { engine.frame(1.0 / 60.0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Runs the operation by name, as a delegate set in the scene does.
    static void call(Component& target, const char* operation) {
        EventList calls;
        calls.add(ComponentRef(&target), Name(operation));
        calls.invoke();
    }

    Engine engine;
    World& world = engine.world();
    int plays = 0;
};

inline void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace lk::animtest
