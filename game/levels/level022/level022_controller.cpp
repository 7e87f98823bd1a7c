// The twenty-second room's script: one object at a time, and the finish.
#include "game/levels/level022/level022_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/level022/level022_draggable_object.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

constexpr float kDoorDelay = 1;
// Every object shrinks a little when all are home.
const Vec3 kHomeScale{0.9f, 0.9f, 1};
constexpr float kShrinkSeconds = 0.2f;

}  // namespace

void Level022Controller::describe(TypeBuilder<Level022Controller>& type) {
    type.base<Component>()
        .field("arrDraggableObj", &Level022Controller::arrDraggableObj)
        .require()
        .field("swipeAudio", &Level022Controller::swipeAudio)
        .require()
        .field("clickAudio", &Level022Controller::clickAudio)
        .require()
        .field("openAudio", &Level022Controller::openAudio)
        .require()
        .field("screenLock", &Level022Controller::screenLock)
        .require()
        .method("CheckFinish", &Level022Controller::CheckFinish);
}

void Level022Controller::start() {
    // One finger at a time; the next scene change lets every finger in again.
    if (Input* input = InputSystem::current()) input->setMultiTouchEnabled(false);
    screenLock->setActive(false);
}

void Level022Controller::CheckFinish() {
    screenLock->setActive(false);
    for (const Ref<Level022DraggableObject>& piece : arrDraggableObj) {
        if (!piece->isTruePosition) return;
    }
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(kDoorDelay);
    for (const Ref<Level022DraggableObject>& piece : arrDraggableObj) {
        Tween::scale(piece->object(), kHomeScale, kShrinkSeconds);
    }
    openAudio->play();
}

}  // namespace lk
