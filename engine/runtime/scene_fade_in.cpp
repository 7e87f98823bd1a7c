// The fade from black after each scene load, and the pointers it holds back.
#include "engine/runtime/scene_fade_in.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/render/draw_system.h"

namespace lk {

namespace {

// Over the UI and every other overlay of its hook's list.
constexpr int kVeilOrder = 32500;

}  // namespace

float SceneFadeIn::veilAlpha() const {
    if (!loaded_ || seconds_ <= 0) return 0;
    double elapsed = world_->time().realTime() - loadedAt_;
    return static_cast<float>(std::clamp(1.0 - elapsed / seconds_, 0.0, 1.0));
}

bool SceneFadeIn::holdsPointers() const {
    return loaded_ && !world_->time().realTimeReached(loadedAt_ + seconds_);
}

void SceneFadeIn::readInput(World& world) {
    if (!holdsPointers()) return;
    if (InputSystem* input = world.service<InputSystem>()) input->input().hidePointers();
}

void SceneFadeIn::draw(World& world) {
    // Scenes change only in the step just before this one, so a load is seen in its own frame.
    if (world.sceneLoadCount() != seenLoads_) {
        seenLoads_ = world.sceneLoadCount();
        loaded_ = true;
        loadedAt_ = world.time().realTime();
    }
    connectDrawing();
}

void SceneFadeIn::connectDrawing() {
    if (drawingConnected_) return;
    DrawSystem* drawing = world_->service<DrawSystem>();
    if (!drawing) return;
    // Connected in the drawing step, after the UI and the ad networks connected theirs in the
    // input step, so the veil covers them too. The hook looks the fade up at each call, so it
    // stays harmless if the fade goes first.
    World* world = world_;
    drawing->addHook(DrawPass::Overlay, [world](DrawContext& context) {
        if (SceneFadeIn* fade = world->service<SceneFadeIn>()) fade->collectOverlay(context);
    });
    drawingConnected_ = true;
}

void SceneFadeIn::collectOverlay(DrawContext& context) const {
    float alpha = veilAlpha();
    if (alpha <= 0) return;
    Vec2 view = context.renderer.viewSize();
    context.list.addSolid({cornersOf({0, 0, view.x, view.y}), Color{0, 0, 0, alpha}}, kVeilOrder);
}

}  // namespace lk
