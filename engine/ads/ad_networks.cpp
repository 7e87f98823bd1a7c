// The ad networks' frame steps: posted work, clocks, placeholder taps and drawing.
#include "engine/ads/ad_networks.h"

#include "engine/ads/ad_placeholders.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/input/input_system.h"
#include "engine/render/draw_system.h"

namespace lk {

// Carries two ad networks through a world's frame. Posted work runs first, then the simulations'
// clocks advance and a tap is turned into a close or a click, and a drawing hook adds the
// placeholders to the overlay. A network whose simulation() is null is skipped in these steps, but
// both network pointers must be set, as they are used unchecked. The last real time starts at the
// world's current time, so the first step covers only the time since construction.
AdNetworks::AdNetworks(World& world, std::unique_ptr<FirstAdNetwork> first,
                       std::unique_ptr<SecondAdNetwork> second, bool showPlaceholders)
    : world_(&world),
      first_(std::move(first)),
      second_(std::move(second)),
      showPlaceholders_(showPlaceholders),
      lastRealTime_(world.time().realTime()) {}

AdNetworks::~AdNetworks() {
    // The networks' threads stop before the executor they post to goes.
    first_.reset();
    second_.reset();
}

std::unique_ptr<AdNetworks> AdNetworks::simulated(World& world, const SimulatedAdSettings& settings,
                                                  bool showPlaceholders) {
    return std::make_unique<AdNetworks>(world, std::make_unique<SimulatedFirstAdNetwork>(settings),
                                        std::make_unique<SimulatedSecondAdNetwork>(settings),
                                        showPlaceholders);
}

void AdNetworks::runPostedWork(World&) {
    executor_.runPending();
}

void AdNetworks::readInput(World& world) {
    connectDrawing();
    double now = world.time().realTime();
    double delta = now - lastRealTime_;
    lastRealTime_ = now;
    for (AdSimulation* simulation : {first_->simulation(), second_->simulation()}) {
        if (simulation) simulation->advance(delta);
    }
    // Taps come after the clocks, so they are tested against what is still on screen once this
    // frame's time has passed.
    if (showPlaceholders_) readTaps(world);
}

void AdNetworks::readTaps(World& world) {
    InputSystem* inputSystem = world.service<InputSystem>();
    DrawSystem* drawing = world.service<DrawSystem>();
    if (!inputSystem || !drawing) return;
    const Input& input = inputSystem->input();
    bool tapped = false;
    Vec2 at;
    for (const Touch& touch : input.touches()) {
        // The first touch that began this frame decides the position; the mouse is consulted only
        // when no touch did.
        if (touch.phase == TouchPhase::Began) {
            tapped = true;
            at = touch.position;
            break;
        }
    }
    if (!tapped && input.mouseButtonWentDown()) {
        tapped = true;
        at = input.mousePosition();
    }
    if (!tapped) return;
    Vec2 view = drawing->renderer().viewSize();
    for (AdSimulation* simulation : {first_->simulation(), second_->simulation()}) {
        if (!simulation) continue;
        for (const ShownAd& ad : simulation->shownAds()) {
            if (ad.format == AdFormat::Banner) continue;
            if (rectContains(closeButtonRect(view), at)) {
                simulation->closeShown();
            } else {
                simulation->clickShown();
            }
            // One tap acts on one advertisement at most, and the first network's is asked first.
            // The list being walked is a copy, so closing does not disturb it.
            return;
        }
    }
}

void AdNetworks::draw(World&) {
    connectDrawing();
}

void AdNetworks::connectDrawing() {
    // The flag keeps a second hook from drawing the placeholders twice. While the world has no
    // draw system it stays false, and the next readInput or draw tries again.
    if (drawingConnected_ || !showPlaceholders_) return;
    DrawSystem* drawing = world_->service<DrawSystem>();
    if (!drawing) return;
    // The hook looks the networks up at each call, so it stays harmless if they go first.
    World* world = world_;
    drawing->addHook(DrawPass::Overlay, [world](DrawContext& context) {
        if (AdNetworks* networks = AdNetworks::of(*world)) networks->collectOverlay(context);
    });
    drawingConnected_ = true;
}

void AdNetworks::collectOverlay(DrawContext& context) const {
    Vec2 view = context.renderer.viewSize();
    for (AdSimulation* simulation : {first_->simulation(), second_->simulation()}) {
        if (simulation) drawPlaceholders(simulation->shownAds(), view, context.list);
    }
}

}  // namespace lk
