// The nineteenth room's script: the crane's movements, their end and the finish.
#include "game/levels/level019/level019_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/level019/level019_box.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The ends of the rail in the crane's own units: the left end lies higher than the right.
constexpr float kRailRightX = 2.7f, kRailRightY = 2.67f;
constexpr float kRailLeftX = -3.8f, kRailLeftY = 4.6f;
// The hook all the way down, below the trolley.
constexpr float kHookDownY = -5.5f;
// The ropes' y scales with the hook all the way down: the right one ends a little longer.
constexpr float kRopeLeftDownScaleY = 1.4f;
constexpr float kRopeRightDownScaleY = 1.5f;
// Every box at or left of this local x counts as carried over.
constexpr float kLeftPartX = -2.2f;
constexpr float kDoorDelay = 0.5f;

// The crane moves in game time, so that a paused game holds it still along with the physics
// and the movement's end.
TweenOptions gameClock() {
    TweenOptions options;
    options.clock = TweenClock::Game;
    return options;
}

// Seconds for a movement at one local unit a second.
float secondsTo(const SceneObject& object, Vec3 target) {
    // Measured from where the object is now, so a movement resumed halfway takes just the time
    // left. The whole rail spans 6.5 in x and 1.93 in y, about 6.78 units, so the trolley needs
    // about 6.78 seconds.
    const Vec3 d = target - object.localPosition();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Given the same seconds as the hook's own movement, so that rope and hook start and end together.
void stretchRope(SceneObject& rope, float scaleY, float seconds) {
    Tween::scale(rope, Vec3(rope.localScale().x, scaleY, 1), seconds, gameClock());
}

}  // namespace

void Level019Controller::describe(TypeBuilder<Level019Controller>& type) {
    type.base<Component>()
        .field("remoteControl", &Level019Controller::remoteControl)
        .require<AudioSource>()
        .field("telfer", &Level019Controller::telfer)
        .require()
        .field("hook", &Level019Controller::hook)
        .require()
        .field("ropeLeft", &Level019Controller::ropeLeft)
        .require()
        .field("ropeRight", &Level019Controller::ropeRight)
        .require()
        .field("pointInHook", &Level019Controller::pointInHook)
        .require()
        .field("bottomBorder", &Level019Controller::bottomBorder)
        .require()
        .field("remoteControlInScene", &Level019Controller::remoteControlInScene)
        .require()
        .field("telferAudio", &Level019Controller::telferAudio)
        .require()
        .field("hookAudio", &Level019Controller::hookAudio)
        .require()
        .field("buttonClickAudio", &Level019Controller::buttonClickAudio)
        .require()
        .field("arrBox", &Level019Controller::arrBox)
        .require()
        .method("ShowRemoteControl", &Level019Controller::ShowRemoteControl)
        .method("LeftButtonPress", &Level019Controller::LeftButtonPress)
        .method("RightButtonPress", &Level019Controller::RightButtonPress)
        .method("UpButtonPress", &Level019Controller::UpButtonPress)
        .method("DownButtonPress", &Level019Controller::DownButtonPress)
        .method("StopButtonPress", &Level019Controller::StopButtonPress)
        .method("StopAudio", &Level019Controller::StopAudio)
        .method("CheckFinish", &Level019Controller::CheckFinish)
        .method("SetZpositionInBox", &Level019Controller::SetZpositionInBox);
}

// The rail's ends take their z from the trolley, so driving along the rail leaves its depth alone.
// The hook's place in the scene becomes its raised position, and the left rope's y scale becomes
// the raised length of both ropes.
void Level019Controller::start() {
    const float telferZ = telfer->localPosition().z;
    startTelferPosition = Vec3(kRailRightX, kRailRightY, telferZ);
    endTelferPosition = Vec3(kRailLeftX, kRailLeftY, telferZ);
    startHookPosition = hook->localPosition();
    endHookPosition = Vec3(startHookPosition.x, kHookDownY, startHookPosition.z);
    startRopeScaleY = ropeLeft->localScale().y;
}

void Level019Controller::ShowRemoteControl() {
    remoteControlInScene->setActive(false);
    remoteControl->setActive(true);
    levels::playSoundOf(*this, *remoteControl, "remoteControl");
}

// The tween and the invoke share one duration, so StopAudio comes as the trolley arrives. The hook
// and the ropes ride along as the trolley's children.
void Level019Controller::LeftButtonPress() {
    buttonClickAudio->play();
    telferAudio->play();
    const float d = secondsTo(*telfer, endTelferPosition);
    Tween::position(*telfer, endTelferPosition, d, gameClock());
    invoke(&Level019Controller::StopAudio, d);
}

void Level019Controller::RightButtonPress() {
    buttonClickAudio->play();
    telferAudio->play();
    const float d = secondsTo(*telfer, startTelferPosition);
    Tween::position(*telfer, startTelferPosition, d, gameClock());
    invoke(&Level019Controller::StopAudio, d);
    // Both movements can run together, since the hook is tweened in local space below the moving
    // trolley.
    UpButtonPress();
}

void Level019Controller::UpButtonPress() {
    buttonClickAudio->play();
    telferAudio->play();
    SceneObject& h = *hook;
    const Vec3 target(h.localPosition().x, startHookPosition.y, startHookPosition.z);
    // A hook 3 units below its start takes 3 seconds to rise, and both ropes shrink back over the
    // same 3 seconds.
    const float d = secondsTo(h, startHookPosition);
    Tween::position(h, target, d, gameClock());
    stretchRope(*ropeLeft, startRopeScaleY, d);
    stretchRope(*ropeRight, startRopeScaleY, d);
    invoke(&Level019Controller::StopAudio, d);
}

void Level019Controller::DownButtonPress() {
    buttonClickAudio->play();
    // Level019Hook makes a caught box a child of the hook, so the load is found among the
    // children; those without a Level019Box are passed over. The check comes before the motor
    // sound, so a refused press gives the click alone.
    for (SceneObject* child : hook->children()) {
        const Level019Box* box = child->getComponent<Level019Box>();
        // A box that rests on something cannot be lowered further.
        if (box && box->colideWithBottom) return;
    }
    telferAudio->play();
    SceneObject& h = *hook;
    const float d = secondsTo(h, endHookPosition);
    Tween::position(h, Vec3(h.localPosition().x, kHookDownY, endHookPosition.z), d, gameClock());
    stretchRope(*ropeLeft, kRopeLeftDownScaleY, d);
    stretchRope(*ropeRight, kRopeRightDownScaleY, d);
    invoke(&Level019Controller::StopAudio, d);
}

// Besides the remote's button, the hook calls this on catching a box or meeting a border, and a
// box calls it on landing from the hook. A StopAudio already scheduled stays pending, so the boxes
// are still looked at when the halted movement would have ended.
void Level019Controller::StopButtonPress() {
    buttonClickAudio->play();
    telferAudio->stop();
    Tween::halt(*telfer, TweenKind::Position);
    Tween::halt(*hook, TweenKind::Position);
    Tween::halt(*ropeLeft, TweenKind::Scale);
    Tween::halt(*ropeRight, TweenKind::Scale);
}

void Level019Controller::StopAudio() {
    hookAudio->stop();
    telferAudio->stop();
    cancelInvokes();
    CheckFinish();
}

void Level019Controller::CheckFinish() {
    for (const Ref<Level019Box>& box : arrBox) {
        // A hanging box comes to sit at local x 0 under the hook, which is right of -2.2, so it
        // holds the door shut until it is let go. A box at exactly -2.2 counts as carried over.
        if (box->object().localPosition().x > kLeftPartX) return;
    }
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kDoorDelay);
}

void Level019Controller::SetZpositionInBox(SceneObject* obj) {
    if (!obj) return;
    Vec3 p = obj->localPosition();
    // The height is taken in world space, so it does not depend on the box's parent, while the
    // result is written as a local z: a box 1.5 above the floor gets -1.5. Level019Box asks for
    // this on landing and again half a second later, as the height may still change while the box
    // settles.
    p.z = -std::fabs(obj->worldPosition().y - bottomBorder->worldPosition().y);
    obj->setLocalPosition(p);
}

bool Level019Controller::isOnHook(const SceneObject& box) const {
    // The parent is what records a hanging box: the hook becomes its parent on a catch, and on
    // landing the box goes back under the controller.
    return box.parent() == hook.get();
}

}  // namespace lk
