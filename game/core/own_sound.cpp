// The shared sound-on-demand step of the listeners and object actions.
#include "game/core/own_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace lk {

void playOwnAudioSource(SceneObject& object) {
    AudioSource* source = object.getComponent<AudioSource>();
    if (!source) {
        log::error("No audio source found on scene object " + object.name());
        return;
    }
    source->playFromStart();
}

}  // namespace lk
