// The silent audio device of the headless game, noting every voice it is asked to start.
#include "tests/support/recording_audio_device.h"

#include <utility>

#include "engine/audio/audio_clip.h"

namespace lk::testing {

VoiceId RecordingAudioDevice::play(ClipPtr clip, float volume, bool loop, bool ignoresListener) {
    ++plays;
    if (clip) played.push_back(clip->name());
    return inner_.play(std::move(clip), volume, loop, ignoresListener);
}

}  // namespace lk::testing
