// The sixteenth room's script.
#include "game/levels/level016/level016_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/items/entity.h"
#include "game/levels/level016/level016_engine.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

constexpr float kCapSeconds = 0.8f;
constexpr float kCapLift = 0.2f;
// Longer than the 0.8 seconds of the lift, so the cap has stopped rising before it disappears.
constexpr double kHideCapDelay = 1.0;
constexpr double kPourSeconds = 3.0;
// Also the wait before the rope returns, so the pull is finished when the way back starts.
constexpr float kPullSeconds = 0.2f;
constexpr float kPullStretch = 0.3f;
// Where the handle is pulled to, in its parent.
constexpr float kPulledX = -0.24f;
constexpr float kPulledY = 1.22f;
constexpr float kReturnSeconds = 0.3f;
constexpr float kSmokeFadeSeconds = 1.0f;
// How far the first step pans the room: one screen to the right.
constexpr float kPanX = -2.4f;

}  // namespace

void Level016Controller::describe(TypeBuilder<Level016Controller>& type) {
    type.base<Component>()
        .field("kosilka", &Level016Controller::kosilka)
        .require()
        .field("cap", &Level016Controller::cap)
        .require()
        .field("rope", &Level016Controller::rope)
        .require()
        .field("smock", &Level016Controller::smock)
        .require()
        .field("ruchka", &Level016Controller::ruchka)
        .require()
        .field("leyka", &Level016Controller::leyka)
        .require()
        .field("benzine", &Level016Controller::benzine)
        .require()
        .field("key", &Level016Controller::key)
        .require()
        .field("capAudio", &Level016Controller::capAudio)
        .require()
        .field("engineAudio", &Level016Controller::engineAudio)
        .require()
        .field("engineStartAudio", &Level016Controller::engineStartAudio)
        .require()
        .field("clickAudio", &Level016Controller::clickAudio)
        .require()
        .field("benzEntity", &Level016Controller::benzEntity)
        .require()
        .method("CapRemove", &Level016Controller::CapRemove)
        .method("HideCup", &Level016Controller::HideCup)
        .method("LeykaActivate", &Level016Controller::LeykaActivate)
        .method("ActivateBenz", &Level016Controller::ActivateBenz)
        .method("DeleteBenzine", &Level016Controller::DeleteBenzine)
        .method("EnginePlay", &Level016Controller::EnginePlay)
        .method("CrankInStartPosition", &Level016Controller::CrankInStartPosition)
        .method("EngineDrag", &Level016Controller::EngineDrag);
}

// Takes the rope's scale and the handle's position as the rest pose that CrankInStartPosition
// returns to, so both must be at rest in the scene.
void Level016Controller::start() {
    Tween::alpha(*smock, 0, 0);
    startRopeScale = rope->localScale();
    startCrancPosition = ruchka->localPosition();
    engineFuelFull = false;
}

void Level016Controller::CapRemove() {
    capAudio->play();
    // Relative to where the cap is now; DeleteBenzine subtracts the same amount, so a cap at y 1.0
    // goes to 1.2 and later back to 1.0.
    Tween::position(*cap, cap->localPosition() + Vec3(0, kCapLift, 0), kCapSeconds);
    invoke(&Level016Controller::HideCup, kHideCapDelay);
}

void Level016Controller::HideCup() {
    cap->setActive(false);
    leyka->setActive(true);
}

// The enabled sprite is more than a picture: ActivateBenz reads it as the sign that the can is in
// place.
void Level016Controller::LeykaActivate() {
    if (SpriteRenderer* sprite = leyka->getComponent<SpriteRenderer>()) {
        sprite->setEnabled(true);
    } else {
        levels::reportMissing(*this, "the sprite renderer of leyka");
    }
    clickAudio->play();
}

void Level016Controller::ActivateBenz() {
    const SpriteRenderer* sprite = leyka->getComponent<SpriteRenderer>();
    // Leaves before the item is touched, so petrol used too early stays in the inventory.
    if (!sprite || !sprite->enabled()) return;
    benzEntity->removeFromInventory();
    benzine->setActive(true);
    levels::playSoundOf(*this, *benzine, "benzine");
    invoke(&Level016Controller::DeleteBenzine, kPourSeconds);
}

// Runs when the pouring time is over. Fuel counts from here on, so a pull during the three seconds
// of pouring is still a dry one.
void Level016Controller::DeleteBenzine() {
    engineFuelFull = true;
    if (AudioSource* pour = benzine->getComponent<AudioSource>()) pour->stop();
    benzine->setActive(false);
    leyka->setActive(false);
    // The cap was hidden in its raised position, so it must be shown before the lowering can be
    // seen.
    cap->setActive(true);
    capAudio->play();
    Tween::position(*cap, cap->localPosition() - Vec3(0, kCapLift, 0), kCapSeconds);
}

void Level016Controller::EnginePlay() {
    if (engineFuelFull) {
        // The count goes up on pulls with fuel, not on dry ones. With fuel it reads 0, then 1, and
        // both give the failed start sound; at 2 the third pull starts the engine and the course.
        if (startEngineCount > 1) {
            engineAudio->play();
            EngineDrag();
        } else {
            engineStartAudio->play();
        }
        ++startEngineCount;
    } else {
        engineStartAudio->play();
    }
    // Adds to the current scale, but the return aims at the scale stored in start, so repeated
    // pulls do not lengthen the rope for good.
    Tween::scale(*rope, rope->localScale() + Vec3(0, kPullStretch, 0), kPullSeconds);
    Tween::position(*ruchka, Vec3(kPulledX, kPulledY, ruchka->localPosition().z), kPullSeconds);
    Tween::alpha(*smock, 1, kPullSeconds);
    invoke(&Level016Controller::CrankInStartPosition, kPullSeconds);
}

void Level016Controller::CrankInStartPosition() {
    Tween::scale(*rope, startRopeScale, kReturnSeconds);
    Tween::position(*ruchka, startCrancPosition, kReturnSeconds);
    Tween::alpha(*smock, 0, kSmokeFadeSeconds);
}

void Level016Controller::moveMower(Vec2 to, float seconds) {
    Tween::position(*kosilka, Vec3(to.x, to.y, kosilka->localPosition().z), seconds);
}

void Level016Controller::scaleMower(float scale, float seconds) {
    Tween::scale(*kosilka, Vec3(scale, scale, 1), seconds);
}

// Plays the step numbered engineDragCount and books the next one through invoke. EnginePlay makes
// the first call; steps 0 to 5 take 3 + 2 + 2 + 2 + 2 + 1 = 12 seconds, after which step 6 ends
// the course.
void Level016Controller::EngineDrag() {
    if (NavigateButtons* navigation = world().findFirst<NavigateButtons>()) {
        navigation->HideAllButton();
    } else {
        levels::reportMissing(*this, "a NavigateButtons");
    }
    // Each step lasts as long as its tweens; the next one follows when they end.
    float seconds = 0;
    switch (engineDragCount) {
        case 0:
            seconds = 3;
            // The blade fades the grass it meets through its trigger, so it and the mower's
            // collider go on before the mower moves.
            if (Level016Engine* blade = kosilka->getComponent<Level016Engine>()) {
                blade->setEnabled(true);
            } else {
                levels::reportMissing(*this, "the Level016Engine of kosilka");
            }
            levels::setBoxCollider(*this, *kosilka, true, "kosilka");
            levels::setBoxCollider(*this, *cap, false, "cap");
            // With the handle's collider off a touch can no longer pull the rope; a further pull
            // would call EngineDrag and skip ahead in the course.
            levels::setBoxCollider(*this, *ruchka, false, "ruchka");
            Tween::position(object(), Vec3(kPanX, 0, 0), seconds);
            moveMower(Vec2(3.2f, kosilka->localPosition().y), seconds);
            break;
        case 1:
            seconds = 2;
            Tween::position(object(), Vec3(0, 0, 0), seconds);
            moveMower(Vec2(-1.3f, 0), seconds);
            break;
        case 2:
            seconds = 2;
            scaleMower(0.85f, seconds);
            moveMower(Vec2(0.5f, 0), seconds);
            break;
        case 3:
            seconds = 2;
            scaleMower(0.75f, seconds);
            moveMower(Vec2(-1.14f, 0.5f), seconds);
            break;
        case 4:
            seconds = 2;
            moveMower(Vec2(0.1f, 0.3f), seconds);
            break;
        case 5:
            seconds = 1;
            // The key is moved under the room content and made touchable as this step begins,
            // while the mower is still driving off.
            key->setParent(&object(), true);
            levels::setBoxCollider(*this, *key, true, "key");
            moveMower(Vec2(3.75f, -0.65f), seconds);
            scaleMower(1, seconds);
            break;
        case 6:
            engineAudio->stop();
            if (Exit* door = levels::firstDoor(*this)) {
                levels::setBoxCollider(*this, door->object(), true, "the Exit");
            }
            break;
        default:
            break;
    }
    // Step 6 books nothing. Should EngineDrag be called again after it, the count of 7 falls to
    // the default case and no further step is booked.
    if (engineDragCount <= 5) invoke(&Level016Controller::EngineDrag, seconds);
    ++engineDragCount;
}

}  // namespace lk
