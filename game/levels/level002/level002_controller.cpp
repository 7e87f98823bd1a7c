// The second room's script.
#include "game/levels/level002/level002_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

// Gives the room's animation sequence its sounds, two animator triggers and the ending. The
// methods are registered by name, so a rename here must be matched in the scene data that calls
// them. They keep no state or order among themselves: the sequence lies with the caller. The three
// references are required, which is why they are used without a null test.
void Level002Controller::describe(TypeBuilder<Level002Controller>& type) {
    type.base<Component>()
        .field("electricBox", &Level002Controller::electricBox)
        .require()
        .field("electricBoxDoor", &Level002Controller::electricBoxDoor)
        .require()
        .field("laserAudio", &Level002Controller::laserAudio)
        .require()
        .method("openElectricBox", &Level002Controller::openElectricBox)
        .method("playBokorezyAnim", &Level002Controller::playBokorezyAnim)
        .method("playElectrickBoxDoorAudio", &Level002Controller::playElectrickBoxDoorAudio)
        .method("playElectrickBoxAudio", &Level002Controller::playElectrickBoxAudio)
        .method("playClickAudio", &Level002Controller::playClickAudio)
        .method("playLaserAudio", &Level002Controller::playLaserAudio)
        .method("Finish", &Level002Controller::Finish);
}

// Sets the trigger on the controller's own object, because that is where the room's animator sits.
void Level002Controller::openElectricBox() {
    levels::setTrigger(*this, object(), "screwdriverAnimate", "the controller's own object");
}

void Level002Controller::playBokorezyAnim() {
    levels::setTrigger(*this, object(), "bokorezyAnimPlay", "the controller's own object");
}

void Level002Controller::playElectrickBoxDoorAudio() {
    levels::playSoundOf(*this, *electricBoxDoor, "electricBoxDoor");
}

void Level002Controller::playElectrickBoxAudio() {
    levels::playSoundOf(*this, *electricBox, "electricBox");
}

void Level002Controller::playClickAudio() {
    levels::playSoundOf(*this, object(), "the controller's own object");
}

// This reference is the audio source itself, so it is played directly, without the search on an
// object that playSoundOf is given.
void Level002Controller::playLaserAudio() {
    laserAudio->play();
}

void Level002Controller::Finish() {
    // Without a door in the room nothing is opened here.
    if (Exit* door = levels::firstDoor(*this)) door->open();
}

}  // namespace lk
