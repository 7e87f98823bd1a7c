// Cupboard doors that open and close with each call, by a short slide and a change of scale
// that looks like the door turning on its hinges.
#pragma once

#include "engine/core/component.h"

namespace lk {

// Each door sits on the door's scene object, which carries the audio source of its creak. A
// call made while the door is still moving is refused. The tweens run in real time but the
// lock-out counts game time, so during a pause the door stays locked after its movement.

// Slides from its world position (its parent must not move or turn it) and stretches upwards
// when open.
class Room2CupboardDoor : public Component {
public:
    static constexpr const char* kTypeName = "Room2CupboardDoor";
    static void describe(TypeBuilder<Room2CupboardDoor>& type);

    // +1: the next call opens; -1: the next call closes.
    int direction = 1;
    // Seconds of one movement.
    float moveDuration = 1;
    bool isMoveNow = false;

    void openCupboardDoor();
    void updateMoveState() { isMoveNow = !isMoveNow; }
};

// Slides from its local position and narrows when open; closed it stands at 1.01 of its size,
// which hides the seam of the frame behind it.
class Room5CupboardDoor : public Component {
public:
    static constexpr const char* kTypeName = "Room5CupboardDoor";
    static void describe(TypeBuilder<Room5CupboardDoor>& type);

    int direction = 1;
    float moveDuration = 1;
    bool isMoveNow = false;

    void openCupboardDoor();
    void updateMoveState() { isMoveNow = !isMoveNow; }
};

}  // namespace lk
