// The ad networks of one world and their part in the frame: the main-thread executor that
// their notifications post to, the networks' clocks, and the simulated advertisements'
// placeholders with their close buttons.
#pragma once

#include <memory>

#include "engine/ads/ad_simulation.h"
#include "engine/ads/first_ad_network.h"
#include "engine/ads/main_thread_executor.h"
#include "engine/ads/second_ad_network.h"
#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

struct DrawContext;

// Its frame slot comes after the input's (taps on a placeholder are read from this frame's
// input) and the UI's (the placeholders draw over the UI).
class AdNetworks final : public FrameSystem, public WorldService {
public:
    AdNetworks(World& world, std::unique_ptr<FirstAdNetwork> first,
               std::unique_ptr<SecondAdNetwork> second, bool showPlaceholders);
    ~AdNetworks() override;

    // Both networks simulated with the same settings, for Engine::add.
    static std::unique_ptr<AdNetworks> simulated(World& world, const SimulatedAdSettings& settings,
                                                 bool showPlaceholders);
    // Null in a world without ad networks.
    static AdNetworks* of(World& world) { return world.service<AdNetworks>(); }

    FirstAdNetwork& first() { return *first_; }
    SecondAdNetwork& second() { return *second_; }
    MainThreadExecutor& executor() { return executor_; }

    FrameSlot slot() const override { return FrameSlot::AdNetworks; }
    // Step 1: the work the networks' notifications posted.
    void runPostedWork(World& world) override;
    // Step 2: the networks' clocks move by the frame's real time, delivering what fell due
    // (whose work then runs in the next frame's step 1); taps on a full-screen placeholder.
    void readInput(World& world) override;
    void draw(World& world) override;

    void collectOverlay(DrawContext& context) const;

private:
    void connectDrawing();
    void readTaps(World& world);

    // First, so that it goes last: the networks' threads post to it until they stop.
    MainThreadExecutor executor_;
    World* world_;
    std::unique_ptr<FirstAdNetwork> first_;
    std::unique_ptr<SecondAdNetwork> second_;
    bool showPlaceholders_;
    bool drawingConnected_ = false;
    double lastRealTime_ = 0;
};

}  // namespace lk
