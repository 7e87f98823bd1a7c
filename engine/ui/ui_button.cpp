// Button press tint and toggle state.
#include "engine/ui/ui_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_widget.h"

namespace lk {

void UiButton::describe(TypeBuilder<UiButton>& type) {
    type.base<Component>()
        .field("onClick", &UiButton::onClick)
        .field("interactable", &UiButton::interactable)
        .field("pressedTint", &UiButton::pressedTint)
        .method("setInteractable", &UiButton::setInteractable);
}

void UiButton::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    // The tint is taken off by dividing it out again, so a colour tween that ran meanwhile
    // keeps its value; a zero channel of the tint leaves its channel as it is.
    UiWidget* widget = object().getComponent<UiWidget>();
    if (!widget) return;
    auto apply = [&](float& channel, float tint) {
        if (tint <= 0) return;
        channel = pressed ? channel * tint : channel / tint;
    };
    apply(widget->color.r, pressedTint.r);
    apply(widget->color.g, pressedTint.g);
    apply(widget->color.b, pressedTint.b);
    apply(widget->color.a, pressedTint.a);
}

void UiToggle::describe(TypeBuilder<UiToggle>& type) {
    type.base<UiButton>()
        .field("isOn", &UiToggle::isOn)
        .field("checkmark", &UiToggle::checkmark)
        .field("onChange", &UiToggle::onChange)
        .method("setOn", &UiToggle::setOn);
}

void UiToggle::setOn(bool on) {
    isOn = on;
    showState();
}

void UiToggle::flipByClick() {
    isOn = !isOn;
    showState();
    onChange.invoke();
}

void UiToggle::showState() {
    if (SceneObject* mark = checkmark.get()) mark->setActive(isOn);
}

}  // namespace lk
