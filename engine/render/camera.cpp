// Orthographic projection between screen pixels and world positions.
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk {

// Maps between pixels of the game view and world positions, and finds the camera to do it with.
// Both mappings take their scale from pixelsPerUnit and their turn about z from axisX, so each
// undoes the other in x and y; a change to one needs the matching change in the other. The main
// lookup filters the list from allCameras. The registration here names the fields and the one
// method exposed by name, and gives the size its range.
void Camera::describe(TypeBuilder<Camera>& type) {
    type.base<Component>()
        .field("orthographicSize", &Camera::orthographicSize)
        .within(kMinOrthographicSize, kMaxOrthographicSize)
        .field("aspect", &Camera::aspect)
        .field("isMain", &Camera::isMain)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .method("setAspect", &Camera::setAspect);
}

Vec2 Camera::pixelsPerUnit() const {
    // A zero or negative size from scene data would divide by zero; such a camera shows a
    // tiny area instead of producing infinities.
    float halfHeight = std::max(orthographicSize, 1e-4f);
    // The width is clamped separately because a zero aspect gives zero width at a sound height.
    // With size 5, aspect 0.6 and a 540 x 900 view, the halves are 3 and 5 units, so both axes get
    // 90 pixels per unit.
    float halfWidth = std::max(orthographicSize * aspect, 1e-4f);
    return {static_cast<float>(pixelWidth()) * 0.5f / halfWidth,
            static_cast<float>(pixelHeight()) * 0.5f / halfHeight};
}

Camera* Camera::main() {
    World* world = World::current();
    return world ? main(*world) : nullptr;
}

// A camera marked main wins even when it comes after unmarked ones; `firstActive` is used only
// once the whole list has been searched without finding one.
Camera* Camera::main(const World& world) {
    Camera* firstActive = nullptr;
    for (Camera* camera : allCameras(world)) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->isMain) return camera;
        if (!firstActive) firstActive = camera;
    }
    return firstActive;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::current();
    return world ? allCameras(*world) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> cameras;
    for (Component* c : world.componentsOfType(TypeRegistry::of<Camera>())) {
        // Only the object's state is tested here, so callers that draw must still check
        // isActiveAndEnabled.
        if (c->object().activeInHierarchy()) cameras.push_back(static_cast<Camera*>(c));
    }
    return cameras;
}

Vec2 Camera::axisX() const {
    // Only the direction of the flattened axis is kept. A camera turned 60 degrees about y has an
    // x axis with flat part (0.5, 0), which normalises to (1, 0), so tilting does not squeeze the
    // view.
    Vec3 x = object().worldRotation().rotate({1, 0, 0});
    Vec2 flat{x.x, x.y};
    // Turned so far about x or y that its x axis points along z: no turn about z to speak of.
    return flat.sqrMagnitude() < 1e-12f ? Vec2{1, 0} : flat.normalized();
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec2 ppu = pixelsPerUnit();
    // With 90 pixels per unit in a 540 x 900 view, pixel (360, 450) is (90, 0) from the centre,
    // which is (1, 0) in the camera's units.
    Vec2 local{(screen.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu.x,
               (screen.y - static_cast<float>(pixelHeight()) * 0.5f) / ppu.y};
    Vec2 ax = axisX();
    Vec2 ay{-ax.y, ax.x};
    Vec3 origin = object().worldPosition();
    Vec2 world = origin.xy() + ax * local.x + ay * local.y;
    return {world.x, world.y, origin.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec2 ppu = pixelsPerUnit();
    Vec3 origin = object().worldPosition();
    Vec2 offset = world.xy() - origin.xy();
    Vec2 ax = axisX();
    Vec2 ay{-ax.y, ax.x};
    // The axes are perpendicular unit vectors, so the dot products recover the local x and y that
    // screenToWorld multiplied them by.
    return {static_cast<float>(pixelWidth()) * 0.5f + offset.dot(ax) * ppu.x,
            static_cast<float>(pixelHeight()) * 0.5f + offset.dot(ay) * ppu.y, world.z - origin.z};
}

void Camera::setAspect(float widthOverHeight) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too. A
    // refused value leaves the old aspect in place.
    if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight)) {
        log::error("Camera on '" + object().name() + "': aspect must be a positive number");
        return;
    }
    aspect = widthOverHeight;
}

}  // namespace lk
