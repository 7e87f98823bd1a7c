// Opening a mini-game panel from a touch area.
#include "game/levels/shared/level020_mini_game_button.h"

#include "engine/core/name.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

constexpr float kOpenSeconds = 0.2f;
const Name kOnScaleGame("onScaleGame");

}  // namespace

void Level020MiniGameButton::describe(TypeBuilder<Level020MiniGameButton>& type) {
    type.base<Component>()
        .field("miniGame", &Level020MiniGameButton::miniGame)
        .require()
        .field("deleteObj", &Level020MiniGameButton::deleteObj)
        .field("notifyObject", &Level020MiniGameButton::notifyObject)
        .field("gamePosition", &Level020MiniGameButton::gamePosition)
        .field("gameScale", &Level020MiniGameButton::gameScale)
        .method("OnTouchDown", &Level020MiniGameButton::OnTouchDown);
}

// The touch position plays no part. miniGame is dereferenced without a test because describe()
// requires it.
void Level020MiniGameButton::OnTouchDown(Vec2 /*pos*/) {
    SceneObject& panel = *miniGame;
    panel.setActive(true);
    // Only x and y come from gamePosition; z is read from the panel, so opening it does not change
    // its depth.
    Vec3 target(gamePosition.x, gamePosition.y, panel.worldPosition().z);
    Tween::position(panel, target, kOpenSeconds);
    Tween::scale(panel, gameScale, kOpenSeconds);
    // With the collider off, the area takes no second touch. If the collider or the audio source
    // is missing, that step logs and the rest still runs.
    levels::setBoxCollider(*this, object(), false, "its own object");
    levels::playSoundOf(*this, object(), "its own object");
    if (SceneObject* receiver = notifyObject.get()) receiver->callNamed(kOnScaleGame);
    // Hiding comes last, so the sound has started and the message has been sent while deleteObj is
    // still active, even if it is this button or the receiver.
    if (SceneObject* hidden = deleteObj.get()) hidden->setActive(false);
}

}  // namespace lk
