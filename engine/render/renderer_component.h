// The base of everything drawn in the world: sorting order, material colour, drawn bounds, and
// the context a renderer adds its draw items through.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace lk {

class Camera;
class DrawSystem;
class SceneObject;
class World;

// A world-space axis-aligned box.
struct Bounds {
    Vec3 min, max;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    static Bounds at(Vec3 point) { return {point, point}; }
    void encapsulate(Vec3 point);
};

// What one pass of drawing hands each contributor: the camera that projects (null only for
// overlays of a frame without a camera), the list to add to, the back end it draws with (for
// sizes of text and images) and the drawing service that resolves sprite paths.
struct DrawContext {
    World& world;
    const Camera* camera = nullptr;
    DrawList& list;
    Renderer& renderer;
    DrawSystem* system = nullptr;

    // The file a sprite path of scene data names, or nothing when it is refused (logged once
    // per object and path); see DrawSystem::resolveSprite.
    std::optional<std::string> spriteFile(const std::string& sprite,
                                          const SceneObject& owner) const;
};

class RendererComponent : public Component {
public:
    static constexpr const char* kTypeName = "Renderer";
    static void describe(TypeBuilder<RendererComponent>& type);

    int sortingOrder = 0;
    // The colour of the renderer's material, multiplied into what it draws; effects fade its
    // alpha.
    Color materialColor;

    // The world-space box of what it draws, as of the current transforms.
    virtual Bounds bounds() const = 0;
    // Adds its draw items for `context.camera`, which is never null here.
    virtual void collect(DrawContext& context) const = 0;
};

}  // namespace lk
