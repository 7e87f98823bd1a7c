// Small steps every level script takes on the room's objects: sounds, colliders, animation
// triggers and the door. The objects come from references the scene must set; a component
// the object lacks is reported with one log line naming the script and the field, and the
// step then does nothing.
#pragma once

#include "engine/core/component.h"

namespace lk {

class Exit;

namespace levels {

// Plays the first audio source of `object`.
void playSoundOf(const Component& script, SceneObject& object, const char* field);
// Switches the first 2D box collider of `object` on or off.
void setBoxCollider(const Component& script, SceneObject& object, bool enabled, const char* field);
// Whether `object` has a 2D box collider that is switched on; false without one.
bool boxColliderEnabled(const SceneObject& object);
void setTrigger(const Component& script, SceneObject& object, const char* trigger,
                const char* field);
// The first door of the loaded scene, or null with a log line.
Exit* firstDoor(const Component& script);
// Says that `what`, which `script` looks up in the running scene, is not there.
void reportMissing(const Component& script, const char* what);

}  // namespace levels
}  // namespace lk
