// What a player could see and touch of one object, for the play-script expectations.
#pragma once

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

// A tap could reach it: active in the hierarchy with an enabled 2D collider or UI click area.
ObjectCheck touchableNow(SceneObject& object);

}  // namespace lk
