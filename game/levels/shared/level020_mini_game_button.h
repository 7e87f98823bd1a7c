// A touch area that brings a mini-game panel into view, once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// On an object with a 2D box collider and an audio source. The panel is moved and grown over
// 0.2 s to its place, in front of the room at the depth it already has; the button's collider
// then goes off, so it works once.
class Level020MiniGameButton : public Component {
public:
    static constexpr const char* kTypeName = "Level020MiniGameButton";
    static void describe(TypeBuilder<Level020MiniGameButton>& type);

    // Inactive until the button is touched. Required.
    ObjectRef miniGame;
    // Hidden when the panel opens; may be empty.
    ObjectRef deleteObj;
    // Sent the named message "onScaleGame" when the panel opens; may be empty. The scene that
    // sets it brings its own receiver.
    ObjectRef notifyObject;
    // The panel's target x and y (z is not used) and scale.
    Vec3 gamePosition;
    Vec3 gameScale{1, 1, 1};

private:
    void OnTouchDown(Vec2 pos);
};

}  // namespace lk
