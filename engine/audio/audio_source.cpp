// Audio sources: lifecycle, playback control and the voice each one holds on the device.
#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace lk {

// Each source holds at most one device voice, by id, and starts, pauses and stops it. Since a
// voice can end on the device by itself, operations go through liveDevice(), which answers null
// once the voice is gone. Starting a clip first releases the old voice; a clip still being made
// sets a flag that update() retries. The audio system's syncVoice then carries directly written
// fields over to the voice and clears the state of a finished one.
void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.base<Component>()
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnCreate", &AudioSource::playOnCreate)
        .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("outlivesScene", &AudioSource::outlivesScene)
        .method("Play", &AudioSource::play)
        .method("PlayFromStart", &AudioSource::playFromStart)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("Resume", &AudioSource::resume);
}

AudioSystem* AudioSource::system() const {
    return AudioSystem::of(world());
}

AudioDevice* AudioSource::liveDevice() const {
    if (voice_ == 0) return nullptr;
    AudioSystem* sys = system();
    if (!sys || sys->device().state(voice_) == VoiceState::Stopped) return nullptr;
    return &sys->device();
}

void AudioSource::play() {
    // paused_ can outlast its voice, so both are checked; a paused source whose voice has gone
    // starts afresh.
    if (paused_ && liveDevice()) {
        resume();
        return;
    }
    playFromStart();
}

void AudioSource::playFromStart() {
    AudioSystem* sys = system();
    if (!sys || !isActiveAndEnabled()) return;
    startVoice(*sys);
}

void AudioSource::startVoice(AudioSystem& sys) {
    // Comes before the clip checks, so asking for an empty, pending or unknown clip also silences
    // the old one. It clears startWhenReady_ too, which is why the pending case sets the flag
    // afterwards.
    release();
    if (clip.empty()) return;
    ClipResult found = sys.clips().get(clip);
    if (found.pending) {
        // Music still being made: it starts in the first frame it is ready.
        startWhenReady_ = true;
        return;
    }
    if (!found) {
        // One line per name in a row: repeated attempts at the same unknown clip stay quiet, while
        // a different unknown name is reported.
        if (reportedClip_ != clip) {
            reportedClip_ = clip;
            log::error("AudioSource on \"" + object().name() + "\": " + found.error);
        }
        return;
    }
    // Music ignores both, and then starts right from its first buffer.
    bool ignoresBoth = ignoreListenerVolume && ignoreListenerPause;
    // The device takes a single flag for volume and pause together, so a source that ignores just
    // one of them starts as ignoring neither. `loop` is passed here and not by pushSettings, so a
    // later change to it waits for the next start.
    voice_ = sys.device().play(found.clip, volume, loop, ignoresBoth);
    if (voice_ == 0) return;
    sys.noteStart(*this);
    voiceClip_ = clip;
    // Records what play() was given, so that pushSettings sends just the difference. With only
    // ignoreListenerPause set, this holds false for both flags, and the call below then sends
    // false for volume and true for pause.
    pushed_ = {volume, ignoresBoth, ignoresBoth};
    pushSettings(sys.device());
    sys.track(*this);
}

void AudioSource::release() {
    startWhenReady_ = false;
    // The voice must be stopped before the id is cleared, as liveDevice() finds it through voice_.
    if (AudioDevice* device = liveDevice()) device->stop(voice_);
    voice_ = 0;
    paused_ = false;
    voiceClip_.clear();
}

void AudioSource::stop() {
    release();
}

void AudioSource::pause() {
    // Paused before its music was ready: it simply does not start.
    startWhenReady_ = false;
    AudioDevice* device = liveDevice();
    if (!device) return;
    device->pause(voice_);
    paused_ = true;
}

void AudioSource::resume() {
    AudioDevice* device = liveDevice();
    // A voice held by the listener's pause has paused_ false, so this does not touch it.
    if (!device || !paused_) return;
    device->resume(voice_);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = liveDevice();
    return device && device->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return paused_ && liveDevice();
}

double AudioSource::time() const {
    AudioDevice* device = liveDevice();
    return device ? device->playingTime(voice_) : 0.0;
}

double AudioSource::clipLength() const {
    AudioSystem* sys = system();
    // The name is checked first, so an unknown clip gives 0 without asking the library for its
    // length.
    if (!sys || clip.empty() || !ClipLibrary::has(clip)) return 0.0;
    return sys->clips().lengthSeconds(clip);
}

void AudioSource::update() {
    if (!startWhenReady_) return;
    // Cleared before the attempt; startVoice sets it again if the clip is still pending, which
    // makes this one try per update.
    startWhenReady_ = false;
    if (AudioSystem* sys = system()) startVoice(*sys);
}

void AudioSource::setClip(std::string name) {
    if (name == clip) return;
    release();
    clip = std::move(name);
}

void AudioSource::setVolume(float value) {
    volume = value;
    // Without a live voice the field alone changes, and the next start reads it.
    if (AudioDevice* device = liveDevice()) pushSettings(*device);
}

void AudioSource::setIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume = ignore;
    if (AudioDevice* device = liveDevice()) pushSettings(*device);
}

void AudioSource::setIgnoreListenerPause(bool ignore) {
    ignoreListenerPause = ignore;
    if (AudioDevice* device = liveDevice()) pushSettings(*device);
}

void AudioSource::pushSettings(AudioDevice& device) {
    if (volume != pushed_.volume) device.setVolume(voice_, volume);
    if (ignoreListenerVolume != pushed_.ignoreVolume || ignoreListenerPause != pushed_.ignorePause)
        device.setIgnoresListener(voice_, ignoreListenerVolume, ignoreListenerPause);
    pushed_ = {volume, ignoreListenerVolume, ignoreListenerPause};
}

float AudioSource::effectiveVolume() const {
    AudioDevice* device = liveDevice();
    return device ? device->effectiveVolume(voice_) : 0.0f;
}

bool AudioSource::syncVoice(AudioDevice& device) {
    // The voice ended on the device, so the id and pause state are dropped here without a stop
    // call.
    if (voice_ == 0 || device.state(voice_) == VoiceState::Stopped) {
        voice_ = 0;
        paused_ = false;
        voiceClip_.clear();
        return false;
    }
    // The field was written directly while the old clip sounded. The voice stops, but the new clip
    // does not start until something asks for it.
    if (clip != voiceClip_) {
        release();
        return false;
    }
    pushSettings(device);
    return true;
}

void AudioSource::onEnable() {
    if (playOnCreate) playFromStart();
}

void AudioSource::onDisable() {
    // voice_ is left in place, so that onDestroy can repeat the test and let go of the voice
    // itself.
    if (playsOnAfterDestruction()) return;
    release();
}

void AudioSource::onDestroy() {
    if (playsOnAfterDestruction()) {
        // The device voice goes on alone and ends with its clip; nothing holds it any more.
        voice_ = 0;
        return;
    }
    release();
}

bool AudioSource::playsOnAfterDestruction() const {
    // destroyed() tells destruction from mere disabling, which stops the sound even with
    // outlivesScene set. isPlaying() is false for a paused voice, so that one is released and not
    // left behind on the device, where a looping voice would likewise never end.
    return outlivesScene && !loop && destroyed() && isPlaying();
}

void registerAudioComponents() {
    TypeRegistry::of<AudioSource>();
}

}  // namespace lk
