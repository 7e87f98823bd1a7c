// The orthographic camera: which part of the world the game view shows, and the mapping between
// screen pixels and world positions that touches and drawing share.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace lk {

class World;

// A scene file's orthographic size lies in this range: at 0 the view would have no extent and
// everything drawn through it would need an endless raster.
inline constexpr float kMinOrthographicSize = 0.01f;
inline constexpr float kMaxOrthographicSize = 10000.0f;

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static void describe(TypeBuilder<Camera>& type);

    // Half the height of the view in world units.
    float orthographicSize = 5;
    // Width divided by height of the world area shown.
    float aspect = 0.6f;
    bool isMain = false;
    Color backgroundColor{0.12f, 0.12f, 0.14f, 1};
    // Cameras draw in ascending depth; the first one's background clears the frame.
    int depth = 0;

    // The game view this camera fills, in pixels.
    int pixelWidth() const { return kViewWidth; }
    int pixelHeight() const { return kViewHeight; }
    // Screen pixels per world unit along x and y.
    Vec2 pixelsPerUnit() const;

    // The first active, enabled camera marked main in scene order, else the first active,
    // enabled camera; null when there is none. Looks in World::current().
    static Camera* main();
    static Camera* main(const World& world);
    // Every camera on an active object of the current world, in scene order, enabled or not.
    static std::vector<Camera*> allCameras();
    static std::vector<Camera*> allCameras(const World& world);

    // Screen pixels (origin bottom left) to world: x and y through the camera's position, its
    // turn about z and its size; z is the camera's world z plus screen.z.
    Vec3 screenToWorld(Vec3 screen) const;
    // World to screen pixels; z is the world z minus the camera's world z (larger is farther).
    Vec3 worldToScreen(Vec3 world) const;
    void setAspect(float widthOverHeight);

private:
    // The camera's turn about z as a unit direction of its local x axis.
    Vec2 axisX() const;
};

}  // namespace lk
