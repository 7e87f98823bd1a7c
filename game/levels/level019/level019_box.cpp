// A box of the nineteenth room: let go when it lands while hanging, and its drawing depth.
#include "game/levels/level019/level019_box.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/levels/level019/level019_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

constexpr double kSettleSeconds = 0.5;

bool landsOn(const SceneObject& other) {
    const std::string& name = other.name();
    return name.find("bottom") != std::string::npos || name.find("box") != std::string::npos;
}

}  // namespace

void Level019Box::describe(TypeBuilder<Level019Box>& type) {
    type.base<Component>()
        .field("colideWithBottom", &Level019Box::colideWithBottom)
        .method("SetZposition", &Level019Box::SetZposition);
}

void Level019Box::start() {
    controller = world().findFirst<Level019Controller>();
    if (!controller) levels::reportMissing(*this, "a Level019Controller");
    colideWithBottom = true;
}

void Level019Box::onCollisionBegin(SceneObject& other) {
    Level019Controller* c = controller.get();
    if (!c || !landsOn(other)) return;
    // Only a box on the hook is let go, and only its landing stops the crane with a click: the
    // boxes settling at the start, or a loose box that comes to rest, leave the crane alone.
    if (c->isOnHook(object())) {
        c->StopButtonPress();
        if (RigidBody2D* body = object().getComponent<RigidBody2D>()) body->setKinematic(false);
        object().setParent(&c->object());
        c->pointInHook->setActive(false);
    }
    ++restingContacts;
    colideWithBottom = true;
    c->SetZpositionInBox(&object());
    invoke(&Level019Box::SetZposition, kSettleSeconds);
}

void Level019Box::onCollisionEnd(SceneObject& other) {
    if (!landsOn(other)) return;
    if (restingContacts > 0) --restingContacts;
    colideWithBottom = restingContacts > 0;
}

void Level019Box::SetZposition() {
    if (Level019Controller* c = controller.get()) c->SetZpositionInBox(&object());
}

}  // namespace lk
