// The scene objects the menus reach by name, and the small steps they take on them.
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace lk {

class Exit;
class SceneObject;
class World;

// The active object of that name in the running scene; null, with one error line naming the
// asking component, when the scene lacks it.
SceneObject* findMenuObject(World& world, const std::string& name, const std::string& asker);

// The door on the object "Exit"; null, with one error line, when the scene has none.
Exit* findSceneExit(World& world, const std::string& asker);

// Plays the audio source of the object "clickAudio".
void playClickAudio(World& world, const std::string& asker);

// Sets `trigger` on the animation state machine of the object called `objectName`.
void setMenuTrigger(World& world, const std::string& objectName, const std::string& trigger,
                    const std::string& asker);

// Enables or disables the first T on `object`, when there is one; a missing object or
// component is left alone, so that a look the scene does not draw needs no placeholder.
template <class T>
void setEnabledOf(SceneObject* object, bool enabled);

// Asks the scene manager for `sceneName`; false when it falls back to the first level.
bool requestMenuScene(const std::string& sceneName);

}  // namespace lk

#include "engine/core/scene_object.h"

namespace lk {

template <class T>
void setEnabledOf(SceneObject* object, bool enabled) {
    if (!object) return;
    if (T* component = object->getComponent<T>()) component->setEnabled(enabled);
}

}  // namespace lk
