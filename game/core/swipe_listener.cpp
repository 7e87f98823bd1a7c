// The swipe gesture.
#include "game/core/swipe_listener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"

namespace lk {

// Judges a swipe by its two ends only: the press stores a point, and the release measures the way
// from there. The movement must be long enough and its angle, counted clockwise from straight up,
// must fall in the quarter circle around the chosen direction.
void SwipeListener::describe(TypeBuilder<SwipeListener>& type) {
    type.base<EventListener>()
        .field("direction", &SwipeListener::direction,
               {{"LEFT", Direction::LEFT},
                {"RIGHT", Direction::RIGHT},
                {"UP", Direction::UP},
                {"DOWN", Direction::DOWN}})
        .method("OnTouchDown", &SwipeListener::OnTouchDown)
        .method("OnTouchUp", &SwipeListener::OnTouchUp);
}

double SwipeListener::swipeAngle(Vec2 d) {
    double length = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
    double angle = 0;
    // Avoids dividing by zero; no movement gives angle 0.
    if (length >= 1e-15) {
        double cosine = std::clamp(static_cast<double>(d.y) / length, -1.0, 1.0);
        angle = std::acos(cosine) * 180.0 / std::numbers::pi;
    }
    // The arc cosine covers only 0 to 180 and cannot tell left from right, so leftward movement is
    // mirrored: (-60, 0) gives 90 and then 270.
    if (d.x < 0) angle = 360 - angle;
    // A diagonal such as (60, 60) must land on exactly 45 degrees, the documented side of
    // the boundary, not a rounding error either side of it.
    return std::round(angle * 1e4) / 1e4;
}

bool SwipeListener::matches(Direction direction, Vec2 d) {
    // A length of exactly 50 is still too short.
    if (d.magnitude() <= 50) return false;
    double a = swipeAngle(d);
    switch (direction) {
        case Direction::RIGHT:
            return a > 45 && a <= 135;
        case Direction::DOWN:
            return a > 135 && a <= 225;
        case Direction::LEFT:
            return a > 225 && a <= 315;
        case Direction::UP:
            // Up straddles the point where the angle wraps, so it needs two ranges: 350 and 10
            // both belong to it.
            return a > 315 || (a >= 0 && a <= 45);
    }
    return false;
}

void SwipeListener::OnTouchDown(Vec2 pos) {
    swipeStartPos = pos;
}

void SwipeListener::OnTouchUp(Vec2 pos) {
    if (!matches(direction, pos - swipeStartPos)) return;
    object().callNamed("OnShake");
    executeEvents();
}

}  // namespace lk
