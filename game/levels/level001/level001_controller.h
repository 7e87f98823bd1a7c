// The first room's key locker: opening it makes the room's door touchable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class Level001Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level001Controller";
    static void describe(TypeBuilder<Level001Controller>& type);

    // The locker's door: a 2D box collider, an audio source, x scale 1 while closed. Required.
    ObjectRef doorKeyLocker;

    // Swings the locker open, once (its collider goes off), and lets taps and items reach the
    // room's door.
    void openDoorKeyLocker();
};

}  // namespace lk
