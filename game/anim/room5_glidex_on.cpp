// Playing the prepared slide of an object.
#include "game/anim/room5_glidex_on.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tweener.h"

namespace lk {

// Registers one method, callable by name, that enables the position tween found on its own object
// and then plays the sound there.
void Room5GlidexOn::describe(TypeBuilder<Room5GlidexOn>& type) {
    type.base<Component>().method("PlayTwinPosition", &Room5GlidexOn::PlayTwinPosition);
}

void Room5GlidexOn::PlayTwinPosition() {
    if (TweenPosition* tween = object().getComponent<TweenPosition>()) {
        tween->setEnabled(true);
    } else {
        log::error("Room5GlidexOn on \"" + object().name() + "\": no position tween to play");
    }
    // Runs even when the tween is missing; an object without an audio source stays silent and logs
    // nothing.
    if (AudioSource* sound = object().getComponent<AudioSource>()) sound->play();
}

}  // namespace lk
