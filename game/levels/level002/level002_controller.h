// The second room: an electric box opened with a screwdriver, side cutters that cut the laser's
// supply. The scene's animation clips carry the sequence; this script gives them sounds, the two
// triggers and the finish.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// Its own object carries the animator whose clips animate the room and the click sound.
class Level002Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level002Controller";
    static void describe(TypeBuilder<Level002Controller>& type);

    // Each carries an audio source. All three are required.
    ObjectRef electricBox;
    ObjectRef electricBoxDoor;
    Ref<AudioSource> laserAudio;

    void openElectricBox();
    void playBokorezyAnim();
    void playElectrickBoxDoorAudio();
    void playElectrickBoxAudio();
    void playClickAudio();
    void playLaserAudio();
    // Opens the door at once.
    void Finish();
};

}  // namespace lk
