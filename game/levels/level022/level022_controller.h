// The twenty-second room, a swapping puzzle: objects lie in slots, one dragged onto another
// changes places with it, and when every object rests on its own home marker the door opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Level022DraggableObject;

// Every reference is required: a scene that leaves one unset does not load.
class Level022Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level022Controller";
    static void describe(TypeBuilder<Level022Controller>& type);

    std::vector<Ref<Level022DraggableObject>> arrDraggableObj;
    // Two objects changing places.
    Ref<AudioSource> swipeAudio;
    // An object picked up or let go.
    Ref<AudioSource> clickAudio;
    Ref<AudioSource> openAudio;
    // Covers the other objects while one is moved, so that only one moves at a time.
    ObjectRef screenLock;

    // Lifts the cover, then opens the door once every object is home.
    void CheckFinish();

protected:
    void start() override;
};

}  // namespace lk
