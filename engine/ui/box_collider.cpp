// Projection and point tests of the UI click area.
#include "engine/ui/box_collider.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_root.h"

namespace lk {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.base<Component>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

std::optional<Corners> BoxCollider::screenCorners() const {
    Vec3 half = size * 0.5f;
    const Vec3 local[4] = {center + Vec3(-half.x, -half.y, 0), center + Vec3(half.x, -half.y, 0),
                           center + Vec3(half.x, half.y, 0), center + Vec3(-half.x, half.y, 0)};
    Corners out{};
    for (int i = 0; i < 4; ++i) {
        std::optional<Vec3> p = localToScreen(object(), local[i]);
        if (!p) return std::nullopt;
        out[static_cast<std::size_t>(i)] = p->xy();
    }
    return out;
}

bool BoxCollider::containsScreenPoint(Vec2 screenPx) const {
    std::optional<Corners> corners = screenCorners();
    return corners && quadContains(*corners, screenPx);
}

std::optional<Vec2> BoxCollider::screenCenter() const {
    std::optional<Vec3> p = localToScreen(object(), center);
    if (!p) return std::nullopt;
    return p->xy();
}

bool quadContains(const Corners& c, Vec2 p) {
    // Inside when p is on the same side of all four edges; a box of zero width or height
    // (a flattened scale) contains nothing.
    bool anyPositive = false, anyNegative = false, anyNonZero = false;
    for (std::size_t i = 0; i < 4; ++i) {
        Vec2 a = c[i];
        Vec2 b = c[(i + 1) % 4];
        Vec2 edge = b - a;
        if (edge.sqrMagnitude() < 1e-12f) return false;
        float cross = edge.x * (p.y - a.y) - edge.y * (p.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
        if (cross != 0) anyNonZero = true;
    }
    return anyNonZero && !(anyPositive && anyNegative);
}

}  // namespace lk
