// A picture in the world: an SVG or PNG quad placed by its object's full 3D transform.
#pragma once

#include <string>

#include "engine/render/renderer_component.h"

namespace lk {

class SpriteRenderer : public RendererComponent {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void describe(TypeBuilder<SpriteRenderer>& type);

    // Path under the assets' sprites folder, e.g. "common/door.svg"; empty draws nothing.
    std::string sprite;
    Color color;
    // Size in world units before the object's scale; (0, 0) takes the image's natural size at
    // kPixelsPerUnit pixels a unit.
    Vec2 size;
    bool flipX = false;
    bool flipY = false;
    // The point of the picture at the object's position, in 0..1 of its size from bottom left.
    Vec2 pivot{0.5f, 0.5f};
    // Set while a tween moves or grows the object, so the cached raster is kept mid-motion.
    bool rasterFrozen = false;

    void setAlpha(float alpha) { color.a = alpha; }
    // The size drawn before the object's scale, in world units.
    Vec2 drawnSize() const;

    Bounds bounds() const override;
    void collect(DrawContext& context) const override;

private:
    // The picture's corners in the object's space, in draw-item order.
    std::array<Vec3, 4> localCorners() const;
};

}  // namespace lk
