// Frame times of a running session, taken from inside the engine's frame.
#include "bench/level_table_timing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace lk::bench {

void FrameTimer::runPostedWork(World& world) {
    loadsAtStart_ = world.sceneLoadCount();
    sceneAtStart_ = world.sceneName();
    start_ = std::chrono::steady_clock::now();
}

void FrameTimer::draw(World& world) {
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_)
                    .count();
    times_.frames_.push_back(us);
    if (world.sceneLoadCount() != loadsAtStart_) {
        times_.switches_.push_back({sceneAtStart_, world.sceneName(), us});
    }
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: the smallest sample with at least `fraction` of them at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

}  // namespace lk::bench
