// Whether an object is on screen and whether a tap on it would reach it, read between frames.
#include "app/runner/object_checks.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"
#include "game/core/hit_testing.h"
#include "game/core/touch_engine.h"

namespace lk {
namespace {

// A point-sized box inside the view still meets it; a box just touching its edge does not.
bool meetsView(const PixelRect& r) {
    return r.x + r.width > 0 && r.x < kViewWidth && r.y + r.height > 0 && r.y < kViewHeight;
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

// What the room's touch handling presses at a screen point: the touch engine's own hit test,
// or in a scene without one the main camera's.
SceneObject* roomHitAt(World& world, Vec2 screenPoint) {
    if (TouchEngine* touch = world.findFirst<TouchEngine>()) return touch->checkTouch(screenPoint);
    Camera* camera = Camera::main(world);
    return camera ? rayHitTest(*camera, screenPoint) : nullptr;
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
        if (meetsView(boundsOf(projected(*camera, renderer->bounds())))) return {true, ""};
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
        if (meetsView(boundsOf(*corners))) return {true, ""};
        note("its bounds lie outside the view");
    }
    return {false, reason};
}

ObjectCheck touchableNow(World& world, SceneObject& object, std::optional<Vec2> tapPoint) {
    if (!object.activeInHierarchy()) return {false, "it is inactive"};
    bool roomCollider = false;
    for (Collider2D* collider : object.getComponents<Collider2D>()) {
        roomCollider = roomCollider || collider->enabled();
    }
    bool clickArea = false;
    for (BoxCollider* area : object.getComponents<BoxCollider>()) {
        clickArea = clickArea || area->enabled();
    }
    if (!roomCollider && !clickArea) {
        bool hasAny = !object.getComponents<Collider2D>().empty() ||
                      !object.getComponents<BoxCollider>().empty();
        return {false, hasAny ? "its collider is disabled" : "it has no collider"};
    }
    if (!tapPoint) return {false, "no camera shows it"};

    // A pointer over a widget is the UI's for its whole touch; the room never sees it.
    UiSystem* ui = world.service<UiSystem>();
    if (SceneObject* widget = ui ? ui->widgetAt(*tapPoint) : nullptr) {
        if (widget == &object) return {true, ""};
        return {false, "a tap on it goes to the widget \"" + widget->hierarchyPath() + "\""};
    }
    if (!roomCollider) return {false, "no widget takes a tap at the centre of its click area"};
    SceneObject* hit = roomHitAt(world, *tapPoint);
    if (hit == &object) return {true, ""};
    if (object.layer() == PhysicsWorld::kIgnoreRayLayer) {
        return {false, "it is on layer 2, which the hit test of taps skips"};
    }
    if (!hit) return {false, "a tap on it reaches no collider"};
    return {false, "a tap on it reaches \"" + hit->hierarchyPath() + "\" first"};
}

}  // namespace lk
