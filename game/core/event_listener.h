// Listeners that run their scene-set event delegates at one kind of moment: the common base,
// the touch listener, and the listeners for an item pick-up and a solved keyboard.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"

namespace lk {

class EventListener : public Component {
public:
    static constexpr const char* kTypeName = "EventListener";
    static void describe(TypeBuilder<EventListener>& type);

    EventList events;
    // Empties `events` after their first run, so they run once at most.
    bool clearAfterExecuting = false;

protected:
    void executeEvents();
};

// The touch message that starts an action.
enum class TouchMethod : int { OnTouchClick = 0, OnTouchDown = 1, OnTouchUp = 2, OnTouchDrag = 3 };

// Runs its events at the touch message named by `trigger`. With `OnTouchDrag` it runs them at
// the first drag of each press, not at every finger movement, so one drag is one action.
class TouchListener : public EventListener {
public:
    static constexpr const char* kTypeName = "TouchListener";
    static void describe(TypeBuilder<TouchListener>& type);

    bool isTouch = true;
    TouchMethod trigger = TouchMethod::OnTouchClick;

    void touchableEnable();
    void touchableDisable();

private:
    void OnTouchClick();
    void OnTouchDown();
    void OnTouchUp();
    void OnTouchDrag();
    void runIfTriggeredBy(TouchMethod method);

    // A drag already ran the events during the current press.
    bool dragRanThisPress_ = false;
};

class OnInventoryPickUpListener : public EventListener {
public:
    static constexpr const char* kTypeName = "OnInventoryPickUpListener";
    static void describe(TypeBuilder<OnInventoryPickUpListener>& type);

private:
    void OnInventoryPickUp();
};

class KeyboardSolutionListener : public EventListener {
public:
    static constexpr const char* kTypeName = "KeyboardSolutionListener";
    static void describe(TypeBuilder<KeyboardSolutionListener>& type);

private:
    void OnKeyboardSuccess();
};

}  // namespace lk
