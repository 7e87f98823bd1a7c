// Switches parts of its own scene object on, off or over, and plays its sound; called by
// event delegates.
#pragma once

#include "engine/core/component.h"

namespace lk {

class ObjectEvents : public Component {
public:
    static constexpr const char* kTypeName = "ObjectEvents";
    static void describe(TypeBuilder<ObjectEvents>& type);

    // The part acted on. RigidBody: "on" is dynamic, "off" is kinematic.
    enum class Object : int { SceneObject = 0, Sprite = 1, Collider = 2, RigidBody = 3 };
    enum class Action : int { Off = 0, On = 1, Swith = 2 };

    Object targetObject = Object::SceneObject;
    Action targetAction = Action::Off;

    void runAction();
    // The current state of the part named by `targetObject`; the own active flag for the
    // scene object, not its state in the hierarchy.
    bool isEnabled() const;
    void setState(bool isEnabled);
    void setState(Object component, bool isEnabled);

    void turnOn();
    void turnOff();
    void switchState();
    void objectOn();
    void objectOff();
    void spriteOn();
    void spriteOff();
    void colliderOn();
    void colliderOff();
    void rigidbodyOn();
    void rigidbodyOff();
    void playSound();

private:
    void reportMissing(const char* part) const;
};

}  // namespace lk
