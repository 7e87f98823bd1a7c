// Layout and draw items of UI pictures and labels.
#include "engine/ui/ui_widget.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/draw_system.h"
#include "engine/render/text_label.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui_root.h"

namespace lk {

namespace {

// Screen pixels per unit of the space the object is drawn in, including its own scale.
float textScale(const SceneObject& object) {
    // The absolute value keeps an object mirrored by a negative y scale from getting a negative
    // text size. Only the vertical scale counts, so stretching a label sideways leaves its letters
    // the same size.
    return screenPixelsPerUnit(object) * std::abs(object.lossyScale().y);
}

}  // namespace

void UiWidget::describe(TypeBuilder<UiWidget>& type) {
    type.base<Component>()
        .field("color", &UiWidget::color)
        .field("size", &UiWidget::size)
        .field("pivot", &UiWidget::pivot)
        .field("sortingOrder", &UiWidget::sortingOrder)
        .method("setAlpha", &UiWidget::setAlpha);
}

// Builds the rectangle in the object's own space and projects its corners one at a time. A single
// corner that cannot be projected gives up the whole rectangle, so callers never get a partly
// filled one.
std::optional<Corners> UiWidget::screenCorners() const {
    Vec2 s = drawnSize();
    // With size (100, 40), a pivot of (0.5, 0.5) gives lo (-50, -20) and hi (50, 20), while a
    // pivot of (0, 0) gives lo (0, 0) and hi (100, 40).
    Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
    Vec2 hi = lo + s;
    const Vec3 local[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    Corners out{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<Vec3> p = localToScreen(object(), local[i]);
        if (!p) return std::nullopt;
        out[i] = p->xy();
    }
    return out;
}

void UiSprite::describe(TypeBuilder<UiSprite>& type) {
    type.base<UiWidget>().field("sprite", &UiSprite::sprite);
}

// The natural size is used only when both axes are zero: a size of (100, 0) is returned as it
// stands. Without a drawing system or a readable image the result is the unset (0, 0).
Vec2 UiSprite::drawnSize() const {
    DrawSystem* drawing = world().service<DrawSystem>();
    if (size.x != 0 || size.y != 0 || sprite.empty() || !drawing) return size;
    // An image's natural size: one image pixel a UI unit, or kPixelsPerUnit pixels a world unit.
    ImageSize natural = drawing->naturalSize(sprite, object());
    if (!natural.ok) return size;
    // An image 200 pixels wide is 200 units wide under a UI root, but 200 / kPixelsPerUnit units
    // wide in the room.
    float perUnit = UiRoot::of(object()) ? 1.0f : kPixelsPerUnit;
    return {natural.width / perUnit, natural.height / perUnit};
}

void UiSprite::collect(DrawContext& context, const Corners& corners, float depth) const {
    if (sprite.empty()) {
        context.list.addSolid(SolidItem{corners, color}, sortingOrder, depth);
        return;
    }
    std::optional<std::string> file = context.spriteFile(sprite, object());
    // A named sprite with no file draws nothing; the solid quad is only for an empty name.
    if (!file) return;
    SpriteItem item;
    item.image = *file;
    item.corners = corners;
    item.tint = color;
    item.allowRerasterise = !rasterFrozen;
    context.list.addSprite(std::move(item), sortingOrder, depth);
}

void UiLabel::describe(TypeBuilder<UiLabel>& type) {
    type.base<UiWidget>()
        .field("text", &UiLabel::text)
        .lengthWithin(0, kMaxTextLabelBytes)
        .field("fontSize", &UiLabel::fontSize)
        .field(
            "alignment", &UiLabel::alignment,
            {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}})
        .field("hangingIndent", &UiLabel::hangingIndent)
        .method("setText", &UiLabel::setText);
}

Vec2 UiLabel::measure() const {
    DrawSystem* drawing = world().service<DrawSystem>();
    Renderer* renderer = drawing ? &drawing->renderer() : nullptr;
    // Measured in screen pixels at the size it is drawn, then brought back to the label's
    // units, so wrapping matches what the player sees.
    float scale = textScale(object());
    if (scale <= 0) scale = UiRoot::kPixelsPerUnit;
    float sizePx = std::max(fontSize, 0.0f) * scale;
    // A wrap width of 0 means no wrapping. With size.x 200 and a scale of 2, lines wrap at 400
    // pixels, and a measured height of 90 pixels comes back as 45 units.
    float wrapPx = size.x > 0 ? size.x * scale : 0.0f;
    Vec2 px;
    if (renderer) {
        px = renderer->measureText(text, sizePx, wrapPx, hangingIndent);
    } else {
        ApproxTextMeasurer approx;
        TextLayout layout = layoutText(text, fontPixelSize(sizePx), wrapPx, approx, hangingIndent);
        px = {layout.width, layout.height};
    }
    return px / scale;
}

float UiLabel::height() const {
    return measure().y;
}
float UiLabel::width() const {
    return measure().x;
}

// Each axis falls back on its own: size (200, 0) gives a label 200 wide and as tall as its wrapped
// lines.
Vec2 UiLabel::drawnSize() const {
    Vec2 measured = measure();
    return {size.x > 0 ? size.x : measured.x, size.y > 0 ? size.y : measured.y};
}

void UiLabel::collect(DrawContext& context, const Corners& corners, float depth) const {
    if (text.empty()) return;
    float scale = textScale(object());
    TextItem item;
    item.text = text;
    // This must be the same scale that measure uses, or the drawn text would not fit the box laid
    // out for it.
    item.sizePx = fontSize * scale;
    item.color = color;
    item.align = alignment == Alignment::Left    ? TextAlign::Left
                 : alignment == Alignment::Right ? TextAlign::Right
                                                 : TextAlign::Centre;
    // Lines start at the top edge of the box, so a set height larger than the text leaves its
    // spare room below.
    item.verticalAlign = TextVerticalAlign::Top;
    // Text is laid out upright in the projected box; a turned label keeps its text level.
    item.box = boundsOf(corners);
    item.wrapWidth = size.x > 0 ? size.x * scale : 0.0f;
    item.hangingIndent = hangingIndent;
    context.list.addText(std::move(item), sortingOrder, depth);
}

}  // namespace lk
