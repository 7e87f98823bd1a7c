// The root of the UI: a 480 x 800 unit space, origin at its centre, drawn over the world, and
// the mapping from any widget's local points to screen pixels.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

class Camera;
class SceneObject;
class World;

class UiRoot : public Component {
public:
    static constexpr const char* kTypeName = "UiRoot";
    static void describe(TypeBuilder<UiRoot>& type);

    // The UI space is 480 x 800 units whatever the view's size; it fills the 540 x 900 view.
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 800;
    // Screen pixels per UI unit (540 / 480 = 900 / 800).
    static constexpr float kPixelsPerUnit = 1.125f;

    // A point in the root's own space (UI units, origin at the centre) to screen pixels
    // (origin bottom left), and back; z of the result of screenToUi is 0.
    static Vec2 uiToScreen(Vec3 ui);
    static Vec3 screenToUi(Vec2 screenPx);

    // The nearest active root above (or on) `object`, or null when it sits in the room.
    static UiRoot* of(const SceneObject& object);
};

// Where a point of an object's local space lands on the screen: x, y in pixels; z is 0 under a
// UI root and the camera depth (larger is farther) in the room. Nothing when the object sits
// in the room and the world has no camera.
std::optional<Vec3> localToScreen(const SceneObject& object, Vec3 local);
// Screen pixels per local unit along y of the space the object is placed in: the UI's 1.125,
// or the main camera's scale; 0 without a camera.
float screenPixelsPerUnit(const SceneObject& object);

}  // namespace lk
