// A stone of the fifteenth room's towers.
#include "game/levels/level015/level015_stone.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/levels/level015/level015_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// A held stone is drawn in front of the others.
constexpr float kHeldZ = -2.0f;
// Where the posts' catchment areas meet, in world x.
constexpr float kFirstPostEnds = -1.0f;
constexpr float kSecondPostEnds = 0.7f;

}  // namespace

void StounLevel15::describe(TypeBuilder<StounLevel15>& type) {
    type.base<Component>()
        .field("isTouch", &StounLevel15::isTouch)
        .field("size", &StounLevel15::size)
        .method("OnTouchDown", &StounLevel15::OnTouchDown)
        .method("OnTouchDrag", &StounLevel15::OnTouchDrag)
        .method("OnTouchUp", &StounLevel15::OnTouchUp);
}

void StounLevel15::start() {
    SceneObject* items = world().findByName("Items");
    controller = items ? items->getComponent<Level015Controller>() : nullptr;
    if (!controller) levels::reportMissing(*this, "the Level015Controller of \"Items\"");
    startPositionZ = object().localPosition().z;
}

Vec3 StounLevel15::worldPointOf(Vec2 screen) const {
    const Camera* camera = Camera::main(world());
    if (!camera) {
        levels::reportMissing(*this, "a main camera");
        return object().worldPosition();
    }
    return camera->screenToWorld(Vec3(screen.x, screen.y, 0));
}

void StounLevel15::OnTouchDown(Vec2 pos) {
    if (!isTouch) return;
    Level015Controller* c = controller.get();
    if (c) c->clickAudio->play();
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, kHeldZ));
    if (c) c->deactivateAll(object());
    dragStartPos = object().worldPosition();
    touchDragStartPos = dragStartPos - worldPointOf(pos);
}

void StounLevel15::OnTouchDrag(Vec2 pos) {
    if (!isTouch || !levels::boxColliderEnabled(object())) return;
    object().setWorldPosition(worldPointOf(pos) + touchDragStartPos);
}

void StounLevel15::OnTouchUp() {
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, startPositionZ));
    Level015Controller* c = controller.get();
    if (!c) return;
    float x = object().worldPosition().x;
    int post = x < kFirstPostEnds ? 1 : x < kSecondPostEnds ? 2 : 3;
    c->addGameObjInPosition(object(), post);
}

}  // namespace lk
