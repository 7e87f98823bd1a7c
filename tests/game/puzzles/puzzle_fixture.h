// The code-entry puzzles' tests: the headless game with its camera, touch engine and UI root made
// at once, room objects with small colliders, and the clips that were started.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_components.h"
#include "engine/ui/ui_root.h"
#include "game/flow/flow_components.h"
#include "game/items/items_components.h"
#include "game/puzzles/puzzles_components.h"
#include "tests/support/headless_game.h"

namespace lk::puzzletest {

using testing::CallCounter;

class PuzzleTest : public ::testing::Test, protected testing::HeadlessGame {
protected:
    PuzzleTest() : HeadlessGame({.touchCamera = true}) {
        registerItemsComponents();
        registerFlowComponents();
        registerPuzzlesComponents();
        frame();
        clearLog();
    }

    void tapScreen(Vec2 at) { tap(at); }
    // The keys of a keypad are small: half a unit across.
    SceneObject& touchable(const std::string& name, Vec3 at, Vec2 size = {0.5f, 0.5f}) {
        return HeadlessGame::touchable(name, at, size);
    }
    int plays(const std::string& clip) const { return playedCount(clip); }

    World& world = HeadlessGame::world();
    SceneObject* uiRoot = &HeadlessGame::uiRoot();
};

}  // namespace lk::puzzletest
