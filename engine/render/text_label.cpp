// World-space text: projecting the label's box and sizing its font by the camera.
#include "engine/render/text_label.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"

namespace lk {

void TextLabel::describe(TypeBuilder<TextLabel>& type) {
    type.base<RendererComponent>()
        .field("text", &TextLabel::text)
        .lengthWithin(0, kMaxTextLabelBytes)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field(
            "alignment", &TextLabel::alignment,
            {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}})
        .field("size", &TextLabel::size)
        .method("setText", &TextLabel::setText);
}

Bounds TextLabel::bounds() const {
    Vec3 scale = object().lossyScale();
    Vec2 extent{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    // Each axis left without a size is filled on its own: (3, 0) at scale 1 wraps at 3 units and
    // takes only its height from the text. Without a drawing service, or with no text, the missing
    // extent comes out as 0.
    if (extent.x <= 0 || extent.y <= 0) {
        // Measured at kPixelsPerUnit pixels a unit, which is exact up to the font's rounding.
        Vec2 measured{};
        if (DrawSystem* system = world().service<DrawSystem>(); system && !text.empty()) {
            measured = system->renderer().measureText(
                text, fontSize * std::fabs(scale.y) * kPixelsPerUnit, extent.x * kPixelsPerUnit);
            measured = measured / kPixelsPerUnit;
        }
        if (extent.x <= 0) extent.x = measured.x;
        if (extent.y <= 0) extent.y = measured.y;
    }
    Vec3 centre = object().worldPosition();
    Vec3 half{extent.x * 0.5f, extent.y * 0.5f, 0};
    // Rotation is left out and the box is flat in z, matching how collect() places the text.
    return {centre - half, centre + half};
}

void TextLabel::collect(DrawContext& context) const {
    if (text.empty()) return;
    const Camera& camera = *context.camera;
    Vec3 scale = object().lossyScale();
    Vec2 ppu = camera.pixelsPerUnit();
    // x and y centre the box on the screen; z is kept as the depth for sorting.
    Vec3 centre = camera.worldToScreen(object().worldPosition());
    float width = size.x * std::fabs(scale.x) * ppu.x;
    float height = size.y * std::fabs(scale.y) * ppu.y;

    TextItem item;
    item.text = text;
    // Letters follow the vertical scale alone, so stretching an object in x widens the wrapping
    // box but not the type. A fontSize of 0.5 at scale 2 and 100 pixels a unit gives 100 pixels.
    item.sizePx = fontSize * std::fabs(scale.y) * ppu.y;
    item.color = color * materialColor;
    item.align = alignment == Alignment::Left    ? TextAlign::Left
                 : alignment == Alignment::Right ? TextAlign::Right
                                                 : TextAlign::Centre;
    item.verticalAlign = TextVerticalAlign::Middle;
    item.box = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // A negative `size.x` makes the width negative; it is passed on as 0, which means no wrapping.
    item.wrapWidth = width > 0 ? width : 0;
    context.list.addText(std::move(item), sortingOrder, centre.z);
}

}  // namespace lk
