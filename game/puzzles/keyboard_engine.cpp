// The keypad's typed text, its check against the code, and the touch targets around it.
#include "game/puzzles/keyboard_engine.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "game/core/event_listener.h"

namespace lk {

// Collects key touches into a text, mirrors it on a label and compares it with the password on
// "enter". A touched key calls `push`, which clears, checks or extends `solution`; each of these
// changes is followed by `showSolution`, so the label keeps up. A match plays the success
// animation and sends a message to the listener's object, while a mismatch sounds the error and
// empties the text. The show and hide targets only start an animation and a sound, so half-typed
// text survives putting the keypad away.
void KeyboardEngine::describe(TypeBuilder<KeyboardEngine>& type) {
    type.base<Component>()
        .field("password", &KeyboardEngine::password)
        .field("solutionListener", &KeyboardEngine::solutionListener)
        .field("maxLenght", &KeyboardEngine::maxLenght)
        .field("solution", &KeyboardEngine::solution)
        .field("label", &KeyboardEngine::label)
        .field("soundError", &KeyboardEngine::soundError)
        .field("soundSuccess", &KeyboardEngine::soundSuccess)
        .field("keyboardButton", &KeyboardEngine::keyboardButton)
        .method("push", &KeyboardEngine::push)
        .method("reset", &KeyboardEngine::reset)
        .method("show", &KeyboardEngine::show)
        .method("hide", &KeyboardEngine::hide);
}

// `solution` can be filled from the scene file, so the label is brought in line with it before the
// first key.
void KeyboardEngine::onCreate() {
    showSolution();
}

// The commands are tested before the length, so a full text can still be entered or cleared.
bool KeyboardEngine::push(const std::string& value) {
    if (value == "reset") {
        reset();
        return true;
    }
    if (value == "enter") {
        checkSolution();
        return true;
    }
    // The size is cast to a signed type because a negative `maxLenght` would otherwise turn into a
    // huge unsigned limit; as written, zero or less refuses every typed key. With the limit 9, a
    // text of 8 characters takes another key and one of 9 does not.
    if (static_cast<long long>(solution.size()) >= maxLenght) return false;
    addToSolution(value);
    return true;
}

void KeyboardEngine::addToSolution(const std::string& value) {
    solution += value;
    showSolution();
}

void KeyboardEngine::reset() {
    solution.clear();
    showSolution();
}

// The whole text must equal the password, and nothing is judged before "enter". A wrong text is
// cleared in the same call, so the next key starts a new attempt without a wait.
bool KeyboardEngine::checkSolution() {
    if (solution == password) {
        success();
        return true;
    }
    play(soundError, "soundError");
    reset();
    showWrongCode();
    return false;
}

// Searches the controller's transitions for one that uses the trigger, and sets it once however
// many do.
void KeyboardEngine::showWrongCode() {
    // Only a look that answers a wrong code gets the trigger: an unused one would stay set.
    static const Name kWrong("wrong");
    Animator* animator = object().getComponent<Animator>();
    const AnimatorController* data = animator ? animator->controllerData() : nullptr;
    // Covers both a missing animator and one without controller data. Neither is logged here, as
    // this reaction is optional, unlike the triggers sent through `trigger`.
    if (!data) return;
    for (const AnimatorTransition& transition : data->transitions) {
        if (transition.trigger == kWrong) {
            animator->setTrigger("wrong");
            return;
        }
    }
}

// The button is hidden and the animation triggered before the message goes out, so the receiver
// finds the keypad already in its solved state.
void KeyboardEngine::success() {
    log::info("Keyboard: Success!");
    if (SceneObject* button = keyboardButton.get()) button->setActive(false);
    trigger("success");
    static const Name kSuccess("OnKeyboardSuccess");
    // The listener component only leads to its object; the message is sent to that object by name.
    if (KeyboardSolutionListener* listener = solutionListener.get()) {
        listener->object().callNamed(kSuccess);
    } else {
        object().callNamed(kSuccess);
    }
}

void KeyboardEngine::show() {
    trigger("show");
    play(soundSuccess, "soundSuccess");
}

void KeyboardEngine::hide() {
    trigger("hide");
    play(soundSuccess, "soundSuccess");
}

// Without a label, typing and checking still work, since the text lives in `solution`; each update
// then logs an error.
void KeyboardEngine::showSolution() {
    if (TextLabel* text = label.get()) {
        text->setText(solution);
    } else {
        log::error("KeyboardEngine on \"" + object().name() + "\": no label to show the text");
    }
}

void KeyboardEngine::play(const Ref<AudioSource>& sound, const char* what) {
    if (AudioSource* source = sound.get()) {
        source->play();
    } else {
        log::error("KeyboardEngine on \"" + object().name() + "\": no audio source " + what);
    }
}

void KeyboardEngine::trigger(const char* name) {
    if (Animator* animator = object().getComponent<Animator>()) {
        animator->setTrigger(name);
    } else {
        log::error("KeyboardEngine on \"" + object().name() + "\": no animator for \"" + name +
                   "\"");
    }
}

// `OnTouchClick` is private, so the name registered here is how a touch reaches it from outside
// the class.
void KeyboardButton::describe(TypeBuilder<KeyboardButton>& type) {
    type.base<Component>()
        .field("keyboard", &KeyboardButton::keyboard)
        .field("value", &KeyboardButton::value)
        .method("OnTouchClick", &KeyboardButton::OnTouchClick);
}

void KeyboardButton::OnTouchClick() {
    KeyboardEngine* engine = keyboard.get();
    if (!engine) {
        log::error("KeyboardButton on \"" + object().name() + "\": no keyboard set");
        return;
    }
    // A refused key makes no click, which tells the player that the text is full. "enter" with a
    // wrong code does click, along with the error sound, because `push` returns true for it.
    if (!engine->push(value)) return;
    if (AudioSource* click = object().getComponent<AudioSource>()) {
        click->play();
    } else {
        log::error("KeyboardButton on \"" + object().name() + "\": no audio source to play");
    }
}

void ShowKeyboard::describe(TypeBuilder<ShowKeyboard>& type) {
    type.base<Component>()
        .field("keyboardEngine", &ShowKeyboard::keyboardEngine)
        .method("OnTouchClick", &ShowKeyboard::OnTouchClick);
}

// Plays no sound of its own: `show` already plays the engine's `soundSuccess`.
void ShowKeyboard::OnTouchClick() {
    if (KeyboardEngine* engine = keyboardEngine.get()) {
        engine->show();
    } else {
        log::error("ShowKeyboard on \"" + object().name() + "\": no keyboard set");
    }
}

void HideKeyboard::describe(TypeBuilder<HideKeyboard>& type) {
    type.base<Component>()
        .field("keyboardEngine", &HideKeyboard::keyboardEngine)
        .method("OnTouchClick", &HideKeyboard::OnTouchClick);
}

// Leaves `solution` alone, so the keypad comes back with the same text.
void HideKeyboard::OnTouchClick() {
    if (KeyboardEngine* engine = keyboardEngine.get()) {
        engine->hide();
    } else {
        log::error("HideKeyboard on \"" + object().name() + "\": no keyboard set");
    }
}

}  // namespace lk
