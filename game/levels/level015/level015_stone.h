// A stone of the fifteenth room's towers: taken at the touch, dragged, and handed to the
// controller at the release with the post it was let go over.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level015Controller;

class StounLevel15 : public Component {
public:
    static constexpr const char* kTypeName = "StounLevel15";
    static void describe(TypeBuilder<StounLevel15>& type);

    bool isTouch = true;
    // Larger values are larger stones; a stone may only stand on a larger one.
    int size = 0;
    // Where the stone was taken from; a refused stone flies back here.
    Vec3 dragStartPos;

    void OnTouchDown(Vec2 pos);
    void OnTouchDrag(Vec2 pos);
    void OnTouchUp();

protected:
    void start() override;

private:
    Vec3 worldPointOf(Vec2 screen) const;

    // From the touch's world point to the stone, kept while it is dragged.
    Vec3 touchDragStartPos;
    Ref<Level015Controller> controller;
    float startPositionZ = 0;
};

}  // namespace lk
