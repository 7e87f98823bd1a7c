// Dragging and resetting the scroll view's content.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace lk {

namespace {

void extend(float& lo, float& hi, bool& any, const Corners& corners) {
    for (const Vec2& p : corners) {
        lo = any ? std::min(lo, p.y) : p.y;
        hi = any ? std::max(hi, p.y) : p.y;
        any = true;
    }
}

}  // namespace

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
    type.base<Component>()
        .field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("moreBelow", &ScrollView::moreBelow)
        .field("moreAbove", &ScrollView::moreAbove)
        .method("resetPosition", &ScrollView::resetPosition);
}

void ScrollView::onCreate() {
    if (SceneObject* c = content.get()) {
        start_ = c->localPosition();
        haveStart_ = true;
    }
}

void ScrollView::update() {
    showCues();
}

void ScrollView::resetPosition() {
    SceneObject* c = content.get();
    if (!c) return;
    if (!haveStart_) {
        start_ = c->localPosition();
        haveStart_ = true;
    }
    c->setLocalPosition(start_);
    showCues();
}

std::optional<PixelRect> ScrollView::screenViewport() const {
    Vec2 half = viewport * 0.5f;
    std::optional<Vec3> lo = localToScreen(object(), {-half.x, -half.y, 0});
    std::optional<Vec3> hi = localToScreen(object(), {half.x, half.y, 0});
    if (!lo || !hi) return std::nullopt;
    float x0 = std::min(lo->x, hi->x), x1 = std::max(lo->x, hi->x);
    float y0 = std::min(lo->y, hi->y), y1 = std::max(lo->y, hi->y);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

float ScrollView::scrollRange() const {
    // In screen pixels: the content's drawn height (its widgets and click areas) beyond the
    // viewport's height.
    SceneObject* c = content.get();
    std::optional<PixelRect> view = screenViewport();
    if (!c || !view) return 0;
    float lo = 0, hi = 0;
    bool any = false;
    for (UiWidget* w : c->getComponentsInChildren<UiWidget>()) {
        if (auto corners = w->screenCorners()) extend(lo, hi, any, *corners);
    }
    for (BoxCollider* b : c->getComponentsInChildren<BoxCollider>()) {
        if (auto corners = b->screenCorners()) extend(lo, hi, any, *corners);
    }
    return any ? std::max(0.0f, (hi - lo) - view->height) : 0.0f;
}

float ScrollView::contentPixelsPerUnit() const {
    // The content moves in its parent's space.
    SceneObject* c = content.get();
    if (!c) return 0;
    float parentScale = c->parent() ? std::abs(c->parent()->lossyScale().y) : 1.0f;
    return screenPixelsPerUnit(*c) * parentScale;
}

void ScrollView::showCues() {
    if (!moreBelow && !moreAbove) return;
    SceneObject* c = content.get();
    float perUnit = contentPixelsPerUnit();
    if (!c || !haveStart_ || perUnit <= 0) return;
    // Half a pixel short of either end counts as there, against rounding in the positions.
    float offsetPx = (c->localPosition().y - start_.y) * perUnit;
    bool above = offsetPx > 0.5f;
    bool below = offsetPx < scrollRange() - 0.5f;
    for (auto [cue, shown] :
         {std::pair{moreBelow.get(), below}, std::pair{moreAbove.get(), above}}) {
        if (cue && cue->activeSelf() != shown) cue->setActive(shown);
    }
}

void ScrollView::dragBy(float screenDy) {
    SceneObject* c = content.get();
    if (!c) return;
    if (!haveStart_) {
        start_ = c->localPosition();
        haveStart_ = true;
    }
    float perUnit = contentPixelsPerUnit();
    if (perUnit <= 0) return;
    // Moving the finger up moves the content up, showing what lies below; the content never
    // goes below its start nor past its own end.
    Vec3 p = c->localPosition();
    float offsetPx = (p.y - start_.y) * perUnit + screenDy;
    offsetPx = std::clamp(offsetPx, 0.0f, scrollRange());
    p.y = start_.y + offsetPx / perUnit;
    c->setLocalPosition(p);
    showCues();
}

}  // namespace lk
