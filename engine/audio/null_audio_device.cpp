// Voice bookkeeping without sound: each voice advances by the real time given to update().
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lk {

// Keeps each voice as an entry in voices_ whose position moves only in update(). An id works until
// stop() removes it or update() finds a voice without loop at its end; from then on state()
// answers Stopped and the setters do nothing. A null clip gets id 0, which is outside the ids
// counted up from 1.
VoiceId NullAudioDevice::play(ClipPtr clip, float volume, bool loop, bool ignoresListener) {
    if (!clip) return 0;
    VoiceId id = nextId_++;
    Voice v{std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop};
    v.ignoresVolume = v.ignoresPause = ignoresListener;
    voices_[id] = std::move(v);
    return id;
}

void NullAudioDevice::stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioDevice::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioDevice::resume(VoiceId voice) {
    // Clears only the voice's own pause; a paused listener can still hold it.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

VoiceState NullAudioDevice::state(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    return held(it->second) ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioDevice::playingTime(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.ignoresVolume = ignoresVolume;
        it->second.ignoresPause = ignoresPause;
    }
}

float NullAudioDevice::effectiveVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    const Voice& v = it->second;
    return v.ignoresVolume ? v.volume : v.volume * listenerVolume_;
}

void NullAudioDevice::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::update(double realDelta) {
    // Without elapsed time nothing is removed either, so even an empty clip keeps its voice until
    // a positive delta.
    if (realDelta <= 0.0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!held(v)) v.position += realDelta;
        double length = v.clip->lengthSeconds();
        // A 1.5 s clip updated by 1 s twice reaches 2 s and is dropped on the second update.
        if (!v.loop && v.position >= length) {
            it = voices_.erase(it);
            continue;
        }
        // A looping 1.5 s clip at 2 s wraps to 0.5 s; a zero length is skipped because fmod would
        // give NaN.
        if (v.loop && length > 0.0) v.position = std::fmod(v.position, length);
        ++it;
    }
}

}  // namespace lk
