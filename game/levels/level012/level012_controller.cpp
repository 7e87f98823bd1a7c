// The twelfth room's script.
#include "game/levels/level012/level012_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tween.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Stages a map, a dig and a breaking bottle by means of tweens and active flags. ShowMap activates
// the hole, ShowHole draws it and brings out the bottle, and BreakeBotle drops that bottle and
// schedules ShowAndActivateKey, which frees the key. The steps do not check that the one before
// has run, so the order of the calls rests with the scene.
constexpr float kMapSeconds = 0.3f;
// Where the map shrinks to: the corner of its icon.
constexpr float kMapHiddenX = -1.5f;
constexpr float kMapHiddenY = -1.5f;
constexpr float kFallSeconds = 0.2f;
constexpr float kBottleFloorY = -1.45f;
// Just after the fall has ended.
constexpr double kBreakDelay = 0.21;

}  // namespace

void Level012Controller::describe(TypeBuilder<Level012Controller>& type) {
    type.base<Component>()
        .field("mapMain", &Level012Controller::mapMain)
        .require()
        .field("rightHide", &Level012Controller::rightHide)
        .require()
        .field("dirt", &Level012Controller::dirt)
        .require()
        .field("botle_1", &Level012Controller::botle_1)
        .require()
        .field("botle_2", &Level012Controller::botle_2)
        .require()
        .field("key", &Level012Controller::key)
        .require()
        .field("hole", &Level012Controller::hole)
        .require()
        .field("clickAudio", &Level012Controller::clickAudio)
        .require()
        .field("showAudio", &Level012Controller::showAudio)
        .require()
        .field("bottleAudio", &Level012Controller::bottleAudio)
        .require()
        .method("ShowMap", &Level012Controller::ShowMap)
        .method("HideMap", &Level012Controller::HideMap)
        .method("AudioClickPlay", &Level012Controller::AudioClickPlay)
        .method("ShowHole", &Level012Controller::ShowHole)
        .method("BreakeBotle", &Level012Controller::BreakeBotle)
        .method("ShowAndActivateKey", &Level012Controller::ShowAndActivateKey);
}

void Level012Controller::start() {
    // Relative to where the scene places the object, so moving it there moves the end of the slide
    // as well.
    Tween::position(*rightHide, rightHide->localPosition() + Vec3(0.2f, 0, 0), 0.1f);
}

void Level012Controller::ShowMap() {
    showAudio->play();
    SceneObject& map = *mapMain;
    // Activated before the tweens, so that the map is seen growing from its hidden size.
    map.setActive(true);
    Tween::position(map, Vec3(0, 0, map.localPosition().z), kMapSeconds);
    Tween::scale(map, Vec3(1, 1, 1), kMapSeconds);
    hole->setActive(true);
}

void Level012Controller::HideMap() {
    showAudio->play();
    SceneObject& map = *mapMain;
    Tween::position(map, Vec3(kMapHiddenX, kMapHiddenY, map.localPosition().z), kMapSeconds);
    // The map stays active at zero width and height; ShowMap scales it up again. The hole stays
    // active too, so closing the map does not undo its discovery.
    Tween::scale(map, Vec3(0, 0, 1), kMapSeconds);
}

void Level012Controller::AudioClickPlay() {
    clickAudio->play();
}

void Level012Controller::ShowHole() {
    showAudio->play();
    if (SpriteRenderer* sprite = hole->getComponent<SpriteRenderer>()) {
        sprite->setEnabled(true);
    } else {
        levels::reportMissing(*this, "the hole's sprite renderer");
    }
    // Must be active for its one-second fade to be seen.
    dirt->setActive(true);
    Tween::alpha(*dirt, 0, 1.0f);
    botle_1->setActive(true);
}

void Level012Controller::BreakeBotle() {
    SceneObject& bottle = *botle_1;
    // Read before the fall moves it: a bottle that has fallen already does not break again.
    Vec3 at = bottle.localPosition();
    Tween::position(bottle, Vec3(at.x, kBottleFloorY, at.z), kFallSeconds);
    // A bottle at y 0.5 passes and breaks after 0.21 s, when its 0.2 s fall is over; one lying at
    // -1.45 does not.
    if (at.y > 0) invoke(&Level012Controller::ShowAndActivateKey, kBreakDelay);
}

void Level012Controller::ShowAndActivateKey() {
    bottleAudio->play();
    // The broken bottle and the key leave their parents before the bottle is tilted below, so that
    // its turn cannot carry them along.
    botle_2->setParent(&object(), true);
    key->setParent(&object(), true);
    levels::setBoxCollider(*this, *key, true, "key");
    SceneObject& bottle = *botle_1;
    bottle.setWorldRotation(Quat::eulerZ(30));
    // The key's collider is on and the bottle's goes off, so a touch here no longer reaches the
    // bottle.
    levels::setBoxCollider(*this, bottle, false, "botle_1");
    // Read after the fall, so x and y keep the landing place and the tween changes only z.
    Vec3 at = bottle.localPosition();
    Tween::position(bottle, Vec3(at.x, at.y, -0.8f), 0.1f);
    botle_2->setWorldRotation(Quat::eulerZ(-50));
}

}  // namespace lk
