// The twenty-third room's buttons: a press, its look and a press out of turn.
#include "game/levels/level023/level023_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/levels/level023/level023_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Handles the presses on one button of the memory panel: it lights up, marks itself as pressed and
// calls the controller's resetLevel if it is not part of the question. The controller sets
// buttonIsActive when it shows a question and reads buttonIsPressed when it judges the answer.
constexpr float kPressSeconds = 0.1f;
const Color kUnpressed{1, 1, 1, 1};

}  // namespace

void Level023Button::describe(TypeBuilder<Level023Button>& type) {
    type.base<Component>()
        .field("buttonIsActive", &Level023Button::buttonIsActive)
        .field("buttonIsPressed", &Level023Button::buttonIsPressed)
        .method("OnTouchDown", &Level023Button::OnTouchDown)
        .method("OnTouchUp", &Level023Button::OnTouchUp)
        .method("resetButton", &Level023Button::resetButton);
}

void Level023Button::start() {
    controller = world().findFirst<Level023Controller>();
    if (!controller) levels::reportMissing(*this, "a Level023Controller");
}

void Level023Button::OnTouchDown(Vec2 /*pos*/) {
    Level023Controller* c = controller.get();
    if (!c) return;
    c->clickAudio->play();
    buttonIsPressed = true;
    Tween::color(object(), c->colorActive, kPressSeconds);
    if (!buttonIsActive) c->resetLevel();
}

// Only the color goes back; buttonIsPressed stays set, because the judging may come after the
// finger has left.
void Level023Button::OnTouchUp() {
    Tween::color(object(), kUnpressed, 0);
}

// Both marks must go between questions: button 9 belongs to the first and the last one, and an old
// press would answer for it.
void Level023Button::resetButton() {
    buttonIsActive = false;
    buttonIsPressed = false;
    Tween::color(object(), kUnpressed, 0);
}

}  // namespace lk
