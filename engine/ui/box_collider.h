// The UI kit's click area: a 3D box in its object's space that catches pointers.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace lk {

// In UI units under a UI root, in world units in the room (projected by the main camera). Only
// the box's x and y extent catch pointers; z is kept for scene data and code that reads it.
// The default size suits a typical UI button; scenes set their own.
class BoxCollider : public Component {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& type);

    Vec3 center;
    Vec3 size{100, 40, 0};

    void setSize(Vec3 newSize) { size = newSize; }
    void setCenter(Vec3 newCenter) { center = newCenter; }

    // The box's face towards the viewer on the screen, in draw-item corner order; nothing
    // when it cannot be projected (a room object without a camera).
    std::optional<Corners> screenCorners() const;
    bool containsScreenPoint(Vec2 screenPx) const;
    // The centre of the box on the screen.
    std::optional<Vec2> screenCenter() const;
};

// Whether `p` lies inside the convex quad `corners` (either winding).
bool quadContains(const Corners& corners, Vec2 p);

}  // namespace lk
