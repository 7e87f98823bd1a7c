// Small steps every level script takes on the room's objects.
#include "game/levels/shared/level_steps.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/flow/exit.h"

namespace lk::levels {

namespace {

// Builds the start of each log line, such as: ScriptingHelp on "Player". The object's name tells
// apart several copies of one script.
std::string who(const Component& script) {
    return script.type().name() + " on \"" + script.object().name() + "\"";
}

}  // namespace

// The words of `what` go straight into the sentence, so pass a noun phrase: "a RestartLevel" gives
// "a RestartLevel is not in the scene".
void reportMissing(const Component& script, const char* what) {
    log::error(who(script) + ": " + what + " is not in the scene");
}

// A missing source is logged and not returned to the caller, whose later steps run regardless.
// `field` appears only in the log text.
void playSoundOf(const Component& script, SceneObject& object, const char* field) {
    AudioSource* source = object.getComponent<AudioSource>();
    if (!source) {
        log::error(who(script) + ": \"" + object.name() + "\" (" + field + ") has no audio source");
        return;
    }
    source->play();
}

void setBoxCollider(const Component& script, SceneObject& object, bool enabled, const char* field) {
    BoxCollider2D* box = object.getComponent<BoxCollider2D>();
    if (!box) {
        log::error(who(script) + ": \"" + object.name() + "\" (" + field +
                   ") has no 2D box collider");
        return;
    }
    box->setEnabled(enabled);
}

// Unlike the setters, this takes no script and logs nothing: a missing collider is an ordinary
// answer here, the same as one switched off.
bool boxColliderEnabled(const SceneObject& object) {
    const BoxCollider2D* box = object.getComponent<BoxCollider2D>();
    return box && box->enabled();
}

// Only the presence of an animator is checked here; the trigger's name is passed on as given.
void setTrigger(const Component& script, SceneObject& object, const char* trigger,
                const char* field) {
    Animator* animator = object.getComponent<Animator>();
    if (!animator) {
        log::error(who(script) + ": \"" + object.name() + "\" (" + field +
                   ") has no animator for the trigger \"" + trigger + "\"");
        return;
    }
    animator->setTrigger(trigger);
}

// The search goes by component type, so the door's object may have any name. Callers must test the
// result, as the log line does not stop them.
Exit* firstDoor(const Component& script) {
    Exit* door = script.world().findFirst<Exit>();
    if (!door) log::error(who(script) + ": the scene has no Exit");
    return door;
}

}  // namespace lk::levels
