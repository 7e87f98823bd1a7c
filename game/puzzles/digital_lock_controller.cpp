// The digital lock's keys, its zoom in and out, the error display and the way to the door.
#include "game/puzzles/digital_lock_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_widget.h"
#include "game/core/event_listener.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"

namespace lk {

namespace {

// Seconds of the zoom in and out.
constexpr float kZoomTime = 0.3f;
// Seconds an error shows before the display clears, and before a solved lock zooms out.
constexpr double kShowTime = 0.5;
// Where the zoomed-in lock and its tap area stand.
constexpr float kZoomedY = 0.8f;
constexpr Vec3 kZoomedColliderPos{0, 1, 0.1f};
// Drawn over the room while zoomed in.
constexpr int kZoomedSortingOrder = 1;

// `display` returns a reference, so the case without a label needs a string that outlives the
// call.
const std::string kEmpty;

}  // namespace

// The names "reset", "open", "setStartSortingLayer" and "openDoor" are also the ones handed to
// `invoke` below, so renaming one of them means changing both places.
void Digital_lock_controller::describe(TypeBuilder<Digital_lock_controller>& type) {
    type.base<Component>()
        .field("toolboxAudio", &Digital_lock_controller::toolboxAudio)
        .field("lock_collider", &Digital_lock_controller::lock_collider)
        .field("errorAudio", &Digital_lock_controller::errorAudio)
        .field("magicAudio", &Digital_lock_controller::magicAudio)
        .field("items", &Digital_lock_controller::items)
        .field("pass_indicator", &Digital_lock_controller::pass_indicator)
        .field("password", &Digital_lock_controller::password)
        .field("text", &Digital_lock_controller::text)
        .field("dontOpenDoor", &Digital_lock_controller::dontOpenDoor)
        .field("swipeAudio", &Digital_lock_controller::swipeAudio)
        .field("scaleDigitalLockWhenOpen", &Digital_lock_controller::scaleDigitalLockWhenOpen)
        .method("onNumClick", &Digital_lock_controller::onNumClick)
        .method("onClick", &Digital_lock_controller::onClick)
        .method("reset", &Digital_lock_controller::reset)
        .method("open", &Digital_lock_controller::open)
        .method("setStartSortingLayer", &Digital_lock_controller::setStartSortingLayer)
        .method("openDoor", &Digital_lock_controller::openDoor);
}

// Records the resting state that every zoom-out goes back to. It has to run before the first
// `onClick`, which moves the lock and hides the navigation buttons and so would spoil the values
// read here.
void Digital_lock_controller::start() {
    SceneObject& lock = object();
    startScale = lock.lossyScale();
    startPos = lock.localPosition();
    if (SceneObject* area = lock_collider.get()) lock_collider_startPos = area->localPosition();
    if (auto* sprite = lock.getComponent<SpriteRenderer>())
        startSortingInLayer = sprite->sortingOrder;
    NavigateButtons* navigation = world().findFirst<NavigateButtons>();
    navigationButtons = navigation;
    // False when the buttons are missing or already hidden, so a later zoom-out does not bring up
    // buttons the room started without.
    navigateButtonsStartState = navigation && navigation->isActiveAndEnabled();
}

// Adds one key to the display, then judges the result. With the password "123", the keys "1" and
// "2" only extend the text; a following "4" gives "124", equally long but different, so the error
// starts; a "3" instead matches and schedules `open`.
void Digital_lock_controller::onNumClick(SceneObject* go) {
    // Stands before the click sound, so a key pressed while an error shows is silent as well as
    // ignored.
    if (isError) return;
    if (!go) {
        log::error("Digital_lock_controller on \"" + object().name() +
                   "\": a key passed no object");
        return;
    }
    if (auto* click = object().getComponent<AudioSource>()) {
        click->play();
    } else {
        log::error("Digital_lock_controller on \"" + object().name() +
                   "\": no audio source for the key click");
    }
    const std::string& k = go->name();
    // Returns before the comparison with the password, so erasing characters never solves the
    // lock.
    if (k == "back") {
        std::string shown = display();
        // `pop_back` on an empty string is undefined, so "back" on an empty display changes
        // nothing.
        if (!shown.empty()) {
            shown.pop_back();
            setDisplay(shown);
        }
        return;
    }
    if (k != "C") {
        std::string typed = display() + k;
        setDisplay(typed);
        // Only text as long as the password is judged wrong: for "123", "12" is still unfinished
        // and raises no error.
        if (typed.size() == password.size() && typed != password) {
            // Blocks the keys for the 0.5 s until the delayed `reset`, which keeps the wrong text
            // on show and stops further keys from being added to it.
            isError = true;
            playOn(errorAudio, "errorAudio");
            invoke(Name("reset"), kShowTime);
        }
    }
    // Tested before "C" clears, so "C" on a display that holds the code solves it again.
    if (display() == password) {
        // The tap area is switched off now, not in `open`, so that a tap on it during the 0.5 s
        // wait cannot toggle the zoom.
        if (SceneObject* area = lock_collider.get()) {
            if (auto* listener = area->getComponent<TouchListener>()) listener->isTouch = false;
        }
        playOn(magicAudio, "magicAudio");
        invoke(Name("open"), kShowTime);
        if (SceneObject* indicator = pass_indicator.get()) indicator->setActive(true);
        return;
    }
    if (k == "C") setDisplay("");
}

// Toggles between the resting and the zoomed-in state, as told by `isScaled`. Each branch undoes
// the other, so a step added to one usually needs its counterpart in the other.
void Digital_lock_controller::onClick() {
    SceneObject& lock = object();
    NavigateButtons* navigation = navigationButtons.get();
    if (isScaled) {
        if (navigation) navigation->object().setActive(navigateButtonsStartState);
        Tween::scale(lock, startScale, kZoomTime);
        Tween::position(lock, startPos, kZoomTime);
        moveColliderAtOnce(lock_collider_startPos);
        // Dropped back in the drawing order only once it has shrunk.
        invoke(Name("setStartSortingLayer"), kZoomTime);
    } else {
        if (navigation) navigation->object().setActive(false);
        float s = scaleDigitalLockWhenOpen;
        Tween::scale(lock, Vec3(s, s, 1), kZoomTime);
        Tween::position(lock, Vec3(0, kZoomedY, lock.worldPosition().z), kZoomTime);
        moveColliderAtOnce(kZoomedColliderPos);
        // Raised at once, so the lock already covers the room while it grows; the way back lowers
        // it only after the 0.3 s of shrinking.
        setSortingOrder(kZoomedSortingOrder);
        if (navigation) navigation->GoTooCenter();
    }
    if (AudioSource* swipe = swipeAudio.get()) {
        swipe->play();
    } else {
        log::error("Digital_lock_controller on \"" + lock.name() + "\": no swipeAudio set");
    }
    isScaled = !isScaled;
}

// Runs by name 0.5 s after a wrong code. Clearing the text and accepting keys again belong
// together: the next key then starts a new attempt.
void Digital_lock_controller::reset() {
    setDisplay("");
    isError = false;
}

// Runs 0.5 s after the right code. `dontOpenDoor` picks how the lock shrinks, but it keeps the
// door shut only when `items` is set; without `items` the door is still scheduled.
void Digital_lock_controller::open() {
    if (dontOpenDoor) {
        // Shrinks back without the zoom-out's other steps: the navigation buttons stay as they
        // are and `isScaled` keeps its value.
        Tween::scale(object(), startScale, kZoomTime);
        Tween::position(object(), Vec3(startPos.x, startPos.y, 0), kZoomTime);
        moveColliderAtOnce(lock_collider_startPos);
    } else {
        // Forces `onClick` into its zoom-out branch whatever the zoom state was, and `onClick`
        // then leaves `isScaled` false.
        isScaled = true;
        isError = false;
        onClick();
    }
    if (SceneObject* receiver = items.get()) {
        receiver->callNamed(Name("onOpenDoor"), {}, true);
        if (dontOpenDoor) return;
        // Counted from here, not from the last key: the door follows the right code after 0.5 +
        // 2.0 = 2.5 s, or after 0.5 + 1.0 = 1.5 s without `items`. Both waits outlast the 0.3 s
        // zoom-out.
        invoke(Name("openDoor"), 2.0);
        return;
    }
    invoke(Name("openDoor"), 1.0);
}

// A method of its own without arguments, because the delayed call in `onClick` passes nothing but
// a name.
void Digital_lock_controller::setStartSortingLayer() {
    setSortingOrder(startSortingInLayer);
}

// The door is looked up by name at the moment of opening, so the level's object must be called
// "Exit" and carry an `Exit` component. The sound plays first, even if that lookup fails.
void Digital_lock_controller::openDoor() {
    playOn(toolboxAudio, "toolboxAudio");
    SceneObject* door = world().findByName("Exit");
    Exit* exit = door ? door->getComponent<Exit>() : nullptr;
    if (!exit) {
        log::error("Digital_lock_controller on \"" + object().name() +
                   "\": no scene object \"Exit\" with a door to open");
        return;
    }
    exit->openDelayed_1();
}

// The label is the only store of the typed text. The reference points into it, so callers that
// edit the text take a copy first.
const std::string& Digital_lock_controller::display() const {
    UiLabel* label = text.get();
    return label ? label->text : kEmpty;
}

void Digital_lock_controller::setDisplay(std::string value) {
    if (UiLabel* label = text.get()) {
        label->setText(value);
    } else {
        log::error("Digital_lock_controller on \"" + object().name() + "\": no display set");
    }
}

// A missing object and a missing audio source end in the same log line, and the caller carries on:
// sound never holds up the lock. `field` serves only to name the culprit in that line.
void Digital_lock_controller::playOn(const ObjectRef& holder, const char* field) {
    SceneObject* o = holder.get();
    AudioSource* sound = o ? o->getComponent<AudioSource>() : nullptr;
    if (sound) {
        sound->play();
    } else {
        log::error("Digital_lock_controller on \"" + object().name() + "\": no audio source on " +
                   field);
    }
}

// With a duration of 0 the tap area jumps to its place, while the lock's sprite takes 0.3 s to get
// there.
void Digital_lock_controller::moveColliderAtOnce(Vec3 localPosition) {
    if (SceneObject* area = lock_collider.get()) Tween::position(*area, localPosition, 0);
}

// Does nothing without a sprite renderer; `start` then keeps 0 as the order to return to.
void Digital_lock_controller::setSortingOrder(int order) {
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace lk
