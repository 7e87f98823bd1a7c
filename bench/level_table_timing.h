// Frame times of a running session, taken from inside the engine's frame, and the figures
// the benchmark table shows of them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/runtime/frame_system.h"

namespace lk::bench {

// One frame in which the world changed scene: how long it took and the scenes it left and
// entered (an empty `from` is a world with no scene yet).
struct SceneSwitch {
    std::string from;
    std::string to;
    double microseconds = 0;
};

// What a FrameTimer measured; kept by the benchmark, past the session it timed.
class FrameTimes {
public:
    // Every frame timed so far, scene-change frames included.
    const std::vector<double>& frames() const { return frames_; }
    const std::vector<SceneSwitch>& switches() const { return switches_; }

private:
    friend class FrameTimer;
    std::vector<double> frames_;
    std::vector<SceneSwitch> switches_;
};

// In the probe slot, after every other system: its posted-work hook runs after theirs (a step
// that is all but empty in a headless run) and its drawing hook runs last, so the span between
// them is the frame less that first step. Steady clock, microseconds.
class FrameTimer final : public FrameSystem {
public:
    explicit FrameTimer(FrameTimes& times) : times_(times) {}

    FrameSlot slot() const override { return FrameSlot::Probe; }
    void runPostedWork(World& world) override;
    void draw(World& world) override;

private:
    FrameTimes& times_;
    std::chrono::steady_clock::time_point start_;
    long long loadsAtStart_ = 0;
    std::string sceneAtStart_;
};

// The value below which `fraction` (0..1) of the samples lie, by nearest rank; 0 when empty.
double percentile(std::vector<double> samples, double fraction);
inline double median(std::vector<double> samples) {
    return percentile(std::move(samples), 0.5);
}

}  // namespace lk::bench
