// Fades its object step by step while a finger rubs over it, then runs its events once.
#pragma once

#include "game/core/event_listener.h"

namespace lk {

class WipeListener : public EventListener {
public:
    static constexpr const char* kTypeName = "WipeListener";
    static void describe(TypeBuilder<WipeListener>& type);

    // Alpha of the sprite renderer's colour, or of the renderer's material colour.
    enum class Parameter : int { Color_a = 0, Color_Material_a = 1 };

    // React to forced drags (sent to whatever lies under a finger) instead of ordinary ones.
    bool forcedDrag = false;
    Parameter targetParameter = Parameter::Color_a;
    float targetValue = 0;
    // Change per drag message; its sign must point towards `targetValue`.
    float modifier = 0;
    float finishValue = 0;

private:
    void OnTouchDrag();
    void OnTouchDragForced();
    void act();
    void modify();
    float getValue() const;
    void setValue(float value);
    void complete();

    bool isComplete = false;
};

}  // namespace lk
