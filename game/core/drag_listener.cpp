// The drag gesture.
#include "game/core/drag_listener.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/core/hit_testing.h"

namespace lk {

// Moves the object by placing it afresh at each drag from values stored earlier, not by adding to
// its last position. Creation stores the anchor of the box; a press stores the object's position,
// its offset from the finger and whether a box applies. Drags read all of these, so a press has to
// come first.
void DragListener::describe(TypeBuilder<DragListener>& type) {
    type.base<Component>()
        .field("isTouch", &DragListener::isTouch)
        .field("lockX", &DragListener::lockX)
        .field("lockY", &DragListener::lockY)
        .field("dragAreaFrom", &DragListener::dragAreaFrom)
        .field("dragAreaTo", &DragListener::dragAreaTo)
        .field("movingAudio", &DragListener::movingAudio)
        .method("OnTouchDown", &DragListener::OnTouchDown)
        .method("OnTouchDrag", &DragListener::OnTouchDrag)
        .method("OnTouchUp", &DragListener::OnTouchUp);
}

void DragListener::onCreate() {
    objectStartPos = object().worldPosition().xy();
}

void DragListener::OnTouchDown(Vec2 pos) {
    if (!isTouch) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    dragStartPos = object().worldPosition();
    // Keeps the grabbed point under the finger: an object at x = 5 pressed at x = 4 stores 1, so a
    // drag to x = 7 puts it at 8.
    touchDragStartPos = dragStartPos - worldPointUnder(*camera, pos);
    // Decided once per press, while the corners themselves are read again at each drag.
    isLimited = dragAreaFrom.sqrMagnitude() >= 1e-10f || dragAreaTo.sqrMagnitude() >= 1e-10f;
}

namespace {

// Below the lower bound takes the lower bound, otherwise above the upper takes the upper.
float limit(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

}  // namespace

void DragListener::OnTouchDrag(Vec2 pos) {
    if (!isTouch) return;
    const Collider2D* collider = object().getComponent<Collider2D>();
    if (!collider || !collider->enabled()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;

    Vec3 under = worldPointUnder(*camera, pos);
    float x = under.x + touchDragStartPos.x;
    float y = under.y + touchDragStartPos.y;
    if (isLimited) {
        // A locked axis skips the box because its value is replaced below; the lock wins even when
        // the press position lies outside the box.
        if (!lockX)
            x = limit(x, objectStartPos.x + dragAreaFrom.x, objectStartPos.x + dragAreaTo.x);
        if (!lockY)
            y = limit(y, objectStartPos.y + dragAreaFrom.y, objectStartPos.y + dragAreaTo.y);
    }
    if (lockX) x = dragStartPos.x;
    if (lockY) y = dragStartPos.y;
    // Drags come repeatedly during one press, so a sound that is still playing is left alone.
    if (AudioSource* audio = movingAudio.get(); audio && !audio->isPlaying()) audio->play();
    object().setWorldPosition({x, y, under.z + touchDragStartPos.z});
}

}  // namespace lk
