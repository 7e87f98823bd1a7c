// Buttons and toggles of the UI kit: what a click on a box collider does besides `OnClick`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// A click is a press and a release over the same active object whose box collider is enabled.
// The kit first sends the named message `OnClick` to every component of the object, then runs
// `onClick`. A button that is disabled or not interactable swallows the pointer without a click.
class UiButton : public Component {
public:
    static constexpr const char* kTypeName = "UiButton";
    static void describe(TypeBuilder<UiButton>& type);

    EventList onClick;
    bool interactable = true;
    // Multiplied into the object's widget colour while a pointer holds the button down; white
    // (the default) leaves the look alone.
    Color pressedTint{1, 1, 1, 1};

    void setInteractable(bool value) { interactable = value; }
    bool pressed() const { return pressed_; }

private:
    friend class UiSystem;
    void setPressed(bool pressed);
    bool pressed_ = false;
};

// A button with an on/off state. A click flips it (running `onChange`) before `OnClick` is
// sent; setOn from code changes the state and the checkmark only.
class UiToggle : public UiButton {
public:
    static constexpr const char* kTypeName = "UiToggle";
    static void describe(TypeBuilder<UiToggle>& type);

    bool isOn = false;
    // Active while the toggle is on, when set.
    ObjectRef checkmark;
    EventList onChange;

    void setOn(bool on);
    bool value() const { return isOn; }

protected:
    void onCreate() override { showState(); }

private:
    friend class UiSystem;
    void flipByClick();
    void showState();
};

}  // namespace lk
