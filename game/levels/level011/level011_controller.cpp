// The eleventh room's script.
#include "game/levels/level011/level011_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Runs a chain of gears for 1.5 s at each pull of a lever and counts the pulls made with the whole
// chain in place. TouchLever starts a run and schedules its end, while update turns the gears in
// between. Level011Point shows a missing gear when its item arrives; the gear's active flag is the
// state the two classes share, read afresh at each pull and while the gears run. Three counted
// pulls raise the lock and open the door.
constexpr float kRunSeconds = 1.5f;
constexpr float kLeverPulledDegrees = -90;
constexpr float kLeverRestDegrees = -1;
constexpr float kLockRise = 0.6f;
constexpr int kCountedPulls = 3;
constexpr float kDropSeconds = 0.2f;
// The local y of the floor line the gear items drop onto.
constexpr float kFloorY = -1.3f;

// Turns `object` about z in world space, positive counter-clockwise.
void turn(SceneObject& object, float degrees) {
    // The new turn stands on the left, which applies it about the world's z; on the right it would
    // turn about the object's own axis.
    object.setWorldRotation(Quat::eulerZ(degrees) * object.worldRotation());
}

}  // namespace

void Level011Controller::describe(TypeBuilder<Level011Controller>& type) {
    type.base<Component>()
        .field("Lever", &Level011Controller::Lever)
        .require()
        .field("star_0", &Level011Controller::star_0)
        .require()
        .field("star_1", &Level011Controller::star_1)
        .require()
        .field("star_2", &Level011Controller::star_2)
        .require()
        .field("star_3", &Level011Controller::star_3)
        .require()
        .field("star_4", &Level011Controller::star_4)
        .require()
        .field("star_1_Entity", &Level011Controller::star_1_Entity)
        .require()
        .field("star_2_Entity", &Level011Controller::star_2_Entity)
        .require()
        .field("star_3_Entity", &Level011Controller::star_3_Entity)
        .require()
        .field("flower", &Level011Controller::flower)
        .require()
        .field("deskLock", &Level011Controller::deskLock)
        .require()
        .field("audioStar", &Level011Controller::audioStar)
        .require()
        .field("audioTouch", &Level011Controller::audioTouch)
        .require()
        .method("TouchLever", &Level011Controller::TouchLever)
        .method("deactivateMechanizm", &Level011Controller::deactivateMechanizm)
        .method("star_1_Gravitation", &Level011Controller::star_1_Gravitation)
        .method("star_2_Gravitation", &Level011Controller::star_2_Gravitation)
        .method("star_3_Gravitation", &Level011Controller::star_3_Gravitation)
        .method("audioTouchPlay", &Level011Controller::audioTouchPlay)
        .method("DeleteFlower", &Level011Controller::DeleteFlower);
}

void Level011Controller::update() {
    dTime = world().time().delta();
    if (!isMechanizmActive) return;
    // At 60 frames a second s is 1.5 degrees. Over a full run the slow gears turn about 135
    // degrees and the fast ones 270, neighbours in opposite directions.
    const float s = rotationSpeed * dTime;
    const bool first = star_1->activeSelf();
    const bool second = star_2->activeSelf();
    const bool third = star_3->activeSelf();
    // A gear turns when those before it in the chain are in place. Its own flag is not asked: an
    // inactive gear turns unseen.
    if (first && second && third) turn(*star_4, 2 * s);
    if (first && second) turn(*star_3, -s);
    if (first) turn(*star_2, 2 * s);
    turn(*star_1, -s);
    turn(*star_0, 2 * s);
}

void Level011Controller::TouchLever() {
    audioStar->play();
    // Off until deactivateMechanizm turns it on again, so that a touch on the lever cannot start a
    // second run during this one.
    levels::setBoxCollider(*this, *Lever, false, "Lever");
    Lever->setWorldRotation(Quat::eulerZ(kLeverPulledDegrees));
    Tween::rotationZ(*Lever, kLeverRestDegrees, kRunSeconds);
    isMechanizmActive = true;
    invoke(&Level011Controller::deactivateMechanizm, kRunSeconds);
    // An incomplete chain still gets its sound and its run, but the pull is not counted.
    if (!star_1->activeSelf() || !star_2->activeSelf() || !star_3->activeSelf()) return;
    // Lets steps 0, 1 and 2 through, so the lock rises 1.8 in all and no further.
    if (step <= kCountedPulls - 1) {
        Tween::position(*deskLock, deskLock->localPosition() + Vec3(0, kLockRise, 0), kRunSeconds);
        ++step;
    }
    // Tested after the increment, so the third counted pull itself opens the door, delayed until
    // the lock has risen.
    if (step == kCountedPulls) {
        if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kRunSeconds);
    }
}

void Level011Controller::deactivateMechanizm() {
    audioStar->stop();
    isMechanizmActive = false;
    levels::setBoxCollider(*this, *Lever, true, "Lever");
}

// Only y changes. The sound waits as long as the fall lasts, so it is heard on landing.
void Level011Controller::dropItem(SceneObject& item) {
    Vec3 at = item.localPosition();
    Tween::position(item, Vec3(at.x, kFloorY, at.z), kDropSeconds);
    invoke(&Level011Controller::audioTouchPlay, kDropSeconds);
}

void Level011Controller::star_1_Gravitation() {
    dropItem(*star_1_Entity);
}

void Level011Controller::star_2_Gravitation() {
    dropItem(*star_2_Entity);
}

void Level011Controller::star_3_Gravitation() {
    dropItem(*star_3_Entity);
}

void Level011Controller::audioTouchPlay() {
    audioTouch->play();
}

void Level011Controller::DeleteFlower() {
    flower->setActive(false);
}

void Level011Point::describe(TypeBuilder<Level011Point>& type) {
    type.base<Component>().field("currentStar", &Level011Point::currentStar).require();
}

void Level011Point::start() {
    controller = world().findFirst<Level011Controller>();
    if (!controller) levels::reportMissing(*this, "a Level011Controller");
}

void Level011Point::onTriggerBegin(SceneObject& other) {
    // The collider that arrives is a child of the item, and the item's name must contain the
    // gear's: a gear named "star_1" would take an item named "star_1_Entity".
    SceneObject* item = other.parent();
    if (!item || item->name().find(currentStar->name()) == std::string::npos) return;
    // From here on the controller counts this gear as part of the chain.
    currentStar->setActive(true);
    item->setActive(false);
    if (Level011Controller* c = controller.get()) c->audioTouch->play();
}

}  // namespace lk
