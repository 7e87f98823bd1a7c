// The tenth room's script: the two boards, the carry-over of the main block from the first to
// the second, the zoom onto each board, and the door when the main block leaves the second.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Level010Block;
class NavigateButtons;

// Every reference is required: a scene that leaves one unset does not load.
class Level010Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level010Controller";
    static void describe(TypeBuilder<Level010Controller>& type);

    // The zoom buttons of the first and the second board.
    ObjectRef scaleButton1;
    ObjectRef scaleButton2;
    // A block touched.
    Ref<AudioSource> audioClick;
    // A block knocking against a border or a block.
    Ref<AudioSource> audioDesk;
    // The main block changing boards, and the finish.
    Ref<AudioSource> audioMagick;
    // Element 0 is the main block, the others the blocks of the second board.
    std::vector<Ref<Level010Block>> arrGame2Block;
    // The first board's exit sensor, gone once the main block has been carried over.
    ObjectRef exitGame1;
    // Closes the first board's opening from then on.
    ObjectRef borderGame1Door;

    void ScaleFirstRegion();
    void ScaleSecondRegion();
    void playTouchAudio();
    void playDeskAudio();
    void mainBlockGoTooStartInGame2();
    void activateMainBox();
    void FinishGame2AndOpenDoor();

protected:
    void start() override;

private:
    Ref<NavigateButtons> navigateButtons;
};

}  // namespace lk
