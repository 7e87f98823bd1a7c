// The UI kit's drawn widgets: the common base (colour, size, pivot), pictures and text labels.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer_component.h"

namespace lk {

// A widget's size and pivot are in the units of the space it sits in: UI units under a UI
// root, world units in the room. Colour and alpha tweens act on `color`.
class UiWidget : public Component {
public:
    static constexpr const char* kTypeName = "UiWidget";
    static void describe(TypeBuilder<UiWidget>& type);

    Color color;
    // Size before the object's scale; (0, 0) lets the widget choose (a picture's natural size,
    // a label's laid-out text).
    Vec2 size;
    // The point of the widget at the object's position, in 0..1 of its size from bottom left.
    Vec2 pivot{0.5f, 0.5f};
    // Orders widgets in the room against the world's renderers; under a UI root items draw in
    // hierarchy order on top of the world whatever this says.
    int sortingOrder = 0;

    void setAlpha(float alpha) { color.a = alpha; }
    void setColor(Color c) { color = c; }

    // The size actually laid out, before the object's scale.
    virtual Vec2 drawnSize() const = 0;
    // The widget's rectangle on the screen, in draw-item corner order; nothing for a room
    // widget in a world without a camera.
    std::optional<Corners> screenCorners() const;
    // Adds the widget's items; `corners` are its projected rectangle and `depth` its camera
    // depth in the room (0 under the UI root).
    virtual void collect(DrawContext& context, const Corners& corners, float depth) const = 0;
};

class UiSprite : public UiWidget {
public:
    static constexpr const char* kTypeName = "UiSprite";
    static void describe(TypeBuilder<UiSprite>& type);

    // Path under the assets' sprites folder; empty draws a solid quad of `color`.
    std::string sprite;
    // Set while a scale tween runs on the widget or an ancestor, so the raster is kept.
    bool rasterFrozen = false;

    Vec2 drawnSize() const override;
    void collect(DrawContext& context, const Corners& corners, float depth) const override;
};

class UiLabel : public UiWidget {
public:
    static constexpr const char* kTypeName = "UiLabel";
    static void describe(TypeBuilder<UiLabel>& type);

    enum class Alignment : int { Left, Center, Right };

    // UTF-8; '\n' starts a new line. Lines break between words when size.x > 0.
    std::string text;
    float fontSize = 30;
    Alignment alignment = Alignment::Center;
    // A wrapped line that opens with a list number ("1. ") goes on under the item's text;
    // for left-aligned lists.
    bool hangingIndent = false;

    void setText(const std::string& value) { text = value; }
    const std::string& getText() const { return text; }
    // The laid-out size of the text in the label's units, measured by the drawing system's
    // back end when the world has one, else by the shared approximation.
    float height() const;
    float width() const;

    Vec2 drawnSize() const override;
    void collect(DrawContext& context, const Corners& corners, float depth) const override;

private:
    Vec2 measure() const;
};

}  // namespace lk
