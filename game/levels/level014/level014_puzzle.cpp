// The fourteenth room's shape puzzle.
#include "game/levels/level014/level014_puzzle.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Shared by the panel's fades, the finished key's flight and the door's delay, so a change here
// keeps them in step.
constexpr float kFadeSeconds = 0.5f;
// Where the assembled key flies to, and how small it gets there.
constexpr float kKeyFinalY = 2.39f;
constexpr float kKeyFinalScale = 0.3f;
// A dragged piece is drawn in front of the others.
constexpr float kDraggedZ = -5.0f;

}  // namespace

void Level014Controller::describe(TypeBuilder<Level014Controller>& type) {
    type.base<Component>()
        .field("arrCheckPoint", &Level014Controller::arrCheckPoint)
        .require()
        .field("clickAudio", &Level014Controller::clickAudio)
        .require()
        .field("magickAudio", &Level014Controller::magickAudio)
        .require()
        .field("finishAudio", &Level014Controller::finishAudio)
        .require()
        .field("showMiniGameAudio", &Level014Controller::showMiniGameAudio)
        .require()
        .field("miniGameDesk", &Level014Controller::miniGameDesk)
        .require()
        .field("miniGameBg", &Level014Controller::miniGameBg)
        .require()
        .field("miniGameKey", &Level014Controller::miniGameKey)
        .require()
        .field("openMinigameButton", &Level014Controller::openMinigameButton)
        .require()
        .method("hideGame", &Level014Controller::hideGame)
        .method("showGame", &Level014Controller::showGame)
        .method("checkFinish", &Level014Controller::checkFinish);
}

void Level014Controller::start() {
    hideGame();
}

// Fades the direct children; the parent itself keeps its alpha.
void Level014Controller::fadeChildren(SceneObject& parent, float alpha, float seconds) {
    for (SceneObject* child : parent.children()) Tween::alpha(*child, alpha, seconds);
}

// Fades over zero seconds, so no fade shows when the room starts.
void Level014Controller::hideGame() {
    fadeChildren(*miniGameBg, 0, 0);
    miniGameKey->setParent(&object(), true);
    fadeChildren(*miniGameKey, 0, 0);
    miniGameDesk->setActive(false);
}

void Level014Controller::showGame() {
    miniGameDesk->setActive(true);
    fadeChildren(*miniGameBg, 1, kFadeSeconds);
    miniGameKey->setParent(&object(), true);
    fadeChildren(*miniGameKey, 1, kFadeSeconds);
    fadeChildren(*openMinigameButton, 0, kFadeSeconds);
    // The collider goes off at once, so a touch during the half second of fading cannot open the
    // panel again.
    levels::setBoxCollider(*this, *openMinigameButton, false, "openMinigameButton");
    showMiniGameAudio->play();
}

// Called by a piece after it snaps. The first unfilled place ends the check before anything
// changes: with two of three filled, the panel stays up.
void Level014Controller::checkFinish() {
    for (const Ref<CheckPointLevel014>& place : arrCheckPoint) {
        if (!place->getCheckPointState()) return;
    }
    fadeChildren(*miniGameBg, 0, kFadeSeconds);
    SceneObject& key = *miniGameKey;
    key.setParent(&object(), true);
    for (SceneObject* piece : key.children()) {
        // With their colliders off, the pieces cannot be picked up while the key flies.
        if (PolygonCollider2D* collider = piece->getComponent<PolygonCollider2D>()) {
            collider->setEnabled(false);
        } else {
            levels::reportMissing(*this, "a piece's polygon collider");
        }
    }
    // The target is in the space of the key's parent, so the key must be under this object first.
    // Its depth stays as it was.
    Tween::position(key, Vec3(0, kKeyFinalY, key.localPosition().z), kFadeSeconds);
    Tween::scale(key, Vec3(kKeyFinalScale, kKeyFinalScale, 1), kFadeSeconds);
    // The delay equals the flight time, so the door opens as the key arrives.
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kFadeSeconds);
    finishAudio->play();
}

void CheckPointLevel014::describe(TypeBuilder<CheckPointLevel014>& type) {
    // Its state is asked by code only: the pieces and the controller.
    type.base<Component>();
}

void CheckPointLevel014::start() {
    isCheckPoinState = false;
}

// The arriving collider sits on a child of the piece, so the child's name is matched with this
// place and the script is sought on its parent. The state is set before that lookup and holds even
// if the script is missing.
void CheckPointLevel014::onTriggerBegin(SceneObject& other) {
    log::info("col=" + other.name());
    if (other.name() != object().name()) return;
    isCheckPoinState = true;
    Level014DragbleObject* piece =
        other.parent() ? other.parent()->getComponent<Level014DragbleObject>() : nullptr;
    if (piece) {
        piece->setCheckPoint(this);
    } else {
        levels::reportMissing(*this, "the Level014DragbleObject of the matching piece");
    }
}

// Clears the state but leaves the piece's stored place alone, which is why OnTouchUp asks for
// both.
void CheckPointLevel014::onTriggerEnd(SceneObject& other) {
    if (other.name() == object().name()) isCheckPoinState = false;
}

void Level014DragbleObject::describe(TypeBuilder<Level014DragbleObject>& type) {
    type.base<Component>()
        .method("OnTouchDown", &Level014DragbleObject::OnTouchDown)
        .method("OnTouchUp", &Level014DragbleObject::OnTouchUp)
        .method("setCheckPoint", &Level014DragbleObject::setCheckPoint);
}

void Level014DragbleObject::start() {
    controller = world().findFirst<Level014Controller>();
    if (!controller) levels::reportMissing(*this, "a Level014Controller");
    startZPositioin = object().localPosition().z;
}

void Level014DragbleObject::OnTouchDown(Vec2 /*pos*/) {
    if (Level014Controller* c = controller.get()) c->clickAudio->play();
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, kDraggedZ));
}

void Level014DragbleObject::OnTouchUp() {
    Vec3 at = object().localPosition();
    // Done before the controller is looked at, so the piece comes back down even without one.
    object().setLocalPosition(Vec3(at.x, at.y, startZPositioin));
    Level014Controller* c = controller.get();
    if (!c) return;
    CheckPointLevel014* place = checkPoint.get();
    if (place && place->getCheckPointState()) {
        // The place's local coordinates become the piece's own, so the parents of both must share
        // position, turn and scale for the piece to land on its mark.
        Vec3 to = place->object().localPosition();
        object().setLocalPosition(Vec3(to.x, to.y, startZPositioin));
        c->magickAudio->play();
        c->checkFinish();
    } else {
        c->clickAudio->play();
    }
}

// Later reports change nothing, so two places with the same name would leave a piece tied to the
// one it met first.
void Level014DragbleObject::setCheckPoint(CheckPointLevel014* currentCheckPoint) {
    if (!checkPoint) checkPoint = currentCheckPoint;
}

}  // namespace lk
