// Ready-made steps for room scenes.
#include "game/levels/shared/scripting_help.h"

#include <algorithm>
#include <cmath>

#include "engine/core/name.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"
#include "game/menus/pause_actions.h"

namespace lk {

namespace {

const Name kApplyDamage("ApplyDamage");
constexpr int kDamage = 10;
constexpr float kSidewaysPush = 10;
constexpr float kDoorDelay = 1;
// Two points closer than this count as one, which keeps AngleBetweenVector2 from dividing by a
// zero length.
constexpr double kSamePlace = 1e-15;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

void ScriptingHelp::describe(TypeBuilder<ScriptingHelp>& type) {
    type.base<Component>()
        .method("moveObjectByAccelerometer", &ScriptingHelp::moveObjectByAccelerometer)
        .method("openDoor", &ScriptingHelp::openDoor)
        .method("restartLevel", &ScriptingHelp::restartLevel);
}

// Damage is sent once per collision begun, not for as long as the contact lasts. The tag must be
// exactly "Enemy".
void ScriptingHelp::onCollisionBegin(SceneObject& other) {
    if (other.tag() == "Enemy") other.callNamed(kApplyDamage, kDamage);
}

// Tilt drives the body in two ways. A y reading of -1 gives gravity scale 1, and +1 turns gravity
// upwards; an x reading of 0.5 pushes sideways with a force of 5. The force is added on each call,
// so the caller's rate matters.
void ScriptingHelp::moveObjectByAccelerometer() {
    const Input* input = InputSystem::current();
    RigidBody2D* body = object().getComponent<RigidBody2D>();
    if (!body) {
        levels::reportMissing(*this, "a 2D rigid body on its own object");
        return;
    }
    // The body is checked first, so a missing one is logged even when there is no input; missing
    // input is passed over silently.
    if (!input) return;
    Vec3 a = input->acceleration();
    body->setGravityScale(-a.y);
    body->addForce(Vec2(kSidewaysPush * a.x, 0));
}

// Gives the direction from vec1 to vec2 in degrees, measured from the positive x axis, and 0 for
// coinciding points. From (0, 0) to (0, 2) the cosine is 0 and the result 90; to (0, -2) it is
// -90.
float ScriptingHelp::AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
    double dx = static_cast<double>(vec2.x) - vec1.x;
    double dy = static_cast<double>(vec2.y) - vec1.y;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length < kSamePlace) return 0;
    // Rounding could carry the quotient just past 1 or -1, where acos yields NaN, hence the clamp.
    // acos covers only 0 to 180, so the sign is taken from the y order.
    double degrees = std::acos(std::clamp(dx / length, -1.0, 1.0)) * kDegreesPerRadian;
    return static_cast<float>(vec2.y < vec1.y ? -degrees : degrees);
}

// The sound comes first and does not depend on the door. The door must sit on an object named
// "Exit", and it is asked to open with a delay of 1.
void ScriptingHelp::openDoor() {
    levels::playSoundOf(*this, object(), "its own object");
    SceneObject* named = world().findByName("Exit");
    Exit* door = named ? named->getComponent<Exit>() : nullptr;
    if (!door) {
        levels::reportMissing(*this, "an Exit on the object named \"Exit\"");
        return;
    }
    door->openDelayed(kDoorDelay);
}

// The restart is left to the scene's first RestartLevel, so a scene that calls this by name must
// contain one; otherwise the call only logs.
void ScriptingHelp::restartLevel() {
    RestartLevel* restart = world().findFirst<RestartLevel>();
    if (!restart) {
        levels::reportMissing(*this, "a RestartLevel");
        return;
    }
    restart->restartLevel();
}

}  // namespace lk
