// Runs its events at 2D contacts of one kind and moment, optionally with one object only.
#pragma once

#include "engine/core/handle.h"
#include "game/core/event_listener.h"

namespace lk {

class SceneObject;

class CollisionListener : public EventListener {
public:
    static constexpr const char* kTypeName = "CollisionListener";
    static void describe(TypeBuilder<CollisionListener>& type);

    enum class Type : int { Collision = 0, Trigger = 1 };
    enum class Method : int { Enter = 0, Exit = 1, Stay = 2 };

    // Solid collisions or trigger contacts. (The name hides Component::type() on this class;
    // reach the registry table through a Component reference.)
    Type type = Type::Collision;
    Method method = Method::Enter;
    // When set (and still there), only contacts with this very object count.
    ObjectRef targetObject;

protected:
    void onCollisionBegin(SceneObject& other) override;
    void onCollisionStay(SceneObject& other) override;
    void onCollisionEnd(SceneObject& other) override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerStay(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;

private:
    void contact(Type kind, Method moment, SceneObject& other);
    void OnAction(SceneObject& collisionObject);
};

}  // namespace lk
