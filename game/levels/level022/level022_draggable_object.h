// An object of the twenty-second room's swapping puzzle.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level022Controller;

// On each object, before its DragListener, so that the drag keeps the z this lowers at the
// touch. The object carries a 2D trigger collider and its name contains "point"; its home
// marker is an object with a 2D collider whose name contains the object's name and
// "Position". No object's name may be part of another's.
class Level022DraggableObject : public Component {
public:
    static constexpr const char* kTypeName = "Level022DraggableObject";
    static void describe(TypeBuilder<Level022DraggableObject>& type);

    // Whether the object lies on its home marker now.
    bool isTruePosition = false;

    void OnTouchDown(Vec2 pos);
    void OnTouchUp();
    void ActivateAllObject();
    void CheckFinish();

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;

private:
    // Its local position at the touch-down: its slot.
    Vec3 lastPosition;
    float startZposition = 0;
    Ref<Level022Controller> controller;
    // The other objects it overlaps now, in the order in which the contacts began.
    std::vector<ObjectRef> arrColider;
};

}  // namespace lk
