// A silent audio device that keeps voices and their time exactly as a sounding one would, so
// that game logic depending on playback works headless and in tests.
#pragma once

#include <map>

#include "engine/audio/audio_device.h"

namespace lk {

class NullAudioDevice final : public AudioDevice {
public:
    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    VoiceState state(VoiceId voice) const override;
    double playingTime(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) override;
    float effectiveVolume(VoiceId voice) const override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return listenerVolume_; }
    void setListenerPaused(bool paused) override { listenerPaused_ = paused; }
    bool listenerPaused() const override { return listenerPaused_; }
    void update(double realDelta) override;
    std::size_t voiceCount() const override { return voices_.size(); }
    const char* backendName() const override { return "null"; }

private:
    struct Voice {
        ClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        bool ignoresVolume = false;
        bool ignoresPause = false;
        bool paused = false;
        // Seconds into the clip; for a looping voice, within the current pass.
        double position = 0.0;
    };

    bool held(const Voice& v) const { return v.paused || (listenerPaused_ && !v.ignoresPause); }

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace lk
