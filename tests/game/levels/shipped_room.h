// The room tests' fixture: the whole game, headless, over the shipped assets, in one level scene
// as the player finds it once the start hint is closed. Tests reach objects by their names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "game/flow/exit.h"
#include "tests/support/headless_game.h"

namespace lk::leveltest {

using testing::must;

// Screen directions for swipes, y up.
inline const Vec2 kLeft(-1, 0), kRight(1, 0), kUp(0, 1), kDown(0, -1);

class ShippedRoom : public ::testing::Test, protected testing::HeadlessGame {
protected:
    explicit ShippedRoom(const std::string& scene) {
        useAssetFolder(LATCHKEY_TEST_ASSET_DIR);
        openScene(scene);
        // The start hint takes every touch until it is closed; it closes in 0.5 s.
        tap(named("HintClose"));
        wait(0.6);
        clearPlayed();
    }

    Exit& door() { return must(named("Exit").getComponent<Exit>()); }

    bool colliderOn(std::string_view path) {
        const Collider2D* collider = named(path).getComponent<Collider2D>();
        return collider && collider->enabled();
    }

    // Whether a touch aimed at the object reaches it rather than something in front or nothing.
    bool takesTouches(std::string_view path) {
        SceneObject& o = named(path);
        const Collider2D* collider = o.getComponent<Collider2D>();
        if (!collider) return false;
        PhysicsSystem* physics = world().service<PhysicsSystem>();
        return physics->hitTest(collider->worldCenter()) == &o;
    }

    // A swipe as the play scripts make it: down on the object, six moves over `pixels`, up.
    void swipe(std::string_view path, Vec2 direction, float pixels = 120) {
        Vec2 from = screenOf(named(path));
        drag(from, from + direction * pixels, 6);
    }

    // An item dropped from an inventory slot onto an object, in four moves.
    void dropOn(std::string_view slot, std::string_view target) {
        drag(screenOf(named(slot)), screenOf(named(target)));
    }
};

}  // namespace lk::leveltest
