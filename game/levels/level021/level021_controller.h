// The twenty-first room, a tangram: a touch on the painting brings its panel up close, with
// seven pieces beside the figure of their places. A piece dragged over the rotation zone turns
// by 45 degrees; a piece whose marker points all meet the points of a place is taken in. With
// every piece taken in the panel shrinks back into the painting and the door opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// Every reference is required: a scene that leaves one unset does not load.
class Level021Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level021Controller";
    static void describe(TypeBuilder<Level021Controller>& type);

    // The panel opening and a piece turning.
    Ref<AudioSource> rotateAudio;
    // A piece taken in.
    Ref<AudioSource> pastObjectAudio;
    // A piece picked up or let go.
    Ref<AudioSource> clickAudio;
    // The puzzle solved.
    Ref<AudioSource> openToolboxAudio;
    // The pieces: the puzzle is solved when none is active.
    std::vector<ObjectRef> arrObj;
    // Guide lines, shown while the pieces can be moved.
    ObjectRef helpLine;
    // The dark cover behind the panel, transparent at the start.
    ObjectRef bgBleck;
    // The rotation zone, whose name contains "rotate".
    ObjectRef rotateButton;
    ObjectRef miniGame;
    ObjectRef positionPoint;
    ObjectRef allDragbleObjects;
    ObjectRef openMinigameButton;
    // Opens the panel; a 2D box collider.
    ObjectRef painting;
    // The seven pieces, each with a 2D collider.
    ObjectRef square;
    ObjectRef tr1;
    ObjectRef tr2;
    ObjectRef tr3;
    ObjectRef tr3_2;
    ObjectRef tr2_2;
    ObjectRef paralelepipet;

    void ShowMinigame();
    // The pieces can be moved.
    void ActivateAllObject();
    // Closes the puzzle once every piece is taken in; otherwise does nothing.
    void CheckFinish();
    void OpenDoor();

protected:
    void start() override;

private:
    void setPieceColliders(bool enabled);
};

}  // namespace lk
