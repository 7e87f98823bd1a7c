// Text in the world (a keypad's display, a caption on a wall), laid out by the shared text code.
#pragma once

#include <cstddef>
#include <string>

#include "engine/render/renderer_component.h"

namespace lk {

// The longest text a scene file may give a label; every shipped label is far shorter.
inline constexpr std::size_t kMaxTextLabelBytes = 10000;

// The box is projected axis-aligned: a label on a turned object draws unturned, at its place.

class TextLabel : public RendererComponent {
public:
    static constexpr const char* kTypeName = "TextLabel";
    static void describe(TypeBuilder<TextLabel>& type);

    enum class Alignment : int { Left, Center, Right };

    std::string text;  // UTF-8
    // Line height in world units, before the object's scale.
    float fontSize = 0.5f;
    Color color;
    Alignment alignment = Alignment::Center;
    // The box centred on the object, in world units before its scale; text wraps at its width
    // when that is above 0. (0, 0) lets the text take the room it needs.
    Vec2 size;

    void setText(std::string value) { text = std::move(value); }

    Bounds bounds() const override;
    void collect(DrawContext& context) const override;
};

}  // namespace lk
