// A button of the twenty-third room's memory panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level023Controller;

// On each button, with a 2D box collider and a sprite renderer. A press lights the button and
// clicks; a press on a button the current question does not show starts the game again.
class Level023Button : public Component {
public:
    static constexpr const char* kTypeName = "Level023Button";
    static void describe(TypeBuilder<Level023Button>& type);

    // The button belongs to the current question.
    bool buttonIsActive = false;
    // Pressed since the buttons were last reset.
    bool buttonIsPressed = false;

    void OnTouchDown(Vec2 pos);
    void OnTouchUp();
    void resetButton();

protected:
    void start() override;

private:
    Ref<Level023Controller> controller;
};

}  // namespace lk
