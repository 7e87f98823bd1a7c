// The twelfth room: a map shows where to dig; the shovel uncovers a bottle in the hole; a touch
// drops the bottle, which breaks and frees the key. The key opens the door by the door's own
// item check: this script only stages the objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// The scene calls the operations in the room's order: the map first (it makes the hole
// diggable), the dig, then the bottle. Every reference is required: a scene that leaves one
// unset does not load.
class Level012Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level012Controller";
    static void describe(TypeBuilder<Level012Controller>& type);

    // The map view: inactive and shrunk to nothing at the start.
    ObjectRef mapMain;
    // Slides 0.2 to the right before the first frame.
    ObjectRef rightHide;
    // The dirt over the hole; fades out once dug.
    ObjectRef dirt;
    // The bottle that falls and breaks; a 2D box collider. Stands above local y 0.
    ObjectRef botle_1;
    // The broken bottle, set free with the key.
    ObjectRef botle_2;
    // The key inside the bottle; its 2D box collider is off until the bottle breaks.
    ObjectRef key;
    // The hole: activated by the map, drawn from the dig on.
    ObjectRef hole;
    Ref<AudioSource> clickAudio;
    Ref<AudioSource> showAudio;
    Ref<AudioSource> bottleAudio;

    void ShowMap();
    void HideMap();
    void AudioClickPlay();
    void ShowHole();
    // Drops the bottle; only a bottle still above local y 0 breaks and frees the key.
    void BreakeBotle();
    void ShowAndActivateKey();

protected:
    void start() override;
};

}  // namespace lk
