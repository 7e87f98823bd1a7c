// The hint and music components' tests: the headless game with the flow components, a chosen
// system language, seeded random numbers, and packaged resources from the temporary asset folder
// (or the shipped one).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_components.h"
#include "game/flow/flow_components.h"
#include "tests/support/headless_game.h"

namespace lk::hinttest {

using testing::must;

class SessionTest : public ::testing::Test, protected testing::HeadlessGame {
protected:
    SessionTest() : HeadlessGame({.seed = 7}) { registerFlowComponents(); }

    // The resources the game ships instead of the test's own folder.
    void useShippedAssets() { useAssetFolder(LATCHKEY_TEST_ASSET_DIR); }

    // A UI button at `at` (UI units) whose click runs `method` of `target`.
    template <class C>
    SceneObject& button(const std::string& name, Vec3 at, C* target, const char* method,
                        SceneObject* parent = nullptr) {
        // The click area a box collider has unless a scene sets one.
        SceneObject& o = HeadlessGame::button(name, at, parent, Vec3(100, 40, 0));
        if (target) o.getComponent<UiButton>()->onClick.add(ComponentRef(target), Name(method));
        return o;
    }
};

}  // namespace lk::hinttest
