// The scene-animation components' tests: the headless game with the UI kit's tween step and
// audio that counts the voices it starts.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/event_list.h"
#include "game/anim/anim_components.h"
#include "tests/support/headless_game.h"

namespace lk::animtest {

using testing::CallCounter;

class AnimTest : public ::testing::Test, protected testing::HeadlessGame {
protected:
    AnimTest() { registerGameAnimComponents(); }

    // Runs the operation by name, as a delegate set in the scene does.
    static void call(Component& target, const char* operation) {
        EventList calls;
        calls.add(ComponentRef(&target), Name(operation));
        calls.invoke();
    }

    World& world = HeadlessGame::world();
};

inline void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace lk::animtest
