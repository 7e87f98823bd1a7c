// The trigger setter.
#include "game/core/animator_set_trigger.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace lk {

// Registers setTrigger and its two fields by name, so a delegate can fire a trigger chosen in the
// object's data without passing an argument.
void AnimatorSetTrigger::describe(TypeBuilder<AnimatorSetTrigger>& type) {
    type.base<Component>()
        .field("animator", &AnimatorSetTrigger::animator)
        .field("trigger", &AnimatorSetTrigger::trigger)
        .method("setTrigger", &AnimatorSetTrigger::setTrigger);
}

void AnimatorSetTrigger::setTrigger() {
    Animator* target = animator.get();
    // With no animator behind the handle, the call logs the trigger's name and changes nothing.
    if (!target) {
        log::error("AnimatorSetTrigger on \"" + object().name() + "\": no animator set for \"" +
                   trigger + "\"");
        return;
    }
    target->setTrigger(trigger);
}

}  // namespace lk
