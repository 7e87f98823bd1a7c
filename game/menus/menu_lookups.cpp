// Name lookups and shared steps of the menu components.
#include "game/menus/menu_lookups.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/flow/exit.h"
#include "game/flow/scenes_manager.h"

namespace lk {

// Gives the menu components their lookups by object name and the steps built on them. The other
// lookups go through this one, which logs a miss under the asker's name and returns null; they
// then stop, so a scene that lacks an object loses that step only.
SceneObject* findMenuObject(World& world, const std::string& name, const std::string& asker) {
    SceneObject* found = world.findByName(name);
    if (!found) log::error(asker + ": the scene has no active object \"" + name + "\"");
    return found;
}

// Null has two causes, each with its own log line: no object "Exit", or one without the door
// component. Callers must check for it.
Exit* findSceneExit(World& world, const std::string& asker) {
    SceneObject* holder = findMenuObject(world, "Exit", asker);
    if (!holder) return nullptr;
    Exit* door = holder->getComponent<Exit>();
    if (!door) log::error(asker + ": \"Exit\" has no door component");
    return door;
}

void playClickAudio(World& world, const std::string& asker) {
    SceneObject* holder = findMenuObject(world, "clickAudio", asker);
    if (!holder) return;
    if (AudioSource* source = holder->getComponent<AudioSource>()) {
        source->play();
    } else {
        log::error("No audio source found on scene object " + holder->name());
    }
}

void setMenuTrigger(World& world, const std::string& objectName, const std::string& trigger,
                    const std::string& asker) {
    SceneObject* target = findMenuObject(world, objectName, asker);
    if (!target) return;
    if (Animator* animator = target->getComponent<Animator>()) {
        animator->setTrigger(trigger);
    } else {
        log::error(asker + ": \"" + objectName + "\" has no animator for \"" + trigger + "\"");
    }
}

bool requestMenuScene(const std::string& sceneName) {
    ScenesManager* scenes = ScenesManager::Instance();
    // Also false without a scene manager, as the test stops before the call; otherwise the answer
    // is the manager's own.
    return scenes && scenes->changeScene(sceneName);
}

}  // namespace lk
