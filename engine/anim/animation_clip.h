// A clip: curves on named values of an object and its descendants, and events at set times.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"

namespace lk {

struct AnimationBinding {
    // Relative to the animated object: "" is the object itself, "Lid/Handle" a descendant by
    // names.
    std::string path;
    // A name resolveAnimatedProperty knows, e.g. "localPosition.x" or "active".
    std::string property;
    Curve curve;
};

// A named message to the animated object's components when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    Name method;
    MessageArg arg;
};

struct AnimationClip {
    std::string name;
    // Seconds; 0 means "up to the last key or event".
    float length = 0;
    bool loop = false;
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events;

    // The length played: `length`, or the last key or event time when it is 0.
    float duration() const;
    // Events by time, equal times in the order they were listed.
    std::vector<AnimationEvent> sortedEvents() const;
};

}  // namespace lk
