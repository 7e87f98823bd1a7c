// A set of ready-made steps that a room's scene can call: a damage message on contact, movement
// by the phone's tilt, opening the door and restarting the room.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

// Its object carries the audio source that openDoor plays and, for moveObjectByAccelerometer,
// a 2D rigid body. A scene that makes objects tagged "Enemy" collide with it brings their
// receiver of "ApplyDamage".
class ScriptingHelp : public Component {
public:
    static constexpr const char* kTypeName = "ScriptingHelp";
    static void describe(TypeBuilder<ScriptingHelp>& type);

    // Gravity follows the phone's tilt towards the player, a push its tilt sideways.
    void moveObjectByAccelerometer();
    // Degrees from the x axis to the line from vec1 to vec2, 0 to 180, negative when vec2 lies
    // below vec1; 0 for two points at one place.
    static float AngleBetweenVector2(Vec2 vec1, Vec2 vec2);
    // The door named "Exit" opens a second later.
    void openDoor();
    void restartLevel();

protected:
    void onCollisionBegin(SceneObject& other) override;
};

}  // namespace lk
