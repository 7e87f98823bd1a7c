// The level scripts' tests: the flow's headless game with the level components, the animation
// clips the game ships, and the door as the shared prepared object builds it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "game/core/event_listener.h"
#include "game/flow/exit.h"
#include "game/levels/levels_components.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::leveltest {

using gametest::PartnerCalls;

class LevelTest : public gametest::GameTest {
protected:
    LevelTest() : GameTest({.animationRoot = LATCHKEY_TEST_ASSET_DIR}) {
        registerLevelsComponents();
    }

    // A touch listener on `o` whose tap calls `method` of `target`.
    void onTap(SceneObject& o, Component& target, const char* method, bool once = false) {
        TouchListener* listener = o.addComponent<TouchListener>();
        listener->events.add(ComponentRef(&target), Name(method));
        listener->clearAfterExecuting = once;
    }

    // The door as the shared prepared object builds it, closed and untouchable.
    Exit& makeDoor(Vec3 at) {
        SceneObject& o = touchable("Exit", at, Vec2(1.6f, 2.8f));
        Exit* door = o.addComponent<Exit>();
        door->soundOpen = &sound(o, "door_open");
        SceneObject& picture = object("Door", {}, &o);
        picture.addComponent<Animator>();
        door->door = &picture;
        SceneObject& arrow = object("Arrow", Vec3(0, 2, 0), &o);
        arrow.setActive(false);
        door->arrow = &arrow;
        SceneObject& button = object("ExitButton", Vec3(0, 0, -0.5f), &o);
        button.setActive(false);
        door->exitButton = &button;
        return *door;
    }

    // Down on `o`, six moves over `pixels` in the direction (dx, dy) of the screen, up there:
    // a swipe as the play scripts make it.
    void swipe(const SceneObject& o, Vec2 direction, float pixels = 120) {
        Vec2 from = screenOf(o);
        drag(from, from + direction * pixels, 6);
    }
};

}  // namespace lk::leveltest
