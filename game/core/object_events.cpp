// The on/off/over switch of an object's parts.
#include "game/core/object_events.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/own_sound.h"

namespace lk {

// Gives event delegates, which call by name, simple ways to change one part of the object. Every
// state change ends in the two-argument setState, the one place that touches the parts. The
// callers differ in what they take from the scene-set fields: runAction uses both the target and
// the action, the turn and switch methods use the target only, and the methods named after a part
// use neither. Switching reads the state through isEnabled and writes its opposite.
void ObjectEvents::describe(TypeBuilder<ObjectEvents>& type) {
    type.base<Component>()
        .field("targetObject", &ObjectEvents::targetObject,
               {{"SceneObject", Object::SceneObject},
                {"Sprite", Object::Sprite},
                {"Collider", Object::Collider},
                {"RigidBody", Object::RigidBody}})
        .field("targetAction", &ObjectEvents::targetAction,
               {{"Off", Action::Off}, {"On", Action::On}, {"Swith", Action::Swith}})
        .method("runAction", &ObjectEvents::runAction)
        .method("setState", static_cast<void (ObjectEvents::*)(bool)>(&ObjectEvents::setState))
        .method("turnOn", &ObjectEvents::turnOn)
        .method("turnOff", &ObjectEvents::turnOff)
        .method("switchState", &ObjectEvents::switchState)
        .method("objectOn", &ObjectEvents::objectOn)
        .method("objectOff", &ObjectEvents::objectOff)
        .method("spriteOn", &ObjectEvents::spriteOn)
        .method("spriteOff", &ObjectEvents::spriteOff)
        .method("colliderOn", &ObjectEvents::colliderOn)
        .method("colliderOff", &ObjectEvents::colliderOff)
        .method("rigidbodyOn", &ObjectEvents::rigidbodyOn)
        .method("rigidbodyOff", &ObjectEvents::rigidbodyOff)
        .method("playSound", &ObjectEvents::playSound);
}

// An action outside the three named values matches no case and changes nothing.
void ObjectEvents::runAction() {
    switch (targetAction) {
        case Action::Off:
            setState(targetObject, false);
            break;
        case Action::On:
            setState(targetObject, true);
            break;
        case Action::Swith:
            setState(targetObject, !isEnabled());
            break;
    }
}

// A missing part is reported and counts as off. Switching it over therefore goes on to setState
// with true, which reports it again: two error lines for one call.
bool ObjectEvents::isEnabled() const {
    SceneObject& self = object();
    switch (targetObject) {
        case Object::SceneObject:
            return self.activeSelf();
        case Object::Sprite:
            if (auto* sprite = self.getComponent<SpriteRenderer>()) return sprite->enabled();
            reportMissing("sprite renderer");
            return false;
        case Object::Collider:
            if (auto* collider = self.getComponent<Collider2D>()) return collider->enabled();
            reportMissing("2D collider");
            return false;
        case Object::RigidBody:
            // Kinematic means off, so the flag is negated here and again in setState. The two must
            // agree: with only one negation, switching over would write back the state it had just
            // read.
            if (auto* body = self.getComponent<RigidBody2D>()) return !body->isKinematic;
            reportMissing("2D rigid body");
            return false;
    }
    // Reached when the target holds a number outside the four named values. Such a target counts
    // as off, and setState does nothing with it.
    log::error("ObjectActivity: Target - not handled!");
    return false;
}

// Takes the part from the scene-set target but ignores the scene-set action.
void ObjectEvents::setState(bool isEnabled) {
    setState(targetObject, isEnabled);
}

// Works on the part passed in, whatever the target field says. A missing part costs an error line
// and leaves the rest of the object unchanged.
void ObjectEvents::setState(Object component, bool isEnabled) {
    SceneObject& self = object();
    switch (component) {
        case Object::SceneObject:
            self.setActive(isEnabled);
            return;
        case Object::Sprite:
            if (auto* sprite = self.getComponent<SpriteRenderer>()) {
                sprite->setEnabled(isEnabled);
            } else {
                reportMissing("sprite renderer");
            }
            return;
        case Object::Collider:
            if (auto* collider = self.getComponent<Collider2D>()) {
                collider->setEnabled(isEnabled);
            } else {
                reportMissing("2D collider");
            }
            return;
        case Object::RigidBody:
            if (auto* body = self.getComponent<RigidBody2D>()) {
                body->setKinematic(!isEnabled);
            } else {
                reportMissing("2D rigid body");
            }
            return;
    }
}

void ObjectEvents::turnOn() {
    setState(targetObject, true);
}
void ObjectEvents::turnOff() {
    setState(targetObject, false);
}
void ObjectEvents::switchState() {
    setState(targetObject, !isEnabled());
}
// From here to rigidbodyOff the part is fixed by the method, so one component can drive several
// parts of its object without its target being changed.
void ObjectEvents::objectOn() {
    setState(Object::SceneObject, true);
}
void ObjectEvents::objectOff() {
    setState(Object::SceneObject, false);
}
void ObjectEvents::spriteOn() {
    setState(Object::Sprite, true);
}
void ObjectEvents::spriteOff() {
    setState(Object::Sprite, false);
}
void ObjectEvents::colliderOn() {
    setState(Object::Collider, true);
}
void ObjectEvents::colliderOff() {
    setState(Object::Collider, false);
}
void ObjectEvents::rigidbodyOn() {
    setState(Object::RigidBody, true);
}
void ObjectEvents::rigidbodyOff() {
    setState(Object::RigidBody, false);
}
// Depends on neither the target nor the action.
void ObjectEvents::playSound() {
    playOwnAudioSource(object());
}

// Names the object so that the scene entry can be found. For an object called Door without a
// collider the line reads: ObjectEvents on "Door": no 2D collider on the scene object.
void ObjectEvents::reportMissing(const char* part) const {
    log::error(std::string("ObjectEvents on \"") + object().name() + "\": no " + part +
               " on the scene object");
}

}  // namespace lk
