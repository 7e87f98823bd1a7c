// The contact listener.
#include "game/core/collision_listener.h"

#include "engine/core/scene_object.h"

namespace lk {

// Funnels six physics callbacks into contact, each tagged with its kind and moment. contact passes
// on only the configured pair, and OnAction then checks the other object before running the
// inherited events. With `type` Trigger and `method` Exit, only onTriggerEnd gets through.
void CollisionListener::describe(TypeBuilder<CollisionListener>& builder) {
    builder.base<EventListener>()
        .field("type", &CollisionListener::type,
               {{"Collision", Type::Collision}, {"Trigger", Type::Trigger}})
        .field("method", &CollisionListener::method,
               {{"Enter", Method::Enter}, {"Exit", Method::Exit}, {"Stay", Method::Stay}})
        .field("targetObject", &CollisionListener::targetObject);
}

void CollisionListener::onCollisionBegin(SceneObject& other) {
    contact(Type::Collision, Method::Enter, other);
}
void CollisionListener::onCollisionStay(SceneObject& other) {
    contact(Type::Collision, Method::Stay, other);
}
void CollisionListener::onCollisionEnd(SceneObject& other) {
    contact(Type::Collision, Method::Exit, other);
}
void CollisionListener::onTriggerBegin(SceneObject& other) {
    contact(Type::Trigger, Method::Enter, other);
}
void CollisionListener::onTriggerStay(SceneObject& other) {
    contact(Type::Trigger, Method::Stay, other);
}
void CollisionListener::onTriggerEnd(SceneObject& other) {
    contact(Type::Trigger, Method::Exit, other);
}

void CollisionListener::contact(Type kind, Method moment, SceneObject& other) {
    if (type == kind && method == moment) OnAction(other);
}

void CollisionListener::OnAction(SceneObject& collisionObject) {
    SceneObject* target = targetObject.get();
    // An empty handle means no filter, so once a chosen target is gone the listener reacts to
    // every object. The comparison is by identity: touching a child or a copy of the target does
    // not count.
    if (!target || target == &collisionObject) executeEvents();
}

}  // namespace lk
