// A keypad in the room: keys that type into a world text label, and a code that, once typed
// and entered, tells the keypad's solution listener.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class KeyboardSolutionListener;
class TextLabel;

// Its object carries an animation state machine with the triggers "show", "hide" and
// "success". A right "enter" sends "OnKeyboardSuccess" (no receiver required) to the object
// of `solutionListener`, or to the keypad's own object when none is set.
class KeyboardEngine : public Component {
public:
    static constexpr const char* kTypeName = "KeyboardEngine";
    static void describe(TypeBuilder<KeyboardEngine>& type);

    std::string password;
    Ref<KeyboardSolutionListener> solutionListener;
    // The length checked before a key is added, so a key of several characters may overrun it.
    int maxLenght = 9;
    // What has been typed so far; left as it is after a success, so "enter" succeeds again.
    std::string solution;
    Ref<TextLabel> label;
    Ref<AudioSource> soundError;
    // Played when the keypad is shown or hidden.
    Ref<AudioSource> soundSuccess;
    // The object that brought the keypad up; hidden on success.
    ObjectRef keyboardButton;

    // "reset" clears, "enter" checks the code (true whatever the outcome), anything else is
    // typed. False only for a key refused because the text is already long enough.
    bool push(const std::string& value);
    void reset();
    void show();
    void hide();

protected:
    void onCreate() override;

private:
    void addToSolution(const std::string& value);
    bool checkSolution();
    void success();
    void showSolution();
    void play(const Ref<AudioSource>& sound, const char* what);
    void trigger(const char* name);
    // Shakes the keypad where its look has an answer to a wrong code.
    void showWrongCode();
};

// One key. Its object needs a 2D collider (touches reach it) and an audio source (its click).
class KeyboardButton : public Component {
public:
    static constexpr const char* kTypeName = "KeyboardButton";
    static void describe(TypeBuilder<KeyboardButton>& type);

    Ref<KeyboardEngine> keyboard;
    // The text the key types, or the command "reset" or "enter".
    std::string value;

private:
    void OnTouchClick();
};

// A touch target that brings the keypad up.
class ShowKeyboard : public Component {
public:
    static constexpr const char* kTypeName = "ShowKeyboard";
    static void describe(TypeBuilder<ShowKeyboard>& type);

    Ref<KeyboardEngine> keyboardEngine;

private:
    void OnTouchClick();
};

// A touch target that puts the keypad away.
class HideKeyboard : public Component {
public:
    static constexpr const char* kTypeName = "HideKeyboard";
    static void describe(TypeBuilder<HideKeyboard>& type);

    Ref<KeyboardEngine> keyboardEngine;

private:
    void OnTouchClick();
};

}  // namespace lk
