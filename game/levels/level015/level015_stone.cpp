// A stone of the fifteenth room's towers.
#include "game/levels/level015/level015_stone.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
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
    startPositionZ = object().localPosition().z;
    if (!controller) {
        // Without the towers a stone has nowhere to go: it stays put and takes no touch.
        levels::reportMissing(*this, "the Level015Controller of \"Items\"");
        isTouch = false;
        if (auto* box = object().getComponent<BoxCollider2D>()) box->setEnabled(false);
    }
}

Vec3 StounLevel15::worldPointOf(Vec2 screen) const {
    // A touch reaches a stone only through the main camera, so there is one.
    return Camera::main(world())->screenToWorld(Vec3(screen.x, screen.y, 0));
}

void StounLevel15::OnTouchDown(Vec2 pos) {
    if (!isTouch) return;
    controller->clickAudio->play();
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, kHeldZ));
    controller->deactivateAll(object());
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
    float x = object().worldPosition().x;
    int post = x < kFirstPostEnds ? 1 : x < kSecondPostEnds ? 2 : 3;
    controller->addGameObjInPosition(object(), post);
}

}  // namespace lk
