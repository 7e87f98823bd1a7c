// The audio back end: voices that play clips, and the listener's volume and pause over them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace lk {

// A voice is one playback of one clip. Ids are never reused within a device; 0 is no voice.
// An id whose voice has ended or been stopped is simply unknown: operations on it do nothing
// and queries answer as for a stopped voice.
using VoiceId = std::uint32_t;

enum class VoiceState {
    // Never started, stopped, finished, or an unknown id.
    Stopped,
    Playing,
    // Paused by pause(), or held by the listener's pause.
    Paused,
};

// All calls are made from the main thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` from its beginning at `volume` (0..1). A looping voice never ends by itself.
    // A voice that ignores the listener is neither scaled by the listener's volume nor held by
    // its pause (the music does this). Returns 0 when the clip is null or nothing can play.
    virtual VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Pausing keeps the voice's position; resume() continues from there.
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual VoiceState state(VoiceId voice) const = 0;
    bool isPlaying(VoiceId voice) const { return state(voice) == VoiceState::Playing; }
    // Position within the clip in seconds (for a looping voice, within the current pass);
    // 0 for a stopped voice.
    virtual double playingTime(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Changes, for a voice already started, whether it ignores the listener's volume and
    // whether it ignores the listener's pause (play() sets both to the same value).
    virtual void setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) = 0;
    // The voice's own volume times the listener's, unless it ignores the listener's volume; 0
    // when stopped.
    virtual float effectiveVolume(VoiceId voice) const = 0;

    // Global volume 0..1 over every voice that does not ignore the listener.
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    // Holds every voice that does not ignore the listener, and voices started while it holds;
    // releasing it lets them continue where they were.
    virtual void setListenerPaused(bool paused) = 0;
    virtual bool listenerPaused() const = 0;

    // Once per frame with the frame's real (unscaled) time in seconds: ends voices that have
    // finished and frees what they held.
    virtual void update(double realDelta) = 0;
    // Holds every sound, music included, while the game is not being played (its window
    // minimised or in the background), leaving each voice's own state alone.
    virtual void setSuspended(bool suspended) { (void)suspended; }
    // Voices not yet ended, playing or paused.
    virtual std::size_t voiceCount() const = 0;
    // "null" or "sdl", for the start-up log.
    virtual const char* backendName() const = 0;
};

// The SDL mixer back end, or the reason it could not open.
struct AudioDeviceResult {
    std::unique_ptr<AudioDevice> device;
    std::string error;
};

// Opens the sound card through SDL's mixer. Only one can be open at a time in a process.
AudioDeviceResult openSdlAudioDevice();

// The device the game uses: headless always gets the null device and never touches the sound
// system; otherwise the SDL device, or, when it cannot open, one error line in the log and the
// null device, so that the game runs on silently.
std::unique_ptr<AudioDevice> openAudioDevice(bool headless);

}  // namespace lk
