// Tweens started by code: a scene object's local position, turn, scale, colour or alpha moves
// linearly from its current value to a target over a time.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"

namespace lk {

class SceneObject;
class World;

enum class TweenKind : int { Position, Rotation, Scale, Color, Alpha };

// Real time runs while the game is paused (time scale 0); game time stops with it.
enum class TweenClock { Real, Game };

struct TweenOptions {
    TweenClock clock = TweenClock::Real;
    // Run once when the tween has reached its target (at once for a 0 s tween); not when it is
    // replaced, halted or its object is destroyed.
    EventList onFinished;
    std::function<void()> then;
};

// A weak handle to a started tween. Finish calls attached to a tween that already finished
// inside its own start call (a 0 s tween) run at once; attached to one that is gone otherwise
// they are dropped.
class TweenHandle {
public:
    TweenHandle() = default;

    bool running() const;
    TweenHandle& onFinished(const EventList& calls);
    TweenHandle& addFinishCall(ComponentRef target, Name method, MessageArg arg = {});
    TweenHandle& then(std::function<void()> fn);

private:
    friend struct TweenHandleMaker;
    TweenHandle(World* world, std::uint64_t id, bool finishedInCall)
        : world_(world), id_(id), finishedInCall_(finishedInCall) {}

    World* world_ = nullptr;
    std::uint64_t id_ = 0;
    bool finishedInCall_ = false;
};

// One running tween per object and kind: starting a kind again replaces the running one
// (without its finish calls); different kinds run side by side. Every tween starts from the
// object's current value. A tween of 0 s or less sets the target inside the call, stops a
// running tween of that kind and runs its finish calls at once.
//
// Colour and alpha act on the object's UI widget when it has one, else on its sprite
// renderer's colour, else on its renderer's material colour. While a scale tween runs, the
// sprites of the object and below it keep their raster.
class Tween {
public:
    static TweenHandle position(SceneObject& object, Vec3 target, float seconds,
                                TweenOptions options = {});
    // About z only, the shorter way round; x and y turns stay as they are.
    static TweenHandle rotationZ(SceneObject& object, float degrees, float seconds,
                                 TweenOptions options = {});
    // To a full turn given as Euler angles in degrees, the shorter way round.
    static TweenHandle rotation(SceneObject& object, Vec3 eulerDegrees, float seconds,
                                TweenOptions options = {});
    static TweenHandle scale(SceneObject& object, Vec3 target, float seconds,
                             TweenOptions options = {});
    static TweenHandle color(SceneObject& object, Color target, float seconds,
                             TweenOptions options = {});
    static TweenHandle alpha(SceneObject& object, float target, float seconds,
                             TweenOptions options = {});

    // Stops the running tween of that kind where it is, without its finish calls.
    static void halt(SceneObject& object, TweenKind kind);
    static bool running(const SceneObject& object, TweenKind kind);
    static std::size_t runningCount(const World& world);

    // The frame's tween step (run by the UI system): advances every tween by the frame's real
    // or game delta, then runs the finish calls of those that reached their targets.
    static void advance(World& world);

    // The colour that colour and alpha tweens act on, if the object has one.
    static bool readColor(const SceneObject& object, Color& out);
    static bool writeColor(SceneObject& object, Color value);
};

}  // namespace lk
