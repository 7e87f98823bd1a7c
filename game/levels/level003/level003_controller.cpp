// The third room's script.
#include "game/levels/level003/level003_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The lever's local y when raised.
constexpr float kLeverUpY = 0.09f;

}  // namespace

// All nine references are marked required, so the methods below dereference them without a test. A
// new reference used the same way needs its own require().
void Level003Controller::describe(TypeBuilder<Level003Controller>& type) {
    type.base<Component>()
        .field("elektric_box_door", &Level003Controller::elektric_box_door)
        .require()
        .field("zarydkaMain", &Level003Controller::zarydkaMain)
        .require()
        .field("zarydkaShteker", &Level003Controller::zarydkaShteker)
        .require()
        .field("rubilnik", &Level003Controller::rubilnik)
        .require()
        .field("ekran_avtomata", &Level003Controller::ekran_avtomata)
        .require()
        .field("teslaLight", &Level003Controller::teslaLight)
        .require()
        .field("car", &Level003Controller::car)
        .require()
        .field("charejCompleteAudio", &Level003Controller::charejCompleteAudio)
        .require()
        .field("carStopedAudio", &Level003Controller::carStopedAudio)
        .require()
        .method("openElectricBox", &Level003Controller::openElectricBox)
        .method("touchZarydka", &Level003Controller::touchZarydka)
        .method("zarydkaPlay", &Level003Controller::zarydkaPlay)
        .method("zarydkaAutoOff", &Level003Controller::zarydkaAutoOff)
        .method("charejComplete", &Level003Controller::charejComplete)
        .method("playAudioBep", &Level003Controller::playAudioBep)
        .method("deleteCharejShteker", &Level003Controller::deleteCharejShteker)
        .method("Finish", &Level003Controller::Finish)
        .method("CarStopedAudioPlay", &Level003Controller::CarStopedAudioPlay);
}

// Remembers the lever's resting place before anything moves it; lowerLever() returns there. Its y
// must be below 0, or zarydkaPlay() would take the resting lever for a raised one.
void Level003Controller::start() {
    rubilnikStartPosition = rubilnik->localPosition();
}

void Level003Controller::openElectricBox() {
    SceneObject& door = *elektric_box_door;
    // Open is a thin mirrored sliver (-0.1), so the opened door no longer covers the lever.
    bool isOpen = door.localScale().x < 0;
    // The direction follows the scale at this moment. A second call early in the opening swing
    // still finds x above 0 and opens again instead of closing.
    Tween::scale(door, isOpen ? Vec3(1, 1, 1) : Vec3(-0.1f, 1, 1), 0.5f);
    levels::playSoundOf(*this, door, "elektric_box_door");
}

// Connects the charger. The collider switched off at the end is also the record of the connection,
// which zarydkaAutoOff() reads, so turning it on elsewhere would make the charger count as
// unconnected.
void Level003Controller::touchZarydka() {
    levels::playSoundOf(*this, *zarydkaMain, "zarydkaMain");
    Tween::rotationZ(*zarydkaShteker, 60, 0.5f);
    // From now on the charger counts as connected.
    levels::setBoxCollider(*this, *zarydkaMain, false, "zarydkaMain");
}

void Level003Controller::zarydkaPlay() {
    SceneObject& lever = *rubilnik;
    Vec3 at = lever.localPosition();
    // The sign of the lever's y is the only record of its state: at -0.05 it counts as down and is
    // raised, at 0.09 it counts as up and is lowered.
    if (at.y < 0) {
        Tween::position(lever, Vec3(at.x, kLeverUpY, at.z), 0.5f);
        ekran_avtomata->setActive(false);
        // The delay equals the length of the lever's move, so the check comes as the lever reaches
        // the top. The charger is judged then, not now: connecting it within that half second
        // still counts.
        invoke(&Level003Controller::zarydkaAutoOff, 0.5);
        levels::setTrigger(*this, *zarydkaMain, "charejAnimate", "zarydkaMain");
        levels::playSoundOf(*this, lever, "rubilnik");
    } else {
        // Lowering by hand needs no check of the charger and sends "charejOff" whether it is
        // connected or not.
        lowerLever(0.5f);
        levels::setTrigger(*this, *zarydkaMain, "charejOff", "zarydkaMain");
    }
}

void Level003Controller::zarydkaAutoOff() {
    // A switched-off charger collider means the charger was connected: the charge runs on.
    if (!levels::boxColliderEnabled(*zarydkaMain)) return;
    // Falls back in 0.2 s, faster than the 0.5 s of lowering by hand.
    lowerLever(0.2f);
    levels::setTrigger(*this, *zarydkaMain, "charejOff", "zarydkaMain");
}

// Shared by the lowering by hand and the automatic one, so that the lever, screen and sound stay
// in step.
void Level003Controller::lowerLever(float seconds) {
    SceneObject& lever = *rubilnik;
    Vec3 at = lever.localPosition();
    // x and y come from the recorded start, while z stays as it is now.
    Tween::position(lever, Vec3(rubilnikStartPosition.x, rubilnikStartPosition.y, at.z), seconds);
    // Undoes the hiding done when the lever was raised.
    ekran_avtomata->setActive(true);
    levels::playSoundOf(*this, lever, "rubilnik");
}

// Called through Level003CharejAnimAudio::charejComplete(), which afterwards turns on the plug's
// collider.
void Level003Controller::charejComplete() {
    teslaLight->setActive(true);
    levels::playSoundOf(*this, *zarydkaMain, "zarydkaMain");
}

void Level003Controller::playAudioBep() {
    levels::playSoundOf(*this, *zarydkaShteker, "zarydkaShteker");
}

void Level003Controller::deleteCharejShteker() {
    // Turns the plug back from the 60 degrees given in touchZarydka().
    Tween::rotationZ(*zarydkaShteker, 0, 0.2f);
    charejCompleteAudio->play();
    // A missing NavigateButtons is only reported; the car's collider still goes on below, so the
    // next step remains open.
    if (NavigateButtons* navigation = world().findFirst<NavigateButtons>()) {
        navigation->LeftButtonClick();
    } else {
        levels::reportMissing(*this, "a NavigateButtons");
    }
    levels::setBoxCollider(*this, *car, true, "car");
}

// Times the ending: the car's sound plays now, the car moves from 1.0 s to 1.5 s, and the door is
// given a delay of 2, so the car has finished moving before the door opens.
void Level003Controller::Finish() {
    levels::playSoundOf(*this, *car, "car");
    invoke(&Level003Controller::CarStopedAudioPlay, 1.0);
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(2.0f);
}

void Level003Controller::CarStopedAudioPlay() {
    carStopedAudio->play();
    // The move is relative to where the car stands: from (3, 0.5, 0) it ends at (-1, -0.3, 0).
    Tween::position(*car, car->localPosition() + Vec3(-4, -0.8f, 0), 0.5f);
}

// Only the beep is a required scene reference; the controller is not registered as a field,
// because start() finds it.
void Level003CharejAnimAudio::describe(TypeBuilder<Level003CharejAnimAudio>& type) {
    type.base<Component>()
        .field("beepAudio", &Level003CharejAnimAudio::beepAudio)
        .require()
        .method("playAudioBeep", &Level003CharejAnimAudio::playAudioBeep)
        .method("charejComplete", &Level003CharejAnimAudio::charejComplete);
}

void Level003CharejAnimAudio::start() {
    // Searched once and kept, so charejComplete() has no search to do.
    controller = world().findFirst<Level003Controller>();
    if (!controller) levels::reportMissing(*this, "a Level003Controller");
}

void Level003CharejAnimAudio::playAudioBeep() {
    beepAudio->play();
}

void Level003CharejAnimAudio::charejComplete() {
    // Found at the start, not set in the scene: a room without its controller only logs.
    Level003Controller* c = controller.get();
    if (!c) {
        levels::reportMissing(*this, "a Level003Controller");
        return;
    }
    // The controller's part comes first, lighting the lamp and playing the charger's sound; then
    // the plug's collider goes on, which opens the step of pulling it.
    c->charejComplete();
    levels::setBoxCollider(*this, *c->zarydkaShteker, true, "zarydkaShteker");
}

}  // namespace lk
