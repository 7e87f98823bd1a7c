// The UI space and the projection of widget points for hit tests and drawing.
#include "engine/ui/ui_root.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace lk {

void UiRoot::describe(TypeBuilder<UiRoot>& type) {
    type.base<Component>();
}

Vec2 UiRoot::uiToScreen(Vec3 ui) {
    return {static_cast<float>(kViewWidth) * 0.5f + ui.x * kPixelsPerUnit,
            static_cast<float>(kViewHeight) * 0.5f + ui.y * kPixelsPerUnit};
}

Vec3 UiRoot::screenToUi(Vec2 screenPx) {
    return {(screenPx.x - static_cast<float>(kViewWidth) * 0.5f) / kPixelsPerUnit,
            (screenPx.y - static_cast<float>(kViewHeight) * 0.5f) / kPixelsPerUnit, 0};
}

UiRoot* UiRoot::of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        UiRoot* root = o->getComponent<UiRoot>();
        if (root && root->enabled()) return root;
    }
    return nullptr;
}

std::optional<Vec3> localToScreen(const SceneObject& object, Vec3 local) {
    Vec3 world = object.transformPoint(local);
    if (UiRoot* root = UiRoot::of(object)) {
        // The root defines the UI space: its own placement in the world does not move the UI.
        Vec3 ui = root->object().inverseTransformPoint(world);
        return Vec3(UiRoot::uiToScreen(ui), 0);
    }
    const Camera* camera = Camera::main(object.world());
    if (!camera) return std::nullopt;
    return camera->worldToScreen(world);
}

float screenPixelsPerUnit(const SceneObject& object) {
    if (UiRoot::of(object)) return UiRoot::kPixelsPerUnit;
    const Camera* camera = Camera::main(object.world());
    return camera ? camera->pixelsPerUnit().y : 0.0f;
}

}  // namespace lk
