// The eighteenth room's script: the picked groups, the undo and the door.
#include "game/levels/level018/level018_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "game/flow/exit.h"
#include "game/hints/levels_help.h"
#include "game/levels/level018/level018_button.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The name of the label and the help table's key of its text.
constexpr const char* kInstruction = "association_Level18_Text";

}  // namespace

void Level018Controller::describe(TypeBuilder<Level018Controller>& type) {
    type.base<Component>()
        .field("arrButtons", &Level018Controller::arrButtons)
        .require()
        .field("currentButtonType", &Level018Controller::currentButtonType)
        .field("buttonClickAudio", &Level018Controller::buttonClickAudio)
        .require()
        .field("errorAudio", &Level018Controller::errorAudio)
        .require()
        .method("ActivatePressedButtons", &Level018Controller::ActivatePressedButtons)
        .method("ResetAllButton", &Level018Controller::ResetAllButton)
        .method("CheckFinish", &Level018Controller::CheckFinish);
}

// The text is set if both the label and a LevelsHelp are found; a missing one is reported, and
// start still goes on to empty the list of picks.
void Level018Controller::start() {
    SceneObject* label = world().findByName(kInstruction);
    association_Level18_Text = label ? label->getComponent<TextLabel>() : nullptr;
    if (!association_Level18_Text) {
        levels::reportMissing(*this, "a text label named \"association_Level18_Text\"");
    } else if (LevelsHelp* help = world().findFirst<LevelsHelp>()) {
        association_Level18_Text->setText(help->getTranslateFromDictionary(kInstruction));
    } else {
        levels::reportMissing(*this, "a LevelsHelp");
    }
    arrPressedButton.clear();
}

// The group is cleared first, so the next pick may start any group. Fewer than three picks end
// here, which also keeps the unsigned subtraction below from wrapping. With six picks the loop
// covers indexes 3, 4 and 5 and leaves the earlier group alone.
void Level018Controller::ActivatePressedButtons() {
    currentButtonType = 0;
    if (arrPressedButton.size() < kGroupSize) return;
    for (std::size_t k = arrPressedButton.size() - kGroupSize; k < arrPressedButton.size(); ++k) {
        if (Level018Button* button = arrPressedButton[k].get()) button->ActivateButton();
    }
}

// The list is emptied last, because the loop needs it to find the pictures to restore.
void Level018Controller::ResetAllButton() {
    errorAudio->play();
    for (const Ref<Level018Button>& pressed : arrPressedButton) {
        if (Level018Button* button = pressed.get()) button->ResetButton();
    }
    arrPressedButton.clear();
}

void Level018Controller::CheckFinish() {
    // Comparing counts is enough because OnTouchDown adds a picture once and a wrong pick empties
    // the list. With nine pictures the ninth pick opens the door, after OnTouchDown has already
    // turned the last group green.
    if (arrPressedButton.size() != arrButtons.size()) return;
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(0.5f);
}

bool Level018Controller::isPressed(const Level018Button& button) const {
    // Compares the objects themselves, not their groups, so two pictures of one group are told
    // apart; a handle that gives null matches nothing.
    return std::any_of(
        arrPressedButton.begin(), arrPressedButton.end(),
        [&](const Ref<Level018Button>& pressed) { return pressed.get() == &button; });
}

}  // namespace lk
