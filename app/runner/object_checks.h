// What a player could see and touch of one object, for the play-script expectations.
#pragma once

#include <optional>
#include <string>

#include "engine/core/world.h"

namespace lk {

struct ObjectCheck {
    bool holds = false;
    // Why it does not hold, or which component made it hold; for the failure message.
    std::string reason;
};

// Drawn in the current frame: active in the hierarchy, with an enabled renderer (a world
// renderer or a UI widget) of non-zero alpha whose bounds meet the view of the camera that
// draws it (the UI camera under the UI root, the main camera elsewhere).
ObjectCheck drawnNow(World& world, SceneObject& object);

// A tap at `tapPoint` (where a script's tap on the object lands, pixels of the game view) would
// reach it: it is active in the hierarchy with an enabled click area that is the widget the UI
// gives that pointer to, or with an enabled 2D collider, no widget there to take the pointer
// first, and the room's hit test there (the scene's touch engine's, else the main camera's)
// finding it, so not on layer 2 and not under a nearer collider.
ObjectCheck touchableNow(World& world, SceneObject& object, std::optional<Vec2> tapPoint);

}  // namespace lk
