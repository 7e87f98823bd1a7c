// The sixth room's lamps: a green, a red and a blue lamp and a black light, switched so that at
// most one coloured lamp is on. The door itself is opened by the room's digital lock.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// The lamps' active flags are the whole state. Every reference is required: a scene that
// leaves one unset does not load.
class Level006Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level006Controller";
    static void describe(TypeBuilder<Level006Controller>& type);

    // The lamps' light objects.
    ObjectRef green_light;
    ObjectRef red_light;
    ObjectRef blue_light;
    ObjectRef bleck_light;
    Ref<AudioSource> clickAudio;

    // Each switches its own lamp on and the others off, or, when its lamp is on already,
    // runs AllOff.
    void BlueOn();
    void RedOn();
    void GreenOn();
    // Not quite what its name says: the coloured lamps go off and the black light is turned
    // over, on when it was off.
    void AllOff();

private:
    void onlyOn(SceneObject& lamp);
};

}  // namespace lk
