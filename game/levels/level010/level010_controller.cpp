// The tenth room's script.
#include "game/levels/level010/level010_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/level010/level010_block.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The zoom onto each board: content scale and content position.
constexpr float kBoardScale = 2.9f;
// The middle of the screen shows the content point -position / scale: this one brings about
// (-2.55, 1.78) there, since 7.4 / 2.9 is 2.55, and the second board's brings about (-0.86, 1.78).
constexpr Vec3 kFirstBoardContent{7.4f, -5.15f, 0};
constexpr Vec3 kSecondBoardContent{2.48f, -5.15f, 0};
// The main block's start on the second board, local to that board's blocks' parent.
constexpr float kSecondStartX = -0.578f;
constexpr float kSecondStartY = 0.162f;
constexpr float kCarrySeconds = 0.5f;
// The main block answers again only after the carry-over has settled.
constexpr double kReactivateSeconds = 1.0;

}  // namespace

// The strings are the names scene files use, so they must stay as they are when a C++ member is
// renamed. The required references are used below without a null check; the length of the block
// list is still checked before it is indexed.
void Level010Controller::describe(TypeBuilder<Level010Controller>& type) {
    type.base<Component>()
        .field("scaleButton1", &Level010Controller::scaleButton1)
        .require()
        .field("scaleButton2", &Level010Controller::scaleButton2)
        .require()
        .field("audioClick", &Level010Controller::audioClick)
        .require()
        .field("audioDesk", &Level010Controller::audioDesk)
        .require()
        .field("audioMagick", &Level010Controller::audioMagick)
        .require()
        .field("arrGame2Block", &Level010Controller::arrGame2Block)
        .require()
        .field("exitGame1", &Level010Controller::exitGame1)
        .require()
        .field("borderGame1Door", &Level010Controller::borderGame1Door)
        .require()
        .method("ScaleFirstRegion", &Level010Controller::ScaleFirstRegion)
        .method("ScaleSecondRegion", &Level010Controller::ScaleSecondRegion)
        .method("playTouchAudio", &Level010Controller::playTouchAudio)
        .method("playDeskAudio", &Level010Controller::playDeskAudio)
        .method("mainBlockGoTooStartInGame2", &Level010Controller::mainBlockGoTooStartInGame2)
        .method("activateMainBox", &Level010Controller::activateMainBox)
        .method("FinishGame2AndOpenDoor", &Level010Controller::FinishGame2AndOpenDoor);
}

// The reference found here serves the two zoom methods, which do nothing without it.
void Level010Controller::start() {
    navigateButtons = world().findFirst<NavigateButtons>();
    if (!navigateButtons) levels::reportMissing(*this, "a NavigateButtons");
}

void Level010Controller::ScaleFirstRegion() {
    if (NavigateButtons* n = navigateButtons.get()) {
        n->ShowScaleButton(kBoardScale, kFirstBoardContent, scaleButton1.get());
    }
}

void Level010Controller::ScaleSecondRegion() {
    if (NavigateButtons* n = navigateButtons.get()) {
        n->ShowScaleButton(kBoardScale, kSecondBoardContent, scaleButton2.get());
    }
}

void Level010Controller::playTouchAudio() {
    audioClick->play();
}

void Level010Controller::playDeskAudio() {
    audioDesk->play();
}

void Level010Controller::mainBlockGoTooStartInGame2() {
    // The main block and at least one block of the second board, whose parent is the board.
    if (arrGame2Block.size() < 2) {
        levels::reportMissing(*this, "the main block and a block of the second board");
        return;
    }
    // Starts at 1 because element 0, the main block, does not return to its own start: its target
    // is the pair of constants above.
    for (std::size_t i = 1; i < arrGame2Block.size(); ++i) arrGame2Block[i]->goTooStartPosition();
    Level010Block& main = *arrGame2Block[0];
    SceneObject& block = main.object();
    // The parent must change before the slide, as the target is local to the second board's
    // parent.
    block.setParent(arrGame2Block[1]->object().parent(), true);
    // Deaf during the slide, so that a drag cannot work against the tween.
    main.isTouch = false;
    Tween::position(block, Vec3(kSecondStartX, kSecondStartY, block.worldPosition().z),
                    kCarrySeconds);
    audioMagick->play();
    exitGame1->setActive(false);
    borderGame1Door->setActive(true);
    // The slide takes 0.5 s and the wait is 1.0 s, so the neighbours are looked up when the block
    // has been at rest for half a second.
    invoke(&Level010Controller::activateMainBox, kReactivateSeconds);
}

void Level010Controller::activateMainBox() {
    if (arrGame2Block.empty()) return;
    Level010Block& main = *arrGame2Block[0];
    // Comes before the block answers again: the neighbours found on the first board no longer
    // apply, and a drag must not start with them.
    main.setFrontAndRearObj();
    main.isTouch = true;
}

void Level010Controller::FinishGame2AndOpenDoor() {
    audioMagick->play();
    if (!arrGame2Block.empty()) arrGame2Block[0]->isTouch = false;
    // Without a door the rest of the finish still runs.
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed_2();
    if (NavigateButtons* n = world().findFirst<NavigateButtons>()) {
        n->HideScaleButton();
    } else {
        levels::reportMissing(*this, "a NavigateButtons");
    }
    // Element 0 is in this loop too, so after the finish no block of the list answers a touch.
    for (const Ref<Level010Block>& block : arrGame2Block) block->isTouch = false;
}

}  // namespace lk
