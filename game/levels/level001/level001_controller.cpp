// The first room's key locker.
#include "game/levels/level001/level001_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

void Level001Controller::describe(TypeBuilder<Level001Controller>& type) {
    type.base<Component>()
        .field("doorKeyLocker", &Level001Controller::doorKeyLocker)
        .require()
        .method("openDoorKeyLocker", &Level001Controller::openDoorKeyLocker);
}

void Level001Controller::openDoorKeyLocker() {
    SceneObject& locker = *doorKeyLocker;
    levels::setBoxCollider(*this, locker, false, "doorKeyLocker");
    levels::playSoundOf(*this, locker, "doorKeyLocker");
    // A negative x scale mirrors the door about its hinge: it stands open, seen edge-on.
    Tween::scale(locker, Vec3(-0.7f, 1, 1), 0.5f);
    // The door's own collider directly: the door still reports that a tap alone does not open
    // it, so it waits for its item.
    if (Exit* door = levels::firstDoor(*this)) {
        if (BoxCollider2D* box = door->object().getComponent<BoxCollider2D>()) {
            box->setEnabled(true);
        } else {
            levels::reportMissing(*this, "the door's 2D box collider");
        }
    }
}

}  // namespace lk
