// Sprite quads: natural sizes, pivots, flips and projection through the camera.
#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"

namespace lk {

namespace {
// The placeholder for a sprite whose file cannot be used, as the back ends draw broken images.
const Color kPlaceholder{1, 0, 1, 1};
}  // namespace

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.base<RendererComponent>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("pivot", &SpriteRenderer::pivot)
        .field("rasterFrozen", &SpriteRenderer::rasterFrozen)
        .method("setAlpha", &SpriteRenderer::setAlpha);
}

Vec2 SpriteRenderer::drawnSize() const {
    // Either component being non-zero is enough for `size` to be used as it stands: (2, 0) gives a
    // quad of no height, not one whose height follows the image.
    if (size.x != 0 || size.y != 0) return size;
    if (sprite.empty()) return {};
    DrawSystem* system = world().service<DrawSystem>();
    // Without a drawing service (or for a file that cannot be read) a unit square stands in,
    // the size the placeholder is drawn at.
    if (!system) return {1, 1};
    ImageSize natural = system->naturalSize(sprite, object());
    if (!natural.ok) return {1, 1};
    return {natural.width / kPixelsPerUnit, natural.height / kPixelsPerUnit};
}

// Corners run from the bottom left along the bottom edge, then back along the top, and collect()
// carries them over index by index. A 2 x 1 sprite with pivot (0.5, 0.5) spans x -1..1 and y
// -0.5..0.5; with pivot (0, 0) it spans 0..2 and 0..1.
std::array<Vec3, 4> SpriteRenderer::localCorners() const {
    Vec2 s = drawnSize();
    float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
    float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
    return {Vec3{x0, y0, 0}, Vec3{x1, y0, 0}, Vec3{x1, y1, 0}, Vec3{x0, y1, 0}};
}

Bounds SpriteRenderer::bounds() const {
    const Mat4& toWorld = object().localToWorld();
    std::array<Vec3, 4> corners = localCorners();
    // Starts from a real corner, so the world origin is not drawn into the box. A unit square
    // turned 45 degrees about z gets a box with sides of about 1.41.
    Bounds box = Bounds::at(toWorld.transformPoint(corners[0]));
    for (std::size_t i = 1; i < corners.size(); ++i)
        box.encapsulate(toWorld.transformPoint(corners[i]));
    return box;
}

void SpriteRenderer::collect(DrawContext& context) const {
    if (sprite.empty()) return;
    const Camera& camera = *context.camera;
    const Mat4& toWorld = object().localToWorld();
    std::array<Vec3, 4> local = localCorners();
    Corners corners;
    for (std::size_t i = 0; i < local.size(); ++i) {
        corners[i] = camera.worldToScreen(toWorld.transformPoint(local[i])).xy();
    }
    // One depth serves the whole quad, taken at the object's position, so neither tilt nor pivot
    // changes where it sorts.
    float depth = camera.worldToScreen(object().worldPosition()).z;
    Color tint = color * materialColor;

    std::optional<std::string> file = context.spriteFile(sprite, object());
    if (!file) {
        // Only the tint's alpha reaches the placeholder, so it fades with the sprite but keeps its
        // own colour.
        context.list.addSolid({corners, {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, tint.a}},
                              sortingOrder, depth);
        return;
    }
    SpriteItem item;
    item.image = std::move(*file);
    item.corners = corners;
    item.tint = tint;
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // inside its own quad rather than about an off-centre pivot.
    if (flipX) std::swap(item.uv.u0, item.uv.u1);
    if (flipY) std::swap(item.uv.v0, item.uv.v1);
    item.allowRerasterise = !rasterFrozen;
    context.list.addSprite(std::move(item), sortingOrder, depth);
}

}  // namespace lk
