// The third room's script.
#include "game/levels/level003/level003_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/level_steps.h"

namespace lk {

namespace {

// The lever's local y when raised.
constexpr float kLeverUpY = 0.09f;

}  // namespace

void Level003Controller::describe(TypeBuilder<Level003Controller>& type) {
    type.base<Component>()
        .field("elektric_box_door", &Level003Controller::elektric_box_door)
        .field("zarydkaMain", &Level003Controller::zarydkaMain)
        .field("zarydkaShteker", &Level003Controller::zarydkaShteker)
        .field("rubilnik", &Level003Controller::rubilnik)
        .field("ekran_avtomata", &Level003Controller::ekran_avtomata)
        .field("teslaLight", &Level003Controller::teslaLight)
        .field("car", &Level003Controller::car)
        .field("charejCompleteAudio", &Level003Controller::charejCompleteAudio)
        .field("carStopedAudio", &Level003Controller::carStopedAudio)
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

void Level003Controller::start() {
    if (SceneObject* lever = rubilnik.get()) {
        rubilnikStartPosition = lever->localPosition();
    } else {
        levels::reportMissing(*this, "rubilnik");
    }
}

void Level003Controller::openElectricBox() {
    SceneObject* door = elektric_box_door.get();
    if (!door) {
        levels::reportMissing(*this, "elektric_box_door");
        return;
    }
    // Open is a thin mirrored sliver (-0.1), so the opened door no longer covers the lever.
    bool isOpen = door->localScale().x < 0;
    Tween::scale(*door, isOpen ? Vec3(1, 1, 1) : Vec3(-0.1f, 1, 1), 0.5f);
    levels::playSoundOf(*this, door, "elektric_box_door");
}

void Level003Controller::touchZarydka() {
    levels::playSoundOf(*this, zarydkaMain.get(), "zarydkaMain");
    if (SceneObject* plug = zarydkaShteker.get()) {
        Tween::rotationZ(*plug, 60, 0.5f);
    } else {
        levels::reportMissing(*this, "zarydkaShteker");
    }
    // From now on the charger counts as connected.
    levels::setBoxCollider(*this, zarydkaMain.get(), false, "zarydkaMain");
}

void Level003Controller::zarydkaPlay() {
    SceneObject* lever = rubilnik.get();
    if (!lever) {
        levels::reportMissing(*this, "rubilnik");
        return;
    }
    Vec3 at = lever->localPosition();
    if (at.y < 0) {
        Tween::position(*lever, Vec3(at.x, kLeverUpY, at.z), 0.5f);
        if (SceneObject* screen = ekran_avtomata.get()) screen->setActive(false);
        invoke(Name("zarydkaAutoOff"), 0.5);
        levels::setTrigger(*this, zarydkaMain.get(), "charejAnimate", "zarydkaMain");
        levels::playSoundOf(*this, lever, "rubilnik");
    } else {
        lowerLever(0.5f);
        levels::setTrigger(*this, zarydkaMain.get(), "charejOff", "zarydkaMain");
    }
}

void Level003Controller::zarydkaAutoOff() {
    // A switched-off charger collider means the charger was connected: the charge runs on.
    if (!levels::boxColliderEnabled(zarydkaMain.get())) return;
    lowerLever(0.2f);
    levels::setTrigger(*this, zarydkaMain.get(), "charejOff", "zarydkaMain");
}

void Level003Controller::lowerLever(float seconds) {
    SceneObject* lever = rubilnik.get();
    if (!lever) {
        levels::reportMissing(*this, "rubilnik");
        return;
    }
    Vec3 at = lever->localPosition();
    Tween::position(*lever, Vec3(rubilnikStartPosition.x, rubilnikStartPosition.y, at.z), seconds);
    if (SceneObject* screen = ekran_avtomata.get()) screen->setActive(true);
    levels::playSoundOf(*this, lever, "rubilnik");
}

void Level003Controller::charejComplete() {
    if (SceneObject* light = teslaLight.get()) {
        light->setActive(true);
    } else {
        levels::reportMissing(*this, "teslaLight");
    }
    levels::playSoundOf(*this, zarydkaMain.get(), "zarydkaMain");
}

void Level003Controller::playAudioBep() {
    levels::playSoundOf(*this, zarydkaShteker.get(), "zarydkaShteker");
}

void Level003Controller::deleteCharejShteker() {
    if (SceneObject* plug = zarydkaShteker.get()) {
        Tween::rotationZ(*plug, 0, 0.2f);
    } else {
        levels::reportMissing(*this, "zarydkaShteker");
    }
    levels::playSound(*this, charejCompleteAudio.get(), "charejCompleteAudio");
    if (NavigateButtons* navigation = world().findFirst<NavigateButtons>()) {
        navigation->LeftButtonClick();
    } else {
        levels::reportMissing(*this, "the scene's NavigateButtons");
    }
    levels::setBoxCollider(*this, car.get(), true, "car");
}

void Level003Controller::Finish() {
    levels::playSoundOf(*this, car.get(), "car");
    invoke(Name("CarStopedAudioPlay"), 1.0);
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(2.0f);
}

void Level003Controller::CarStopedAudioPlay() {
    levels::playSound(*this, carStopedAudio.get(), "carStopedAudio");
    if (SceneObject* c = car.get()) {
        Tween::position(*c, c->localPosition() + Vec3(-4, -0.8f, 0), 0.5f);
    } else {
        levels::reportMissing(*this, "car");
    }
}

void Level003CharejAnimAudio::describe(TypeBuilder<Level003CharejAnimAudio>& type) {
    type.base<Component>()
        .field("beepAudio", &Level003CharejAnimAudio::beepAudio)
        .method("playAudioBeep", &Level003CharejAnimAudio::playAudioBeep)
        .method("charejComplete", &Level003CharejAnimAudio::charejComplete);
}

void Level003CharejAnimAudio::start() {
    controller = world().findFirst<Level003Controller>();
    if (!controller) levels::reportMissing(*this, "the scene's Level003Controller");
}

void Level003CharejAnimAudio::playAudioBeep() {
    levels::playSound(*this, beepAudio.get(), "beepAudio");
}

void Level003CharejAnimAudio::charejComplete() {
    Level003Controller* c = controller.get();
    if (!c) {
        levels::reportMissing(*this, "the scene's Level003Controller");
        return;
    }
    c->charejComplete();
    levels::setBoxCollider(*this, c->zarydkaShteker.get(), true, "zarydkaShteker");
}

}  // namespace lk
