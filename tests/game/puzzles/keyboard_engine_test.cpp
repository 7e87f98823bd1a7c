// The keypad in the room, typed on through real taps on its keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/text_label.h"
#include "game/core/event_listener.h"
#include "game/puzzles/keyboard_engine.h"
#include "tests/game/puzzles/puzzle_fixture.h"

namespace lk::puzzletest {
namespace {

using Keys = std::vector<std::string>;

// A keypad for the code "5182": its display label, the error and show sounds, the closed
// keypad that brings it up, a close key, and a solution listener that counts successes.
class KeypadTest : public PuzzleTest {
protected:
    // Everything is created and wired inside one activation batch, so no component goes live
    // before its password, label, sounds and listener are set. The closing frame runs the world
    // once before a test makes its first tap.
    KeypadTest() {
        world.beginActivationBatch();
        SceneObject& pad = world.createObject("keypad");
        animator = pad.addComponent<Animator>();
        label = world.createObject("display", &pad).addComponent<TextLabel>();
        AudioSource& error = sound(world.createObject("keypad_error"), "error");
        AudioSource& shown = sound(world.createObject("keypad_swish"), "chime");
        // Both touch areas sit at height 4, clear of the typing keys, whose grid starts at -1 and
        // goes down. The closed keypad spans x from -0.5 to 0.5 and the close key from 1.75 to
        // 2.25, so a tap on one cannot hit the other.
        closed = &touchable("keypad_closed", {0, 4, 0}, {1, 1});
        SceneObject& closeKey = touchable("keypad_close", {2, 4, 0});
        keyboard = pad.addComponent<KeyboardEngine>();
        keyboard->password = "5182";
        keyboard->label = label;
        keyboard->soundError = &error;
        keyboard->soundSuccess = &shown;
        keyboard->keyboardButton = closed;
        closed->addComponent<ShowKeyboard>()->keyboardEngine = keyboard;
        closeKey.addComponent<HideKeyboard>()->keyboardEngine = keyboard;
        SceneObject& doorEvents = world.createObject("door_events");
        listener = doorEvents.addComponent<KeyboardSolutionListener>();
        successes = world.createObject("counter").addComponent<CallCounter>();
        // The counter hangs on an object of its own and is reached through the listener's event
        // list, so successes->calls tells how often that listener passed a success on.
        listener->events.add(ComponentRef(successes), Name("count"));
        keyboard->solutionListener = listener;
        world.endActivationBatch();
        frame();
    }

    // The key typing `value`, made on first use in a grid below the display.
    SceneObject& key(const std::string& value) {
        // A value keeps the object made for it first, so a code with a repeated digit taps one key
        // twice instead of adding another to the grid.
        auto found = keys_.find(value);
        if (found != keys_.end()) return *found->second;
        // The number of keys made so far picks the place, five to a row and one unit apart. The
        // fourth key (i = 3) lands at (1, -1) and the sixth (i = 5) starts the second row at (-2,
        // -2). Keys are half a unit wide, so neighbours do not overlap.
        int i = static_cast<int>(keys_.size());
        world.beginActivationBatch();
        SceneObject& o = touchable("key_" + value, {-2.0f + static_cast<float>(i % 5),
                                                    -1.0f - static_cast<float>(i / 5), 0});
        // Keys share one clip name, so plays("click") adds up the clicks of the whole keypad, not
        // of one key.
        sound(o, "click");
        auto* button = o.addComponent<KeyboardButton>();
        button->keyboard = keyboard;
        button->value = value;
        world.endActivationBatch();
        keys_[value] = &o;
        return o;
    }
    void type(const Keys& values) {
        for (const std::string& v : values) tap(key(v));
    }

    Animator* animator = nullptr;
    TextLabel* label = nullptr;
    SceneObject* closed = nullptr;
    KeyboardEngine* keyboard = nullptr;
    KeyboardSolutionListener* listener = nullptr;
    CallCounter* successes = nullptr;

private:
    std::map<std::string, SceneObject*> keys_;
};

TEST_F(KeypadTest, RightCodeAndEnterSucceedOnceAndTheNextEnterSucceedsAgain) {
    type({"5", "1", "8", "2"});
    EXPECT_EQ(label->text, "5182");
    EXPECT_EQ(successes->calls, 0);

    type({"enter"});
    EXPECT_EQ(successes->calls, 1);
    EXPECT_EQ(linesWith("Keyboard: Success!"), 1);
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_TRUE(animator->isTriggerSet("success"));
    EXPECT_EQ(label->text, "5182");
    // Four digits and one enter make five clicks, so the enter key clicks like a digit.
    EXPECT_EQ(plays("click"), 5);
    // Success has no sound of its own; the show sound is for showing and hiding.
    EXPECT_EQ(plays("error"), 0);
    EXPECT_EQ(plays("chime"), 0);

    // The code is still on the display after a success, so this enter checks the same text again
    // with nothing retyped.
    type({"enter"});
    EXPECT_EQ(successes->calls, 2);
    EXPECT_EQ(linesWith("Keyboard: Success!"), 2);
    EXPECT_EQ(errorLines(), 0);
}

// One run of the keypad: its settings, the keys tapped in order, and what the display, the sounds
// and the counter must show at the end.
struct EntryCase {
    const char* name;
    std::string password;
    int maxLenght;
    Keys keys;
    std::string shown;
    int clicks;
    int errors;
    int successes;
    // GoogleTest finds this by argument-dependent lookup and prints a failing case by its name
    // instead of its raw bytes.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class KeypadEntry : public KeypadTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeypadEntry, TypesChecksAndClearsAsTheKeysSay) {
    const EntryCase& c = GetParam();
    // The fixture has already run a frame with the code 5182, so these cases also need the keypad
    // to take up settings changed after it went live.
    keyboard->password = c.password;
    keyboard->maxLenght = c.maxLenght;
    type(c.keys);
    EXPECT_EQ(label->text, c.shown);
    EXPECT_EQ(plays("click"), c.clicks);
    EXPECT_EQ(plays("error"), c.errors);
    EXPECT_EQ(successes->calls, c.successes);
    // A success is what hides the closed keypad, so it must still be active in the cases that
    // count none.
    EXPECT_EQ(closed->activeSelf(), c.successes == 0);
}

// The limit is tested before a key is added, not after. With limit 3, "12" and "12" give "1212"
// because the display held two characters when the second came, and the "1" is then dropped
// without a click. With limit 2, the keys 1, 2, 3, reset, 1, 3, enter click six times: the first 3
// is dropped, while reset and enter still work on a full display. "13" is not "12", so enter plays
// the error and clears.
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeypadEntry,
    ::testing::Values(
        EntryCase{"TooShortCodeIsWrong", "5182", 9, {"5", "1", "enter"}, "", 3, 1, 0},
        EntryCase{
            "WrongFullLengthCodeIsCleared", "5182", 9, {"5", "1", "8", "3", "enter"}, "", 5, 1, 0},
        EntryCase{"ResetClearsWithoutError", "5182", 9, {"5", "1", "reset"}, "", 3, 0, 0},
        EntryCase{"KeyPastTheLimitIsIgnoredSilently", "5182", 9, Keys(10, "1"), "111111111", 9, 0,
                  0},
        EntryCase{"ResetAndEnterWorkAtTheLimit",
                  "12",
                  2,
                  {"1", "2", "3", "reset", "1", "3", "enter"},
                  "",
                  6,
                  1,
                  0},
        EntryCase{"LongKeyMayOverrunTheLimit", "121", 3, {"12", "12", "1"}, "1212", 2, 0, 0},
        EntryCase{"EnterOnNothingMatchesAnEmptyCode", "", 9, {"enter"}, "", 1, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KeypadTest, ShowAndHideSetTheirTriggersAndBothPlayTheShowSound) {
    tap(*closed);
    EXPECT_TRUE(animator->isTriggerSet("show"));
    EXPECT_EQ(plays("chime"), 1);
    tap(*world.findByName("keypad_close"));
    EXPECT_TRUE(animator->isTriggerSet("hide"));
    EXPECT_EQ(plays("chime"), 2);
}

class KeypadWithoutListener : public KeypadTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks how the listener goes missing: destroyed while the keypad's field is left as
// it was, or the field set to null. Both must lead to the listener on the keypad's own object.
TEST_P(KeypadWithoutListener, SuccessGoesToTheKeypadsOwnObject) {
    bool destroyed = GetParam();
    auto* own = keyboard->object().addComponent<KeyboardSolutionListener>();
    auto* ownCount = world.createObject("own_counter").addComponent<CallCounter>();
    own->events.add(ComponentRef(ownCount), Name("count"));
    if (destroyed) {
        world.destroy(listener->object());
        // The destruction gets a frame to take effect before the code is typed.
        frame();
    } else {
        keyboard->solutionListener = nullptr;
    }
    type({"5", "1", "8", "2", "enter"});
    EXPECT_EQ(ownCount->calls, 1);
    // The first counter is not on the destroyed object, so it would still show a call that went to
    // the old listener.
    EXPECT_EQ(successes->calls, 0);
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keypad, KeypadWithoutListener, ::testing::Values(false, true),
                         [](const auto& p) {
                             return std::string(p.param ? "ListenerDestroyed" : "NoneSet");
                         });

}  // namespace
}  // namespace lk::puzzletest
