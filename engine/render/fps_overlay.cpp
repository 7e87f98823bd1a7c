// The frame-rate readout: counting frames over a second of real time and drawing the box.
#include "engine/render/fps_overlay.h"

#include <cstdio>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_system.h"

namespace lk {

namespace {

// Keeps a moving window of real frame times and shows their average rate in a box in one corner of
// the view. update adds each frame's time and drops the oldest ones; framesPerSecond divides the
// count by the window's length, and drawInto turns the result into a box with text. Drawing runs
// through a hook that onEnable adds to the drawing service and onDisable or onDestroy takes away,
// with hookId_ telling whether one is in place.
constexpr double kWindowSeconds = 1.0;
constexpr float kMarginPx = 8;
constexpr float kPaddingPx = 6;
const Color kBoxColor{0, 0, 0, 0.6f};
const Color kTextColor{1, 1, 1, 1};

}  // namespace

void FpsOverlay::describe(TypeBuilder<FpsOverlay>& type) {
    type.base<Component>()
        .field("corner", &FpsOverlay::corner,
               {{"TopLeft", Corner::TopLeft},
                {"TopRight", Corner::TopRight},
                {"BottomLeft", Corner::BottomLeft},
                {"BottomRight", Corner::BottomRight}})
        .field("textSizePx", &FpsOverlay::textSizePx);
}

bool FpsOverlay::toggle(World& world) {
    for (Component* c : world.componentsOfType(TypeRegistry::of<FpsOverlay>())) {
        if (c->destroyed()) continue;
        c->setEnabled(!c->enabled());
        // Can be false even just after enabling, when the object holding the overlay is inactive.
        return c->isActiveAndEnabled();
    }
    SceneObject& holder = world.createObject("FpsOverlay");
    world.keepAcrossLoads(holder);
    return holder.addComponent<FpsOverlay>()->isActiveAndEnabled();
}

float FpsOverlay::framesPerSecond() const {
    if (frameTimes_.empty() || windowSeconds_ <= 0) return 0;
    return static_cast<float>(static_cast<double>(frameTimes_.size()) / windowSeconds_);
}

std::string FpsOverlay::readout() const {
    float fps = framesPerSecond();
    if (fps <= 0) return "-- FPS";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f FPS  %.1f ms", static_cast<double>(fps),
                  1000.0 / static_cast<double>(fps));
    return text;
}

void FpsOverlay::drawInto(DrawContext& context) const {
    // Which back end draws matters as much as how fast: the software one is the slower.
    std::string text = readout() + "  " + context.renderer.backEndName();
    Vec2 view = context.renderer.viewSize();
    Vec2 measured = context.renderer.measureText(text, textSizePx);
    float width = measured.x + 2 * kPaddingPx;
    float height = measured.y + 2 * kPaddingPx;
    bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // The view's y runs upwards, so the top corners subtract from view.y. In a 720 x 1280 view a
    // 112 x 30 box at TopRight starts at x 720 - 8 - 112 = 600 and y 1280 - 8 - 30 = 1242.
    PixelRect box{right ? view.x - kMarginPx - width : kMarginPx,
                  top ? view.y - kMarginPx - height : kMarginPx, width, height};
    context.list.addSolid({cornersOf(box), kBoxColor});

    TextItem item;
    item.text = std::move(text);
    item.sizePx = textSizePx;
    item.color = kTextColor;
    item.align = TextAlign::Centre;
    item.verticalAlign = TextVerticalAlign::Middle;
    item.box = box;
    context.list.addText(std::move(item));
}

void FpsOverlay::onEnable() {
    DrawSystem* drawing = world().service<DrawSystem>();
    // A hook already in place is kept, since a second one would draw the box twice.
    if (!drawing || hookId_ != 0) return;
    // A weak handle: the hook may outlive this component when the world is torn down.
    Ref<FpsOverlay> self(this);
    hookId_ = drawing->addHook(DrawPass::Overlay, [self](DrawContext& context) {
        if (FpsOverlay* overlay = self.get()) overlay->drawInto(context);
    });
}

void FpsOverlay::onDisable() {
    removeHook();
    // Frames counted before a pause in the showing would skew the first figure after it.
    frameTimes_.clear();
    // The total must match the emptied deque, or the next rate would divide by time that no
    // counted frame accounts for.
    windowSeconds_ = 0;
}

void FpsOverlay::onDestroy() {
    removeHook();
}

void FpsOverlay::update() {
    float delta = world().time().realDelta();
    if (delta <= 0) return;
    frameTimes_.push_back(delta);
    windowSeconds_ += delta;
    // A frame goes only while the ones after it still cover a full second. With frames of 0.25 s,
    // the fifth makes 1.25 s, the oldest leaves, and 4 / 1.0 gives 4 FPS.
    while (frameTimes_.size() > 1 && windowSeconds_ - frameTimes_.front() >= kWindowSeconds) {
        windowSeconds_ -= frameTimes_.front();
        frameTimes_.pop_front();
    }
}

void FpsOverlay::removeHook() {
    if (hookId_ == 0) return;
    if (DrawSystem* drawing = world().service<DrawSystem>()) drawing->removeHook(hookId_);
    // Cleared even without a drawing service, so a second call does nothing and a later onEnable
    // can add a new hook.
    hookId_ = 0;
}

}  // namespace lk
