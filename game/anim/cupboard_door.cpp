// One movement of a cupboard door: sound, slide, scale, and the lock-out while it runs.
#include "game/anim/cupboard_door.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"

namespace lk {

namespace {

// The part both doors share once each has worked out where its movement ends.
void moveDoor(Component& door, int& direction, float moveDuration, bool& isMoveNow,
              Vec3 positionTarget, Vec3 scaleTarget) {
    SceneObject& o = door.object();
    if (AudioSource* sound = o.getComponent<AudioSource>()) {
        sound->play();
    } else {
        log::error(door.type().name() + " on \"" + o.name() + "\": no audio source to play");
    }
    Tween::position(o, positionTarget, moveDuration);
    Tween::scale(o, scaleTarget, moveDuration);
    direction = -direction;
    isMoveNow = !isMoveNow;
    // A little longer than the movement, so a call in its last frame is still refused.
    door.invoke(Name("updateMoveState"), static_cast<double>(moveDuration) + 0.1);
}

}  // namespace

void Room2CupboardDoor::describe(TypeBuilder<Room2CupboardDoor>& type) {
    type.base<Component>()
        .field("direction", &Room2CupboardDoor::direction)
        .field("moveDuration", &Room2CupboardDoor::moveDuration)
        .field("isMoveNow", &Room2CupboardDoor::isMoveNow)
        .method("openCupboardDoor", &Room2CupboardDoor::openCupboardDoor)
        .method("updateMoveState", &Room2CupboardDoor::updateMoveState);
}

void Room2CupboardDoor::openCupboardDoor() {
    if (isMoveNow) return;
    float d = static_cast<float>(direction);
    Vec3 target = object().worldPosition() + Vec3(0.55f, -0.15f, 0) * d;
    Vec3 scale = direction > 0 ? Vec3(1, 1.3f, 1) : Vec3(1, 1, 1);
    moveDoor(*this, direction, moveDuration, isMoveNow, target, scale);
}

void Room5CupboardDoor::describe(TypeBuilder<Room5CupboardDoor>& type) {
    type.base<Component>()
        .field("direction", &Room5CupboardDoor::direction)
        .field("moveDuration", &Room5CupboardDoor::moveDuration)
        .field("isMoveNow", &Room5CupboardDoor::isMoveNow)
        .method("openCupboardDoor", &Room5CupboardDoor::openCupboardDoor)
        .method("updateMoveState", &Room5CupboardDoor::updateMoveState);
}

void Room5CupboardDoor::openCupboardDoor() {
    if (isMoveNow) return;
    float d = static_cast<float>(direction);
    Vec3 target = object().localPosition() + Vec3(0.7f, 0, 0) * d;
    Vec3 scale = direction > 0 ? Vec3(0.7f, 0.76f, 1) : Vec3(1.01f, 1.01f, 1);
    moveDoor(*this, direction, moveDuration, isMoveNow, target, scale);
}

}  // namespace lk
