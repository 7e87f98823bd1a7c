// Plays its object's sound at the chosen touch messages.
#pragma once

#include "engine/core/component.h"

namespace lk {

// Expects an audio source on its own scene object.
class SoundClickListener : public Component {
public:
    static constexpr const char* kTypeName = "SoundClickListener";
    static void describe(TypeBuilder<SoundClickListener>& type);

    // Master switch.
    bool touchable = true;
    bool onDown = false;
    bool onUp = false;
    bool onClick = true;

    void play();
    void touchableEnable();
    void touchableDisable();

private:
    void OnTouchDown();
    void OnTouchUp();
    void OnTouchClick();
};

}  // namespace lk
