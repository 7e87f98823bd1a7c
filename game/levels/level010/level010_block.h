// The tenth room's sliding block: dragged along one axis, between its nearest neighbours on
// that axis, which its detector strip reports at each touch-down.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level010Collider;
class Level010Controller;

// On each block, with the block's 2D box collider (its size sets the gaps to the neighbours).
class Level010Block : public Component {
public:
    static constexpr const char* kTypeName = "Level010Block";
    static void describe(TypeBuilder<Level010Block>& type);

    // The block answers touch-downs and drags.
    bool isTouch = true;
    // Slides vertically (x never changes).
    bool lockX = false;
    // Slides horizontally (y never changes).
    bool lockY = false;
    // Lower and upper limits of the movement in world units, relative to the block's place at
    // the touch-down; recomputed at each touch-down for a block with a lock.
    Vec2 dragAreaFrom;
    Vec2 dragAreaTo;
    // The block's detector; required.
    Ref<Level010Collider> objectCollider;
    // The nearest neighbours on the higher and the lower side of the block's axis.
    ObjectRef FrontObj;
    ObjectRef RearObj;

    void OnTouchDown(Vec2 position);
    void OnTouchDrag(Vec2 position);
    void OnTouchUp() { dragAccepted = false; }
    void setFrontAndRearObj();
    void setDragArea();
    void goTooStartPosition();

protected:
    void onCreate() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    // The world point under a screen position, by the main camera.
    Vec3 worldPointOf(Vec2 screen) const;
    // Free room between this block and `neighbour` along the block's axis (y when `alongY`).
    float gapTo(const SceneObject& neighbour, bool alongY) const;

    Vec2 objectStartPos;
    bool isLimited = false;
    Vec3 touchDragStartPos;
    Vec3 dragStartPos;
    Ref<Level010Controller> controller;
    // Gap kept to each neighbour, in world units.
    float delta = 0.05f;
    Vec3 startPositionInStartGame;
    // The current touch began while the block answered: a touch that began while it was deaf
    // must not move it once it answers again, with the drag state of an older touch.
    bool dragAccepted = false;
};

}  // namespace lk
