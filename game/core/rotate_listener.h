// Turns its object about its own screen centre with the finger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

// Drags are ignored while the object's 2D collider is disabled.
class RotateListener : public Component {
public:
    static constexpr const char* kTypeName = "RotateListener";
    static void describe(TypeBuilder<RotateListener>& type);

private:
    void OnTouchDown(Vec2 pos);
    void OnTouchDrag(Vec2 pos);

    // Screen pixels.
    Vec2 itemPos;
    Vec2 dragStart;
    Vec2 drag;
    Quat startRotation;
};

}  // namespace lk
