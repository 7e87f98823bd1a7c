// Random player input, one gesture at a time, each written as the play-script lines it plays.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/script/play_script.h"
#include "engine/core/math.h"

namespace lk {

// Draws gestures from a seed: taps, long presses, drags, swipes, touches of two or three
// fingers, the back key, shakes and tilts. Every gesture lifts every finger it put down, so a
// play script may start at any gesture; only the tilt carries over, and tiltReading() says
// what it is.
class MonkeyEvents {
public:
    explicit MonkeyEvents(std::uint32_t seed);

    // The next gesture. Half of the touches aim at one of `aims` (screen points of objects
    // that can be touched), the other half, and all of them when there are none, at any point
    // of the 540 x 900 view.
    std::vector<script::Command> next(const std::vector<Vec2>& aims);

    // What the accelerometer reads once the gestures drawn so far have played.
    Vec3 tiltReading() const { return tilt_; }

private:
    int range(int min, int max);
    bool chance(int percent) { return range(1, 100) <= percent; }
    Vec2 anyPoint();
    Vec2 pointNear(Vec2 aim);
    Vec2 touchPoint(const std::vector<Vec2>& aims);

    void tap(std::vector<script::Command>& out, const std::vector<Vec2>& aims);
    void longPress(std::vector<script::Command>& out, const std::vector<Vec2>& aims);
    void drag(std::vector<script::Command>& out, const std::vector<Vec2>& aims);
    void swipe(std::vector<script::Command>& out, const std::vector<Vec2>& aims);
    void multiTouch(std::vector<script::Command>& out, const std::vector<Vec2>& aims);
    void backKey(std::vector<script::Command>& out);
    void shake(std::vector<script::Command>& out);
    void tiltPhone(std::vector<script::Command>& out);
    void pause(std::vector<script::Command>& out);

    // The sequence of std::mt19937 is fixed by the standard; the reduction to a range is our
    // own so that a seed plays the same gestures with every standard library.
    std::mt19937 engine_;
    Vec3 tilt_{0, 0, -1};
};

}  // namespace lk
