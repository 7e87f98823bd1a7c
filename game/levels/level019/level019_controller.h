// The nineteenth room, an overhead crane. The remote control found in the room moves the
// trolley left and right along its sloping rail, lowers and raises the hook and stops every
// movement. The hook catches a box by its handle; a hanging box lowered onto the floor or onto
// another box is let go and falls under physics. Once a finished movement finds every box in
// the left part of the room, the door opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class Level019Box;

// Boxes that rest or fall are children of the controller's own object; a hanging box is a
// child of the hook. Every reference is required: a scene that leaves one unset does not load.
class Level019Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level019Controller";
    static void describe(TypeBuilder<Level019Controller>& type);

    // The panel of remote buttons, inactive until the remote in the room is touched; its own
    // audio source sounds when it comes up.
    ObjectRef remoteControl;
    // The trolley on the rail; the hook and the ropes are its children.
    ObjectRef telfer;
    ObjectRef hook;
    // Stretched in y as the hook goes down.
    ObjectRef ropeLeft;
    ObjectRef ropeRight;
    // Shown while a box hangs on the hook.
    ObjectRef pointInHook;
    // The floor; its world y is where the boxes' drawing depth is measured from.
    ObjectRef bottomBorder;
    ObjectRef remoteControlInScene;
    // The crane's motor, heard while anything moves.
    Ref<AudioSource> telferAudio;
    Ref<AudioSource> hookAudio;
    Ref<AudioSource> buttonClickAudio;
    std::vector<Ref<Level019Box>> arrBox;

    void ShowRemoteControl();
    // Each movement runs at one local unit a second and ends with StopAudio.
    void LeftButtonPress();
    // Also raises the hook.
    void RightButtonPress();
    void UpButtonPress();
    // Only clicks while the hanging box rests on something.
    void DownButtonPress();
    // Halts the trolley, the hook and the ropes where they are.
    void StopButtonPress();
    // The end of a movement: the motor falls silent, every other pending end is dropped and
    // the boxes are looked at.
    void StopAudio();
    void CheckFinish();
    // The higher a box stands above the floor, the nearer it is drawn.
    void SetZpositionInBox(SceneObject* obj);

    // Whether `box` hangs on the hook.
    bool isOnHook(const SceneObject& box) const;

protected:
    void start() override;

private:
    Vec3 startTelferPosition;
    Vec3 endTelferPosition;
    Vec3 startHookPosition;
    Vec3 endHookPosition;
    float startRopeScaleY = 1;
};

}  // namespace lk
