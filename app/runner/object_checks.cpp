// Whether an object is on screen and whether a tap could reach it, read between frames.
#include "app/runner/object_checks.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_widget.h"

namespace lk {
namespace {

// A screen rectangle in pixels of the game view.
struct Rect {
    float minX, minY, maxX, maxY;
};

Rect rectAround(const Corners& corners) {
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 p : corners) {
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

// A point-sized box inside the view still meets it; a box just touching its edge does not.
bool meetsView(const Rect& r) {
    return r.maxX > 0 && r.minX < kViewWidth && r.maxY > 0 && r.minY < kViewHeight;
}

// The world box as the camera shows it, all four corners projected (the camera may turn).
Corners projected(const Camera& camera, const Bounds& b) {
    float z = b.center().z;
    return {camera.worldToScreen({b.min.x, b.min.y, z}).xy(),
            camera.worldToScreen({b.max.x, b.min.y, z}).xy(),
            camera.worldToScreen({b.max.x, b.max.y, z}).xy(),
            camera.worldToScreen({b.min.x, b.max.y, z}).xy()};
}

float alphaOf(const RendererComponent& renderer) {
    float alpha = renderer.materialColor.a;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) alpha *= sprite->color.a;
    if (auto* label = dynamic_cast<const TextLabel*>(&renderer)) alpha *= label->color.a;
    return alpha;
}

}  // namespace

ObjectCheck drawnNow(World& world, SceneObject& object) {
    if (!object.activeInHierarchy()) return {false, "it is inactive"};
    std::string reason = "it has no enabled renderer";
    auto note = [&reason](std::string why) {
        // The first renderer that came closest explains the failure best.
        if (reason == "it has no enabled renderer") reason = std::move(why);
    };
    for (RendererComponent* renderer : object.getComponents<RendererComponent>()) {
        if (!renderer->enabled()) continue;
        if (alphaOf(*renderer) <= 0) {
            note("its renderer has alpha 0");
            continue;
        }
        Camera* camera = Camera::main(world);
        if (!camera) {
            note("no camera draws it");
            continue;
        }
        if (meetsView(rectAround(projected(*camera, renderer->bounds())))) return {true, ""};
        note("its bounds lie outside the view");
    }
    for (UiWidget* widget : object.getComponents<UiWidget>()) {
        if (!widget->enabled()) continue;
        if (widget->color.a <= 0) {
            note("its widget has alpha 0");
            continue;
        }
        std::optional<Corners> corners = widget->screenCorners();
        if (!corners) {
            note("no camera draws it");
            continue;
        }
        if (meetsView(rectAround(*corners))) return {true, ""};
        note("its bounds lie outside the view");
    }
    return {false, reason};
}

ObjectCheck touchableNow(SceneObject& object) {
    if (!object.activeInHierarchy()) return {false, "it is inactive"};
    for (Collider2D* collider : object.getComponents<Collider2D>()) {
        if (collider->enabled()) return {true, ""};
    }
    for (BoxCollider* area : object.getComponents<BoxCollider>()) {
        if (area->enabled()) return {true, ""};
    }
    bool hasAny =
        !object.getComponents<Collider2D>().empty() || !object.getComponents<BoxCollider>().empty();
    return {false, hasAny ? "its collider is disabled" : "it has no collider"};
}

}  // namespace lk
