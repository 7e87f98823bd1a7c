// Moves its object with the finger, inside an optional box and with optional axis locks.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// The box is anchored where the object was on creation, not at the press. Drags are ignored
// while the object's 2D collider is disabled.
class DragListener : public Component {
public:
    static constexpr const char* kTypeName = "DragListener";
    static void describe(TypeBuilder<DragListener>& type);

    bool isTouch = true;
    // Keep the x (or y) the object had at the press.
    bool lockX = false;
    bool lockY = false;
    // Corners of the allowed box relative to the creation position; both (0, 0) means no box.
    Vec2 dragAreaFrom;
    Vec2 dragAreaTo;
    // Optional sound played while dragging.
    Ref<AudioSource> movingAudio;

protected:
    void onCreate() override;

private:
    void OnTouchDown(Vec2 pos);
    void OnTouchDrag(Vec2 pos);
    // A moving sound plays to its end.
    void OnTouchUp() {}

    Vec2 objectStartPos;
    bool isLimited = false;
    Vec3 touchDragStartPos;
    Vec3 dragStartPos;
};

}  // namespace lk
