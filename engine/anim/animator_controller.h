// The states, transitions and clips of one animation state machine, as loaded from a file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/name.h"

namespace lk {

struct AnimatorState {
    std::string name;
    // May be null: a state that writes nothing.
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
};

struct AnimatorTransition {
    int from = 0;  // State indices.
    int to = 0;
    // Empty: taken once the state's once-clip has ended.
    Name trigger;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // The state's index, or -1.
    int findState(std::string_view stateName) const;
};

}  // namespace lk
