// The registration list of the scene-animation components.
#include "game/anim/anim_components.h"

#include "game/anim/cupboard_door.h"
#include "game/anim/room5_glidex_on.h"
#include "game/anim/tween_sequence.h"

namespace lk {

void registerGameAnimComponents() {
    TypeRegistry::add<TweenSequence>();
    TypeRegistry::add<Room2CupboardDoor>();
    TypeRegistry::add<Room5CupboardDoor>();
    TypeRegistry::add<Room5GlidexOn>();
}

}  // namespace lk
