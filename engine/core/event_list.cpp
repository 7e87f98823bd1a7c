// Running event delegates.
#include "engine/core/event_list.h"

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"

namespace lk {

// Stores calls as target, method name and argument, and looks each method up on the target's type
// only when the list is run.
void EventList::add(ComponentRef target, Name method, MessageArg arg) {
    calls_.push_back({target, method, std::move(arg)});
}

void EventList::invoke() const {
    // Without the copy, a called method that adds to this list could make the vector reallocate
    // and leave the loop's reference dangling.
    const std::vector<EventCall> snapshot = calls_;
    for (const EventCall& call : snapshot) {
        Component* target = call.target.get();
        if (!target) continue;
        const MethodInfo* method = target->type().findMethod(call.method);
        if (!method) {
            log::error("Event delegate calls \"" + call.method.str() + "\", which " +
                       describeComponent(*target) + " does not have");
            continue;
        }
        callMethod(*target, *method, call.arg, CallKind::EventDelegate);
    }
}

}  // namespace lk
