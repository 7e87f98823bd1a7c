// The twenty-third room's script: the questions, their clock, the judging and the lamps.
#include "game/levels/level023/level023_controller.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/level023/level023_button.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The buttons of each question, by question number; -1 marks an empty place.
constexpr int kQuestionButtons[Level023Controller::kQuestions][2] = {
    {0, 9}, {4, 7}, {2, 11}, {1, -1}, {6, -1}, {5, 8}, {10, -1}, {0, -1}, {2, 9},
};
const Color kActive{0.3f, 1, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};
// As long as kFadeAfterShow, so the lights reach their full color just as the fading starts.
constexpr float kLightOnSeconds = 1;
constexpr float kLightOffSeconds = 0.5f;
constexpr float kLampSeconds = 0.2f;
// The clock of one question, counted from its showing and from its lights' fading.
constexpr double kFadeAfterShow = 1;
// With a question shown at 0 s, its lights start to fade at 1 s, the answer is judged at 2 s and
// the next question comes at 3 s.
constexpr double kJudgeAfterFade = 1;
// Must stay longer than kJudgeAfterFade: the judging empties needdedButton and moves step on, and
// a question shown before that would be added to the old one.
constexpr double kNextAfterFade = 2;
constexpr float kDoorDelay = 1;

// Falls back to white when there is no object or it has no sprite.
Color spriteColor(const SceneObject* o) {
    const SpriteRenderer* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color : kWhite;
}

}  // namespace

void Level023Controller::describe(TypeBuilder<Level023Controller>& type) {
    type.base<Component>()
        .field("arrButton", &Level023Controller::arrButton)
        .require()
        .field("arrIndikator", &Level023Controller::arrIndikator)
        .require()
        .field("arrHelp", &Level023Controller::arrHelp)
        .require()
        .field("step", &Level023Controller::step)
        .field("errorAudio", &Level023Controller::errorAudio)
        .require()
        .field("clickAudio", &Level023Controller::clickAudio)
        .require()
        .field("beepAudio", &Level023Controller::beepAudio)
        .require()
        .field("colorActive", &Level023Controller::colorActive)
        .field("colorDefault", &Level023Controller::colorDefault)
        .field("indikatorColorDefault", &Level023Controller::indikatorColorDefault)
        .method("ShowHelp", &Level023Controller::ShowHelp)
        .method("HideHelp", &Level023Controller::HideHelp)
        .method("CheckPressedButton", &Level023Controller::CheckPressedButton)
        .method("DeactivateAllButton", &Level023Controller::DeactivateAllButton)
        .method("resetLevel", &Level023Controller::resetLevel);
}

void Level023Controller::start() {
    // The questions name buttons up to 11 and light up to 14 lamps: a shorter list would leave
    // some of them out, which the game then skips rather than reads past the list.
    if (arrButton.size() < kButtons || arrHelp.size() < kButtons) {
        log::error("Level023Controller: arrButton and arrHelp need 12 entries each, " +
                   std::to_string(arrButton.size()) + " and " + std::to_string(arrHelp.size()) +
                   " given");
    }
    if (arrIndikator.size() < kLamps) {
        log::error("Level023Controller: arrIndikator needs 14 lamps, " +
                   std::to_string(arrIndikator.size()) + " given");
    }
    // Replaces any value the scene gave this field.
    colorActive = kActive;
    // One light speaks for all: HideHelp fades every light to the first one's color, and
    // resetLevel does the same for the lamps with the first lamp's.
    colorDefault = spriteColor(arrHelp.front().get());
    indikatorColorDefault = spriteColor(arrIndikator.front().get());
    needdedButton.clear();
    // Starts the cycle, which then keeps itself going: ShowHelp schedules HideHelp, and HideHelp
    // schedules the judging and the next ShowHelp.
    ShowHelp();
}

// Null for an index outside the list, which callers skip. The negative test comes before the cast,
// which would turn -1 into a huge number.
Level023Button* Level023Controller::button(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= arrButton.size()) return nullptr;
    return arrButton[static_cast<std::size_t>(index)].get();
}

SceneObject* Level023Controller::light(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= arrHelp.size()) return nullptr;
    return arrHelp[static_cast<std::size_t>(index)].get();
}

void Level023Controller::ShowHelp() {
    beepAudio->play();
    // The cycle ends here: once step is past the last question nothing more is scheduled, though
    // the beep has already sounded.
    if (step < 0 || step >= kQuestions) return;
    for (int k : kQuestionButtons[step]) {
        // Leaves out the -1 of a question with a single button: {1, -1} adds button 1 alone.
        if (k >= 0) needdedButton.push_back(k);
    }
    for (int k : needdedButton) {
        if (SceneObject* lit = light(k)) Tween::color(*lit, colorActive, kLightOnSeconds);
        // From now on a press on this button no longer calls resetLevel.
        if (Level023Button* shown = button(k)) shown->buttonIsActive = true;
    }
    invoke(&Level023Controller::HideHelp, kFadeAfterShow);
}

// Fades every light, whichever the question used. The buttons stay active, so presses still count
// until the judging a second later.
void Level023Controller::HideHelp() {
    for (const ObjectRef& each : arrHelp) {
        if (SceneObject* lit = each.get()) Tween::color(*lit, colorDefault, kLightOffSeconds);
    }
    invoke(&Level023Controller::CheckPressedButton, kJudgeAfterFade);
    // Scheduled whatever the judging decides, so the questions go on after a failed one too.
    invoke(&Level023Controller::ShowHelp, kNextAfterFade);
}

// Asks only whether each needed button was pressed, not in what order. One missing press is enough
// for resetLevel.
void Level023Controller::CheckPressedButton() {
    for (int k : needdedButton) {
        Level023Button* shown = button(k);
        if (shown && !shown->buttonIsPressed) {
            resetLevel();
            return;
        }
    }
    // Adds one lamp per button asked for, so it has to come before the list is cleared. Over the
    // nine questions the count runs 2, 4, 6, 7, 8, 10, 11, 12, 14, which lights the last lamp with
    // the last question.
    activateIndikatorCount += static_cast<int>(needdedButton.size());
    ++step;
    needdedButton.clear();
    for (int k = 0; k < activateIndikatorCount && static_cast<std::size_t>(k) < arrIndikator.size();
         ++k) {
        if (SceneObject* lamp = arrIndikator[static_cast<std::size_t>(k)].get()) {
            Tween::color(*lamp, colorActive, kLampSeconds);
        }
    }
    // Comes after the loop above, which reads the pressed marks that this clears.
    DeactivateAllButton();
    if (step == kQuestions) {
        if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kDoorDelay);
    }
}

void Level023Controller::DeactivateAllButton() {
    for (const Ref<Level023Button>& each : arrButton) {
        if (Level023Button* b = each.get()) b->resetButton();
    }
}

// Reached from a press on a button that is not active and from a judging with a press missing. The
// lamps go back to their default color with a duration of 0.
void Level023Controller::resetLevel() {
    needdedButton.clear();
    for (const ObjectRef& each : arrIndikator) {
        if (SceneObject* lamp = each.get()) Tween::color(*lamp, indikatorColorDefault, 0);
    }
    activateIndikatorCount = 0;
    // Tested before step is cleared. A failure at the first question makes no error sound, so an
    // idle player does not hear one on every round.
    if (step > 0) errorAudio->play();
    step = 0;
}

}  // namespace lk
