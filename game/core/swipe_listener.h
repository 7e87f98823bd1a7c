// Recognises a swipe in one of four directions and runs its events.
#pragma once

#include "engine/core/math.h"
#include "game/core/event_listener.h"

namespace lk {

class SwipeListener : public EventListener {
public:
    static constexpr const char* kTypeName = "SwipeListener";
    static void describe(TypeBuilder<SwipeListener>& type);

    enum class Direction : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    Direction direction = Direction::LEFT;

    // The angle of the movement `d` in degrees, clockwise from up: 90 right, 180 down, 270 left.
    static double swipeAngle(Vec2 d);
    // Whether a movement of `d` pixels counts as a swipe towards `direction`.
    static bool matches(Direction direction, Vec2 d);

private:
    void OnTouchDown(Vec2 pos);
    void OnTouchUp(Vec2 pos);

    // Screen pixels.
    Vec2 swipeStartPos;
};

}  // namespace lk
