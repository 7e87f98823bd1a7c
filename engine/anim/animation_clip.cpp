// Derived facts of a clip.
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace lk {

// Works out a clip's playing length and event order from its lists on each call, storing nothing.
float AnimationClip::duration() const {
    // A set length wins even over later keys: length 0.5 with a last key at 0.8 gives 0.5.
    if (length > 0) return length;
    float last = 0;
    for (const AnimationBinding& b : bindings) last = std::max(last, b.curve.lastTime());
    for (const AnimationEvent& e : events) last = std::max(last, e.time);
    return last;
}

std::vector<AnimationEvent> AnimationClip::sortedEvents() const {
    std::vector<AnimationEvent> sorted = events;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return sorted;
}

}  // namespace lk
