// The seventh room's tiles.
#include "game/levels/level007/level007_tiles.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

// Each touch flips one tile's sprite renderer and at once has the controller test the listed
// tiles, so the renderers' enabled flags are themselves the puzzle's state. The test stops at the
// first tile whose flag differs from the required one and gets to the door only when none does. A
// tile ignores touches unless its start found both the renderer and the controller.
void Level007Controller::describe(TypeBuilder<Level007Controller>& type) {
    type.base<Component>()
        .field("arrTiles", &Level007Controller::arrTiles)
        .require()
        .field("clickAudio", &Level007Controller::clickAudio)
        .require()
        .method("checkFinish", &Level007Controller::checkFinish);
}

void Level007Controller::checkFinish() {
    for (const Ref<Level007Tile>& tile : arrTiles) {
        if (!tile->checkFinishState()) return;
    }
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed_05();
}

void Level007Tile::describe(TypeBuilder<Level007Tile>& type) {
    type.base<Component>()
        .field("nededStateOnOff", &Level007Tile::nededStateOnOff)
        .method("OnTouchDown", &Level007Tile::OnTouchDown);
}

void Level007Tile::start() {
    currentSprite = object().getComponent<SpriteRenderer>();
    if (!currentSprite) levels::reportMissing(*this, "the tile's own sprite renderer");
    controller = world().findFirst<Level007Controller>();
    if (!controller) levels::reportMissing(*this, "a Level007Controller");
}

void Level007Tile::OnTouchDown() {
    SpriteRenderer* sprite = currentSprite.get();
    Level007Controller* c = controller.get();
    if (!sprite || !c) return;
    c->clickAudio->play();
    // The flip comes before the check, so the touch that completes the pattern also opens the
    // door.
    sprite->setEnabled(!sprite->enabled());
    c->checkFinish();
}

bool Level007Tile::checkFinishState() const {
    const SpriteRenderer* sprite = currentSprite.get();
    // A tile required to be off is right while its sprite is disabled. Without a renderer the
    // answer is false, so one such tile in the list keeps the door shut.
    return sprite && sprite->enabled() == nededStateOnOff;
}

}  // namespace lk
