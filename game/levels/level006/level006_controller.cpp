// The sixth room's lamp switches.
#include "game/levels/level006/level006_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

namespace lk {

// Switches the lamps by reading and writing their active flags. The three colour methods hand
// their lamp to one helper, which lights it alone or, if it is lit already, passes control to
// AllOff. Either way a press ends in a single click sound.
void Level006Controller::describe(TypeBuilder<Level006Controller>& type) {
    type.base<Component>()
        .field("green_light", &Level006Controller::green_light)
        .require()
        .field("red_light", &Level006Controller::red_light)
        .require()
        .field("blue_light", &Level006Controller::blue_light)
        .require()
        .field("bleck_light", &Level006Controller::bleck_light)
        .require()
        .field("clickAudio", &Level006Controller::clickAudio)
        .require()
        .method("BlueOn", &Level006Controller::BlueOn)
        .method("RedOn", &Level006Controller::RedOn)
        .method("GreenOn", &Level006Controller::GreenOn)
        .method("AllOff", &Level006Controller::AllOff);
}

void Level006Controller::BlueOn() {
    onlyOn(*blue_light);
}

void Level006Controller::RedOn() {
    onlyOn(*red_light);
}

void Level006Controller::GreenOn() {
    onlyOn(*green_light);
}

void Level006Controller::onlyOn(SceneObject& lamp) {
    if (lamp.activeSelf()) {
        // AllOff plays the click itself, so the return keeps it from sounding twice.
        AllOff();
        return;
    }
    bleck_light->setActive(false);
    lamp.setActive(true);
    for (SceneObject* other : {blue_light.get(), red_light.get(), green_light.get()}) {
        if (other != &lamp) other->setActive(false);
    }
    clickAudio->play();
}

void Level006Controller::AllOff() {
    clickAudio->play();
    // Lighting a lamp through onlyOn has put the black light off, so pressing blue twice ends with
    // the black light alone. If the black light is already on, this darkens it too.
    bleck_light->setActive(!bleck_light->activeSelf());
    blue_light->setActive(false);
    red_light->setActive(false);
    green_light->setActive(false);
}

}  // namespace lk
