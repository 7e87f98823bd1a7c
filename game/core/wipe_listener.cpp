// The wipe gesture.
#include "game/core/wipe_listener.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace lk {

// Moves one alpha value towards a target, one `modifier` step per drag message, and finishes on
// the first drag that finds it already there. Both drag handlers lead to `act`, but `forcedDrag`
// lets just one of them through, so a finger sending both messages does not step twice.
void WipeListener::describe(TypeBuilder<WipeListener>& type) {
    type.base<EventListener>()
        .field("forcedDrag", &WipeListener::forcedDrag)
        .field("targetParameter", &WipeListener::targetParameter,
               {{"Color_a", Parameter::Color_a}, {"Color_Material_a", Parameter::Color_Material_a}})
        .field("targetValue", &WipeListener::targetValue)
        .field("modifier", &WipeListener::modifier)
        .field("finishValue", &WipeListener::finishValue)
        .method("OnTouchDrag", &WipeListener::OnTouchDrag)
        .method("OnTouchDragForced", &WipeListener::OnTouchDragForced);
}

void WipeListener::OnTouchDrag() {
    if (!isComplete && !forcedDrag) act();
}

void WipeListener::OnTouchDragForced() {
    if (!isComplete && forcedDrag) act();
}

void WipeListener::act() {
    // Exact comparison: the last step lands on the target exactly, the next one completes.
    if (getValue() != targetValue) {
        modify();
    } else {
        complete();
    }
}

void WipeListener::modify() {
    float v = getValue();
    float n = v + modifier;
    float next = v;
    // Clamped so that a step cannot pass the target, which the exact comparison in `act` relies
    // on. From 0.05 with a modifier of -0.1 and a target of 0, n is about -0.05 and the larger
    // value, 0, is stored.
    if (v < targetValue) next = std::min(n, targetValue);
    if (v > targetValue) next = std::max(n, targetValue);
    setValue(next);
    std::ostringstream text;
    text << next;
    log::info(text.str());
}

void WipeListener::complete() {
    // Set before the events run, so a drag message they cause is ignored instead of completing
    // again.
    isComplete = true;
    // The finish value may differ from the target, for example to restore full alpha after the
    // fade.
    setValue(finishValue);
    executeEvents();
}

float WipeListener::getValue() const {
    switch (targetParameter) {
        case Parameter::Color_a:
            if (auto* sprite = object().getComponent<SpriteRenderer>()) return sprite->color.a;
            break;
        case Parameter::Color_Material_a:
            if (auto* renderer = object().getComponent<RendererComponent>()) {
                return renderer->materialColor.a;
            }
            break;
    }
    // Without the needed renderer the value reads as 0, so a target of 0 completes on the first
    // drag.
    return 0;
}

void WipeListener::setValue(float value) {
    switch (targetParameter) {
        case Parameter::Color_a:
            if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->color.a = value;
            return;
        case Parameter::Color_Material_a:
            if (auto* renderer = object().getComponent<RendererComponent>()) {
                renderer->materialColor.a = value;
            }
            return;
    }
}

}  // namespace lk
