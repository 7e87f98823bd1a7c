// A bare world stepped frame by frame at 1/60 s, with the core's own frame steps.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk::testing {
using Journal = std::vector<std::string>;

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { log::clear(); }

    void frame() {
        int steps = world.beginFrame(1.0 / 60.0);
        world.runStarts();
        for (int i = 0; i < steps; ++i) world.runFixedUpdates();
        world.runUpdates();
        world.runDelayedCalls();
        world.runRoutines();
        world.runDestruction();
        world.applySceneChange();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    World world;
};

// Records lifecycle moments and named calls, in order, into one shared journal.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace lk::testing
