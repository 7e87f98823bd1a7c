// The component base: enabled flag and the per-component doors into the world's services.
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace lk {

void Component::describe(TypeBuilder<Component>&) {}

// `object_` starts null, so this needs a component already attached to its object; a constructor
// is too early.
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again sends the world no second notice.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag changes first, so the world already sees the new state; a destroyed component still
    // stores it but sends nothing.
    if (!destroyed_) world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::callNamed(Name message, const MessageArg& arg, bool requireReceiver) {
    object_->callNamed(message, arg, requireReceiver);
}

void Component::invoke(Name operation, double delay) {
    world().scheduleCall(*this, operation, delay);
}

void Component::cancelInvokes() {
    world().cancelCalls(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // The routine is moved to the world, registered under this component so that stopAllRoutines
    // can find it.
    return world().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    world().stopRoutine(id);
}

void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

}  // namespace lk
