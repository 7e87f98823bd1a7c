// The silent audio device of the headless game, noting every voice it is asked to start.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/null_audio_device.h"

namespace lk::testing {

class RecordingAudioDevice final : public AudioDevice {
public:
    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override;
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

    // Every start, with or without a clip.
    int plays = 0;
    // The clip names of the starts that had a clip, in order.
    std::vector<std::string> played;

private:
    NullAudioDevice inner_;
};

}  // namespace lk::testing
