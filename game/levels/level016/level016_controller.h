// The sixteenth room, the lawn: the key is lost in the tall grass and the mower has no fuel.
// The cap comes off the tank, the can goes into the opening, the petrol is poured (the cap
// goes back on by itself), and with fuel in the tank the third pull of the starter rope starts
// the engine. The mower then drives its fixed course over the lawn, the grass it passes fades,
// the key comes free, and at the end the door takes the key.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class Entity;

// On the room content: the course's first step pans it to the right screen and the second
// brings it back. Every reference is required: a scene that leaves one unset does not load.
class Level016Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level016Controller";
    static void describe(TypeBuilder<Level016Controller>& type);

    // The mower: a 2D box collider and a Level016Engine, both off until the engine starts.
    ObjectRef kosilka;
    // The tank's cap, with a 2D box collider.
    ObjectRef cap;
    // The starter rope, stretched in y when pulled.
    ObjectRef rope;
    // The exhaust smoke.
    ObjectRef smock;
    // The rope's handle, with a 2D box collider.
    ObjectRef ruchka;
    // The can set at the tank opening: inactive, and not drawn until it is set there.
    ObjectRef leyka;
    // The stream of petrol, with its audio source; inactive.
    ObjectRef benzine;
    // The key in the grass; its 2D box collider is off until the mower has passed.
    ObjectRef key;
    Ref<AudioSource> capAudio;
    // The running engine.
    Ref<AudioSource> engineAudio;
    // A pull that does not start the engine.
    Ref<AudioSource> engineStartAudio;
    Ref<AudioSource> clickAudio;
    // The petrol item.
    Ref<Entity> benzEntity;

    void CapRemove();
    void HideCup();
    void LeykaActivate();
    // Pours the petrol, only once the can is in the opening.
    void ActivateBenz();
    void DeleteBenzine();
    // A pull of the rope.
    void EnginePlay();
    void CrankInStartPosition();
    // One step of the mower's course.
    void EngineDrag();

protected:
    void start() override;

private:
    void moveMower(Vec2 to, float seconds);
    void scaleMower(float scale, float seconds);

    Vec3 startRopeScale;
    Vec3 startCrancPosition;
    bool engineFuelFull = false;
    int startEngineCount = 0;
    int engineDragCount = 0;
};

}  // namespace lk
