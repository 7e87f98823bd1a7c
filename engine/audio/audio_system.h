// The audio module in the running world: the device, the clip library, the listener, and the
// frame hook that lets voices advance and end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class AudioSource;

// One clip a source started, as the player would have heard it: what play scripts check,
// headless too, where no device makes a sound.
struct SoundStart {
    std::string clip;
    // The name of the source's scene object.
    std::string source;
    // The source's own volume, and the listener's (the game's sound switch) at the start.
    float volume = 1.0f;
    float listenerVolume = 1.0f;
    // The music ignores the listener's volume, so the sound switch cannot silence it.
    bool followsListener = true;
    // The world's frame count when it started.
    long long frame = 0;

    bool audible() const { return volume > 0 && (!followsListener || listenerVolume > 0); }
};

// One per world, as a world service that the engine also runs as a frame system. Audio
// sources find it through their world; in a world without one they stay silent and quiet.
class AudioSystem final : public FrameSystem, public WorldService {
public:
    // `device` is the app's choice, usually openAudioDevice(headless); it must not be null.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // The system of the current world, or null.
    static AudioSystem* current();
    static AudioSystem* of(const World& world);

    AudioDevice& device() { return *device_; }
    const AudioDevice& device() const { return *device_; }
    ClipLibrary& clips() { return clips_; }

    // The global volume over every source that does not ignore it: the game sets 1 or 0.
    float listenerVolume() const { return device_->listenerVolume(); }
    void setListenerVolume(float volume) { device_->setListenerVolume(volume); }
    // Holds every source that does not ignore the listener's pause; releasing it lets them
    // continue where they were.
    bool listenerPaused() const { return device_->listenerPaused(); }
    void setListenerPaused(bool paused) { device_->setListenerPaused(paused); }

    // The clips started lately, oldest first; only the last kKeptStarts are kept.
    const std::vector<SoundStart>& starts() const { return starts_; }
    static constexpr std::size_t kKeptStarts = 4096;

    FrameSlot slot() const override { return FrameSlot::Audio; }
    // Last step of the frame: hands the sources' current settings to their voices, then lets
    // the device advance by the frame's real time (sound runs on while game time is stopped).
    void draw(World& world) override;

private:
    friend class AudioSource;
    // A source that has a voice; its settings are pushed to the voice every frame, so that
    // fields written directly by game code still take effect.
    void track(AudioSource& source);
    void noteStart(const AudioSource& source);

    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    std::vector<Ref<AudioSource>> sounding_;
    std::vector<SoundStart> starts_;
};

}  // namespace lk
