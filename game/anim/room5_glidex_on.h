// Starts the position tween that the scene has prepared on the object, with its sound.
#pragma once

#include "engine/core/component.h"

namespace lk {

// The object carries a prepared position tween, disabled until this starts it, and
// optionally an audio source.
class Room5GlidexOn : public Component {
public:
    static constexpr const char* kTypeName = "Room5GlidexOn";
    static void describe(TypeBuilder<Room5GlidexOn>& type);

    void PlayTwinPosition();
};

}  // namespace lk
