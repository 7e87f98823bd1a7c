// The event-running base and the listeners built directly on it.
#include "game/core/event_listener.h"

namespace lk {

// Runs scene-set delegates when a message arrives by one of the names registered here. The
// handlers of the derived listeners all lead to executeEvents, which alone applies the clearing
// rule. The touch listener puts its own checks in front: the switch, the chosen message and, for
// drags, a flag that lasts for one press.
void EventListener::describe(TypeBuilder<EventListener>& type) {
    type.base<Component>()
        .field("events", &EventListener::events)
        .field("clearAfterExecuting", &EventListener::clearAfterExecuting);
}

void EventListener::executeEvents() {
    events.invoke();
    // Clearing has to follow the run, since an emptied list would have nothing left to invoke.
    if (clearAfterExecuting) events.clear();
}

void TouchListener::describe(TypeBuilder<TouchListener>& type) {
    type.base<EventListener>()
        .field("isTouch", &TouchListener::isTouch)
        .field("trigger", &TouchListener::trigger,
               {{"OnTouchClick", TouchMethod::OnTouchClick},
                {"OnTouchDown", TouchMethod::OnTouchDown},
                {"OnTouchUp", TouchMethod::OnTouchUp},
                {"OnTouchDrag", TouchMethod::OnTouchDrag}})
        .method("touchableEnable", &TouchListener::touchableEnable)
        .method("touchableDisable", &TouchListener::touchableDisable)
        .method("OnTouchClick", &TouchListener::OnTouchClick)
        .method("OnTouchDown", &TouchListener::OnTouchDown)
        .method("OnTouchUp", &TouchListener::OnTouchUp)
        .method("OnTouchDrag", &TouchListener::OnTouchDrag);
}

// Leaves the drag flag as it is, so switching off and on within a press does not let a drag run
// the events twice.
void TouchListener::touchableEnable() {
    isTouch = true;
}
void TouchListener::touchableDisable() {
    isTouch = false;
}

void TouchListener::OnTouchClick() {
    runIfTriggeredBy(TouchMethod::OnTouchClick);
}

void TouchListener::OnTouchDown() {
    dragRanThisPress_ = false;
    runIfTriggeredBy(TouchMethod::OnTouchDown);
}

void TouchListener::OnTouchUp() {
    // Re-armed at the up as well, for derived listeners that answer "OnTouchDown" themselves.
    dragRanThisPress_ = false;
    runIfTriggeredBy(TouchMethod::OnTouchUp);
}

void TouchListener::OnTouchDrag() {
    // A drag turned away by the switch or the trigger does not set the flag, so a listener enabled
    // in mid-press still answers the next drag.
    if (dragRanThisPress_ || !isTouch || trigger != TouchMethod::OnTouchDrag) return;
    // Set before the events run, so that a drag message sent from within them stops at the check
    // above.
    dragRanThisPress_ = true;
    executeEvents();
}

void TouchListener::runIfTriggeredBy(TouchMethod method) {
    // Both fields are read at the moment of the message, so changes made during a press count at
    // once.
    if (isTouch && trigger == method) executeEvents();
}

void OnInventoryPickUpListener::describe(TypeBuilder<OnInventoryPickUpListener>& type) {
    type.base<EventListener>().method("OnInventoryPickUp",
                                      &OnInventoryPickUpListener::OnInventoryPickUp);
}

void OnInventoryPickUpListener::OnInventoryPickUp() {
    executeEvents();
}

void KeyboardSolutionListener::describe(TypeBuilder<KeyboardSolutionListener>& type) {
    type.base<EventListener>().method("OnKeyboardSuccess",
                                      &KeyboardSolutionListener::OnKeyboardSuccess);
}

void KeyboardSolutionListener::OnKeyboardSuccess() {
    executeEvents();
}

}  // namespace lk
