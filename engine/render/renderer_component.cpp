// The renderer base's scene-data fields and the drawing context's helpers.
#include "engine/render/renderer_component.h"

#include "engine/render/draw_system.h"

namespace lk {

// Grows boxes, looks up sprite files and describes the renderer base's two fields. Growth works on
// each axis separately, so a point already inside changes nothing; starting from Bounds::at keeps
// the box to the points given.
void Bounds::encapsulate(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

std::optional<std::string> DrawContext::spriteFile(const std::string& sprite,
                                                   const SceneObject& owner) const {
    // Without a drawing service the path comes back unchanged, and is never refused.
    if (!system) return sprite;
    return system->resolveSprite(sprite, owner);
}

void RendererComponent::describe(TypeBuilder<RendererComponent>& type) {
    type.base<Component>()
        .field("sortingOrder", &RendererComponent::sortingOrder)
        .field("materialColor", &RendererComponent::materialColor);
}

}  // namespace lk
