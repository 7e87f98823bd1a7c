// The gestures of the random player and how often each comes.
#include "app/monkey/monkey_events.h"

#include <algorithm>
#include <cmath>

namespace lk {
namespace {

using script::Command;
using script::CommandKind;

// Draws random gestures as short lists of play-script commands. next() rolls for a kind and the
// matching method appends its commands, choosing points either near a given aim or anywhere in
// this view. All choices come in turn from one seeded engine, so adding, removing or reordering a
// single draw changes the gestures that follow for the same seed. Besides the engine, only the
// resting tilt carries over from one gesture to the next.
constexpr float kViewWidth = 540;
constexpr float kViewHeight = 900;

Command touch(CommandKind kind, Vec2 point, int finger = 0) {
    Command c;
    c.kind = kind;
    c.target = script::Target::at(point);
    c.finger = finger;
    return c;
}

// Sets no target, unlike the release in a long press, so the caller need not know where the finger
// has got to.
Command liftWhereItIs(int finger) {
    Command c;
    c.kind = CommandKind::Release;
    c.finger = finger;
    return c;
}

Command frames(int count) {
    Command c;
    c.kind = CommandKind::Frames;
    c.frames = count;
    return c;
}

// With an empty edge the command is neither a Down nor an Up; only the held Control key of a shake
// needs the two halves apart.
Command key(script::Key which, std::optional<script::KeyEdge> edge) {
    Command c;
    c.kind = CommandKind::Key;
    c.key = which;
    c.edge = edge;
    return c;
}

// Does not touch tilt_; a caller whose tilt is meant to last must store it there itself.
Command tiltTo(Vec3 reading) {
    Command c;
    c.kind = CommandKind::Tilt;
    c.tilt = reading;
    return c;
}

// Whole pixels keep the printed script short; the runner reads them back exactly.
Vec2 whole(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

}  // namespace

MonkeyEvents::MonkeyEvents(std::uint32_t seed) : engine_(seed) {}

// Both ends are included and max must not be below min: range(0, -1) would make the span 0 and
// divide by it. For range(1, 100) the span is 100 and the limit 4294967200, so the top 96 engine
// values are drawn again; 4294967199 leaves remainder 99 and gives 100.
int MonkeyEvents::range(int min, int max) {
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejecting the top of the engine's range leaves every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t drawn = engine_();
    while (drawn >= limit) drawn = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(drawn % span));
}

// Braces evaluate left to right, so x is drawn before y with every compiler. Passing the two draws
// as function arguments would lose that order.
Vec2 MonkeyEvents::anyPoint() {
    return {static_cast<float>(range(0, static_cast<int>(kViewWidth) - 1)),
            static_cast<float>(range(0, static_cast<int>(kViewHeight) - 1))};
}

Vec2 MonkeyEvents::pointNear(Vec2 aim) {
    // Mostly the very centre, sometimes a little beside it, as a finger lands.
    Vec2 p = aim;
    if (chance(40))
        p = p + Vec2{static_cast<float>(range(-12, 12)), static_cast<float>(range(-12, 12))};
    // An aim outside the view is pulled to its edge: x 535 plus 12 becomes 539. Both limits are
    // whole numbers, so rounding afterwards cannot leave the view.
    return whole({std::clamp(p.x, 0.0f, kViewWidth - 1), std::clamp(p.y, 0.0f, kViewHeight - 1)});
}

Vec2 MonkeyEvents::touchPoint(const std::vector<Vec2>& aims) {
    // The empty test comes first and skips the chance draw, so a seed repeats its gestures only
    // when given the same aims.
    if (aims.empty() || chance(50)) return anyPoint();
    return pointNear(aims[static_cast<std::size_t>(range(0, static_cast<int>(aims.size()) - 1))]);
}

std::vector<Command> MonkeyEvents::next(const std::vector<Vec2>& aims) {
    std::vector<Command> out;
    // Each branch takes its weight off the roll, and the first to reach 0 or below wins. A roll of
    // 45 goes to 10, 6, then -8: a drag, which covers 40 to 53. The weights add up to 91, leaving
    // 9 in 100 for the pause, so changing one changes the pause's share.
    int roll = range(1, 100);
    if ((roll -= 35) <= 0) {
        tap(out, aims);
    } else if ((roll -= 4) <= 0) {
        longPress(out, aims);
    } else if ((roll -= 14) <= 0) {
        drag(out, aims);
    } else if ((roll -= 10) <= 0) {
        swipe(out, aims);
    } else if ((roll -= 8) <= 0) {
        multiTouch(out, aims);
    } else if ((roll -= 8) <= 0) {
        // A rub: one finger down, wandering a few frames, up where it is.
        Vec2 p = touchPoint(aims);
        out.push_back(touch(CommandKind::Press, p));
        for (int i = range(2, 8); i > 0; --i) {
            // Each step starts from the clamped point before it, so the finger wanders along the
            // edge rather than drifting out of view.
            p = whole(
                {std::clamp(p.x + static_cast<float>(range(-40, 40)), 0.0f, kViewWidth - 1),
                 std::clamp(p.y + static_cast<float>(range(-40, 40)), 0.0f, kViewHeight - 1)});
            out.push_back(touch(CommandKind::Move, p));
        }
        out.push_back(liftWhereItIs(0));
    } else if ((roll -= 3) <= 0) {
        backKey(out);
    } else if ((roll -= 4) <= 0) {
        shake(out);
    } else if ((roll -= 5) <= 0) {
        tiltPhone(out);
    } else {
        pause(out);
    }
    return out;
}

void MonkeyEvents::tap(std::vector<Command>& out, const std::vector<Vec2>& aims) {
    out.push_back(touch(CommandKind::Tap, touchPoint(aims)));
}

void MonkeyEvents::longPress(std::vector<Command>& out, const std::vector<Vec2>& aims) {
    Vec2 p = touchPoint(aims);
    out.push_back(touch(CommandKind::Press, p));
    out.push_back(frames(range(10, 40)));
    out.push_back(touch(CommandKind::Release, p));
}

void MonkeyEvents::drag(std::vector<Command>& out, const std::vector<Vec2>& aims) {
    Command c = touch(CommandKind::Drag, touchPoint(aims));
    // Drags end on objects too: that is how items reach what they are used on.
    c.to = script::Target::at(touchPoint(aims));
    // Picks a whole number of frames, 1 to 8, and converts it because the command carries seconds.
    c.seconds = static_cast<double>(range(1, 8)) / script::kFramesPerSecond;
    out.push_back(c);
}

void MonkeyEvents::swipe(std::vector<Command>& out, const std::vector<Vec2>& aims) {
    Command c = touch(CommandKind::Swipe, touchPoint(aims));
    // Relies on the four directions having the values 0 to 3.
    c.direction = static_cast<script::Direction>(range(0, 3));
    c.seconds = script::kSwipeSeconds;
    c.pixels = range(20, 400);
    out.push_back(c);
}

void MonkeyEvents::multiTouch(std::vector<Command>& out, const std::vector<Vec2>& aims) {
    const int fingers = range(2, 3);
    std::vector<Vec2> at;
    for (int f = 0; f < fingers; ++f) {
        at.push_back(touchPoint(aims));
        out.push_back(touch(CommandKind::Press, at.back(), f));
    }
    // Moves go anywhere in the view, not to aims, and one finger may move several times while
    // another stays still.
    for (int step = range(0, 4); step > 0; --step) {
        int f = range(0, fingers - 1);
        at[static_cast<std::size_t>(f)] = anyPoint();
        out.push_back(touch(CommandKind::Move, at[static_cast<std::size_t>(f)], f));
    }
    // Fingers leave in any order.
    std::vector<int> order;
    for (int f = 0; f < fingers; ++f) order.push_back(f);
    // A Fisher-Yates shuffle: with three fingers it makes 3 x 2 equally likely choices, one for
    // each of the 6 orders. Each finger stays in the list exactly once, so all of them are lifted.
    for (int i = fingers - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(range(0, i))]);
    for (int f : order) out.push_back(liftWhereItIs(f));
}

void MonkeyEvents::backKey(std::vector<Command>& out) {
    out.push_back(key(script::Key::Back, {}));
}

void MonkeyEvents::shake(std::vector<Command>& out) {
    if (chance(50)) {
        // The desktop stands in for a shake with Left Control + T.
        out.push_back(key(script::Key::LeftControl, script::KeyEdge::Down));
        out.push_back(key(script::Key::T, {}));
        // Without this the key would stay down into the gestures that follow.
        out.push_back(key(script::Key::LeftControl, script::KeyEdge::Up));
        return;
    }
    // A real shake: the reading jumps by a few g one way and back, then settles.
    const Vec3 rest = tilt_;
    // The sign follows the countdown: three jolts go back, forth, back. Each is measured from the
    // resting tilt, not the last jolt, so 2.5 on a rest of (0, 0, -1) reads (2.5, -1.25, -1).
    for (int jolt = range(2, 4); jolt > 0; --jolt) {
        float g = static_cast<float>(range(15, 40)) / 10.0f * (jolt % 2 == 0 ? 1.0f : -1.0f);
        out.push_back(tiltTo({rest.x + g, rest.y - g / 2, rest.z}));
        out.push_back(frames(range(1, 3)));
    }
    // Returns to the stored tilt, which keeps tiltReading() true after a shake.
    out.push_back(tiltTo(rest));
    out.push_back(frames(1));
}

void MonkeyEvents::tiltPhone(std::vector<Command>& out) {
    // One time in four the phone goes back to the reading it started with. Otherwise each axis is
    // drawn on its own in tenths, without scaling the result to length 1, and z never rises above
    // 0.
    if (chance(25)) {
        tilt_ = {0, 0, -1};
    } else {
        tilt_ = {static_cast<float>(range(-10, 10)) / 10.0f,
                 static_cast<float>(range(-10, 10)) / 10.0f,
                 static_cast<float>(range(-10, 0)) / 10.0f};
    }
    out.push_back(tiltTo(tilt_));
    out.push_back(frames(range(1, 8)));
}

void MonkeyEvents::pause(std::vector<Command>& out) {
    // Time for doors, tweens and falling things to finish what a gesture started.
    out.push_back(frames(range(1, 10)));
}

}  // namespace lk
