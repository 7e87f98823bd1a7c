// The argument rules of calls by name, and the error lines for their misuse.
#include "engine/core/dispatch.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace lk {

// Carries out a call once its method has been found. The argument's kind is checked against the
// method's parameter; if it fits, the method runs inside World::guarded, otherwise one error line
// is logged and nothing runs. callKindName and describeComponent supply the words of that line.
std::string describeComponent(const Component& component) {
    return component.type().name() + " on \"" + component.object().name() + "\"";
}

namespace {

bool argumentFits(const MethodInfo& method, const MessageArg& arg) {
    if (method.param == ArgKind::None) return true;
    // An Int passes for a Float parameter, but a Float given to an Int parameter fails the next
    // test.
    if (method.param == ArgKind::Float && arg.kind() == ArgKind::Int) return true;
    if (method.param != arg.kind()) return false;
    if (method.param == ArgKind::Component && method.paramComponentType) {
        // An empty or destroyed reference fits whatever component type is asked for, so a method
        // can be called with one that resolves to null.
        Component* c = arg.asComponent().get();
        return c == nullptr || c->type().isA(method.paramComponentType());
    }
    return true;
}

}  // namespace

const char* callKindName(CallKind kind) {
    switch (kind) {
        case CallKind::Message:
            return "Message";
        case CallKind::EventDelegate:
            return "Event delegate";
        case CallKind::DelayedCall:
            return "Delayed call";
        case CallKind::AnimationEvent:
            return "Animation event";
    }
    return "Call";
}

bool callMethod(Component& target, const MethodInfo& method, const MessageArg& arg, CallKind kind) {
    if (!argumentFits(method, arg)) {
        log::error(std::string(callKindName(kind)) + " \"" + method.name.str() + "\" to " +
                   describeComponent(target) + " expects " + argKindName(method.param) +
                   " but was given " + argKindName(arg.kind()));
        return false;
    }
    // The argument is passed on as it came: an Int accepted for a Float parameter is still of kind
    // Int here.
    World::guarded(target, method.name.str(), [&] { method.call(target, arg); });
    return true;
}

}  // namespace lk
