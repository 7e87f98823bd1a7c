// The twenty-first room's script: the panel brought up close, the pieces set free, and the
// finish.
#include "game/levels/level021/level021_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Runs the tangram from the opening of its panel to the opening of the door. The pieces' colliders
// are off from the start; ShowMinigame brings the panel up and, after a delay, ActivateAllObject
// turns them on. From then on each piece taken in calls CheckFinish, which acts only when no piece
// in arrObj is active: it shrinks the panel and leaves the door to OpenDoor.
constexpr float kPanelSeconds = 0.2f;
constexpr float kCoverAlpha = 0.5f;
// The panel up close, in front of the room, and back in the painting's frame.
const Vec3 kPanelOpenPosition{0, 0.15f, -2};
const Vec3 kPanelOpenScale{0.95f, 0.95f, 1};
const Vec3 kPanelClosedPosition{-1.23f, 1.35f, 0};
const Vec3 kPanelClosedScale{0.21f, 0.21f, 1};
// Longer than kPanelSeconds, so the panel has been in place for 0.3 s when the pieces come free.
constexpr double kFreePiecesDelay = 0.5;
// The pieces' parent comes in front of the places once they can be moved.
constexpr float kPiecesZ = -0.5f;
// The same length as the shrinking of the panel, so the sound and the door follow once it is back
// in its frame.
constexpr double kOpenDoorDelay = 0.2;
constexpr float kDoorDelay = 0.5f;

}  // namespace

// The component named in a require is the one the code below fetches and uses without a null
// check.
void Level021Controller::describe(TypeBuilder<Level021Controller>& type) {
    type.base<Component>()
        .field("rotateAudio", &Level021Controller::rotateAudio)
        .require()
        .field("pastObjectAudio", &Level021Controller::pastObjectAudio)
        .require()
        .field("clickAudio", &Level021Controller::clickAudio)
        .require()
        .field("openToolboxAudio", &Level021Controller::openToolboxAudio)
        .require()
        .field("arrObj", &Level021Controller::arrObj)
        .require()
        .field("helpLine", &Level021Controller::helpLine)
        .require()
        .field("bgBleck", &Level021Controller::bgBleck)
        .require()
        .field("rotateButton", &Level021Controller::rotateButton)
        .require()
        .field("miniGame", &Level021Controller::miniGame)
        .require()
        .field("positionPoint", &Level021Controller::positionPoint)
        .require()
        .field("allDragbleObjects", &Level021Controller::allDragbleObjects)
        .require()
        .field("openMinigameButton", &Level021Controller::openMinigameButton)
        .require()
        .field("painting", &Level021Controller::painting)
        .require<BoxCollider2D>()
        .field("square", &Level021Controller::square)
        .require<Collider2D>()
        .field("tr1", &Level021Controller::tr1)
        .require<Collider2D>()
        .field("tr2", &Level021Controller::tr2)
        .require<Collider2D>()
        .field("tr3", &Level021Controller::tr3)
        .require<Collider2D>()
        .field("tr3_2", &Level021Controller::tr3_2)
        .require<Collider2D>()
        .field("tr2_2", &Level021Controller::tr2_2)
        .require<Collider2D>()
        .field("paralelepipet", &Level021Controller::paralelepipet)
        .require<Collider2D>()
        .method("ShowMinigame", &Level021Controller::ShowMinigame)
        .method("ActivateAllObject", &Level021Controller::ActivateAllObject)
        .method("CheckFinish", &Level021Controller::CheckFinish)
        .method("OpenDoor", &Level021Controller::OpenDoor);
}

void Level021Controller::start() {
    setPieceColliders(false);
}

// The list holds pointers to the handles, hence the double step through (*piece)-> to reach the
// object.
void Level021Controller::setPieceColliders(bool enabled) {
    for (const ObjectRef* piece : {&square, &tr1, &tr2, &tr3, &tr3_2, &tr2_2, &paralelepipet}) {
        (*piece)->getComponent<Collider2D>()->setEnabled(enabled);
    }
}

void Level021Controller::ShowMinigame() {
    rotateAudio->play();
    // The button and the painting's collider both go off, so that a second touch there cannot
    // start the opening again. Nothing here turns them back on: the panel opens once.
    openMinigameButton->setActive(false);
    painting->getComponent<BoxCollider2D>()->setEnabled(false);
    positionPoint->setActive(true);
    Tween::alpha(*bgBleck, kCoverAlpha, kPanelSeconds);
    rotateButton->setActive(true);
    Tween::position(*miniGame, kPanelOpenPosition, kPanelSeconds);
    Tween::scale(*miniGame, kPanelOpenScale, kPanelSeconds);
    invoke(&Level021Controller::ActivateAllObject, kFreePiecesDelay);
}

// Only z changes, so the pieces keep their layout. The colliders come on here and not in
// ShowMinigame, or a piece could be picked up while the panel is still moving and growing.
void Level021Controller::ActivateAllObject() {
    Vec3 at = allDragbleObjects->localPosition();
    allDragbleObjects->setLocalPosition(Vec3(at.x, at.y, kPiecesZ));
    helpLine->setActive(true);
    setPieceColliders(true);
}

// A piece counts as taken in when it is inactive, so the caller must deactivate it before this
// call. With one piece left the loop meets it and returns, and nothing changes.
void Level021Controller::CheckFinish() {
    for (const ObjectRef& piece : arrObj) {
        if (piece->activeSelf()) return;
    }
    helpLine->setActive(false);
    rotateButton->setActive(false);
    Tween::alpha(*bgBleck, 0, kPanelSeconds);
    Tween::position(*miniGame, kPanelClosedPosition, kPanelSeconds);
    Tween::scale(*miniGame, kPanelClosedScale, kPanelSeconds);
    invoke(&Level021Controller::OpenDoor, kOpenDoorDelay);
}

// Runs 0.2 s after the last piece is taken in and hands the door a further 0.5 s. If no door is
// found, only the sound plays.
void Level021Controller::OpenDoor() {
    openToolboxAudio->play();
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kDoorDelay);
}

}  // namespace lk
