// Chooses the audio back end once at start-up.
#include "engine/audio/audio_device.h"

#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"

namespace lk {

std::unique_ptr<AudioDevice> openAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    AudioDeviceResult opened = openSdlAudioDevice();
    if (opened.device) return std::move(opened.device);
    log::error("audio: " + opened.error + "; the game plays without sound");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace lk
