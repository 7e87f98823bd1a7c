// A vertically scrolled panel: dragging inside it moves its content; only what lies inside its
// viewport is drawn.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

#include <optional>

namespace lk {

// A pointer that goes down on the scroll view's object or on any object below it with an
// enabled box collider and then moves more than kDragThresholdPx drags the content and gives
// no click. The content's items are drawn clipped to the viewport.
class ScrollView : public Component {
public:
    static constexpr const char* kTypeName = "ScrollView";
    static void describe(TypeBuilder<ScrollView>& type);

    static constexpr float kDragThresholdPx = 8;

    // The object that moves; its local position when the scroll view was created is the
    // start position.
    ObjectRef content;
    // The visible area, centred on the scroll view's object, in the units of its space.
    Vec2 viewport{400, 300};
    // Optional cues, each active only while some of the content lies past the viewport's foot
    // or top, so a player sees that the content scrolls and when its end is reached.
    ObjectRef moreBelow;
    ObjectRef moreAbove;

    // Back to the start position.
    void resetPosition();
    // Moves the content by a vertical screen distance, kept within the content's extent.
    void dragBy(float screenDy);
    // The viewport on the screen, as an axis-aligned box.
    std::optional<PixelRect> screenViewport() const;

protected:
    void onCreate() override;
    // The content's size may change at any time (a new text), so the cues follow every frame.
    void update() override;

private:
    // How far the content may move up from its start: its height beyond the viewport.
    float scrollRange() const;
    // Screen pixels per unit of the content's parent space; 0 when it is not on a screen.
    float contentPixelsPerUnit() const;
    void showCues();

    bool haveStart_ = false;
    Vec3 start_;
};

}  // namespace lk
