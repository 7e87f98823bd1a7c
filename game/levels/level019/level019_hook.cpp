// The crane's hook: catching a box by its handle, and the stop at a border.
#include "game/levels/level019/level019_hook.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/tween.h"
#include "game/levels/level019/level019_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Where a caught box hangs below the hook, just behind it.
const Vec3 kHangingPlace(0, -0.9f, 0.1f);
constexpr float kCatchSeconds = 0.1f;

bool nameHas(const SceneObject& object, const char* part) {
    return object.name().find(part) != std::string::npos;
}

}  // namespace

void Level019Hook::describe(TypeBuilder<Level019Hook>& type) {
    type.base<Component>();
}

void Level019Hook::start() {
    controller = world().findFirst<Level019Controller>();
    if (!controller) levels::reportMissing(*this, "a Level019Controller");
}

void Level019Hook::onTriggerBegin(SceneObject& other) {
    Level019Controller* c = controller.get();
    SceneObject* box = other.parent();
    if (!c || !box || !nameHas(other, "handle")) return;
    if (RigidBody2D* body = box->getComponent<RigidBody2D>()) body->setKinematic(true);
    box->setParent(&object());
    c->StopButtonPress();
    TweenOptions gameClock;
    gameClock.clock = TweenClock::Game;
    Tween::position(*box, kHangingPlace, kCatchSeconds, gameClock);
    c->pointInHook->setActive(true);
}

void Level019Hook::onCollisionBegin(SceneObject& other) {
    Level019Controller* c = controller.get();
    if (c && nameHas(other, "Border")) c->StopButtonPress();
}

}  // namespace lk
