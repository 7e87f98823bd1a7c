// Sets a named trigger on an animation state machine; called by event delegates.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AnimatorSetTrigger : public Component {
public:
    static constexpr const char* kTypeName = "AnimatorSetTrigger";
    static void describe(TypeBuilder<AnimatorSetTrigger>& type);

    Ref<Animator> animator;
    std::string trigger;

    void setTrigger();
};

}  // namespace lk
