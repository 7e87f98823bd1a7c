// The thirteenth room: one region of the wide room can be zoomed in on, where the code of the
// room's digital lock is written too small to read from afar. The lock itself opens the door.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// Both references are required: a scene that leaves one unset does not load.
class Level013Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level013Controller";
    static void describe(TypeBuilder<Level013Controller>& type);

    // The button that zooms in; hidden while the zoom lasts.
    ObjectRef scaleRegion1;
    // Played on zooming in.
    Ref<AudioSource> showAudio;

    void ScaleFirstRegion();
};

}  // namespace lk
