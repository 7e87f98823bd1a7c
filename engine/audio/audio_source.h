// A component that plays one clip of the clip library on its scene object.
#pragma once

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace lk {

class AudioSystem;

// Several may sit on one object. A source sounds only while it is enabled and its object is
// active: asked to play otherwise it stays silent and logs nothing (it is not missing), and
// being disabled, deactivated or destroyed stops it. Without an AudioSystem in its world a
// source does nothing. Scene data may write the fields directly; a voice picks up the new
// volume and listener flags by the end of the frame (the setters apply them at once).
class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& type);

    // A clip name of the ClipLibrary ("click", "music_1"); empty is no clip.
    std::string clip;
    // 0..1, scaled by the listener's volume unless `ignoreListenerVolume`.
    float volume = 1.0f;
    bool loop = false;
    // Plays each time the source becomes active and enabled, the object's first activation
    // included; so a music source switched off by disabling it sounds again when re-enabled.
    bool playOnCreate = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    // A clip that does not loop plays to its end when the source is destroyed (its scene
    // unloaded, say), as a button's click that leads to another scene should.
    bool outlivesScene = false;

    // Continues where pause() left off; otherwise starts the clip from its beginning,
    // restarting it if it is playing.
    void play();
    // Always from the beginning, even when paused.
    void playFromStart();
    // Ends playback; the position goes back to 0.
    void stop();
    // Keeps the position for play() or resume(); does nothing when not playing.
    void pause();
    // Continues a paused source; does nothing otherwise.
    void resume();

    // Sounding now: false while paused (by pause() or by the listener's pause) and once the
    // clip has ended.
    bool isPlaying() const;
    bool isPaused() const;
    // Position within the clip in seconds (within the current pass when looping); 0 when
    // stopped.
    double time() const;
    // Seconds of one pass of `clip`; 0 without a clip, with an unknown one, or without an
    // audio system.
    double clipLength() const;
    // Another clip stops the source; the same clip changes nothing.
    void setClip(std::string name);
    void setVolume(float value);
    void setIgnoreListenerVolume(bool ignore);
    void setIgnoreListenerPause(bool ignore);

    // The device voice now playing or paused, 0 when none; for the audio system and tests.
    VoiceId voice() const { return voice_; }
    // The voice's volume after the listener's, as the device plays it; 0 when stopped.
    float effectiveVolume() const;

protected:
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    bool playsOnAfterDestruction() const;

private:
    friend class AudioSystem;

    AudioSystem* system() const;
    // The device when the voice is still alive on it.
    AudioDevice* liveDevice() const;
    void startVoice(AudioSystem& system);
    void release();
    // Hands the volume and listener flags to the voice where they differ from the last.
    void pushSettings(AudioDevice& device);
    // Once a frame from the audio system: pushSettings, or false once the voice has gone.
    bool syncVoice(AudioDevice& device);

    struct Settings {
        float volume = 1.0f;
        bool ignoreVolume = false;
        bool ignorePause = false;
    };

    VoiceId voice_ = 0;
    // What the voice was last given, so the frame's check costs the device nothing.
    Settings pushed_;
    // Paused by pause(), as opposed to held by the listener's pause.
    bool paused_ = false;
    // The clip the voice plays: writing another name into `clip` stops it.
    std::string voiceClip_;
    // Asked to play while its music was still being made.
    bool startWhenReady_ = false;
    // The unknown clip name already reported, so that retries do not flood the log.
    std::string reportedClip_;
};

// Makes the audio component types known to the registry, so scene files find them by name.
void registerAudioComponents();

}  // namespace lk
