// The eleventh room, a gear train: a lever drives a chain of five gears, three of which lie
// about the room and are set on their axles from the inventory. Each pull turns the chain as
// far as its gears are in place; with all of them in place each pull raises the desk lock, and
// the third such pull opens the door.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// Every reference is required: a scene that leaves one unset does not load.
class Level011Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level011Controller";
    static void describe(TypeBuilder<Level011Controller>& type);

    // Carries a 2D box collider, off while the gears turn.
    ObjectRef Lever;
    // The chain from the driving gear star_0 to the last gear star_4; star_1..star_3 start
    // inactive and are shown by their points.
    ObjectRef star_0;
    ObjectRef star_1;
    ObjectRef star_2;
    ObjectRef star_3;
    ObjectRef star_4;
    // The collectable gear items.
    ObjectRef star_1_Entity;
    ObjectRef star_2_Entity;
    ObjectRef star_3_Entity;
    // Hides a gear item until touched away.
    ObjectRef flower;
    // Raised by 0.6 at each counted pull.
    ObjectRef deskLock;
    // The running mechanism.
    Ref<AudioSource> audioStar;
    // A gear set in place, an item landing.
    Ref<AudioSource> audioTouch;

    void TouchLever();
    void deactivateMechanizm();
    void star_1_Gravitation();
    void star_2_Gravitation();
    void star_3_Gravitation();
    void audioTouchPlay();
    void DeleteFlower();

protected:
    void update() override;

private:
    // Drops a gear item from its shelf to the floor line.
    void dropItem(SceneObject& item);

    // Degrees per second of the slow gears.
    float rotationSpeed = 90;
    float dTime = 0;
    bool isMechanizmActive = false;
    // Pulls made with every gear in place.
    int step = 0;
};

// On a trigger at a missing gear's axle: an item whose pin child arrives here shows the gear.
class Level011Point : public Component {
public:
    static constexpr const char* kTypeName = "Level011Point";
    static void describe(TypeBuilder<Level011Point>& type);

    // The gear this point shows.
    ObjectRef currentStar;

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    Ref<Level011Controller> controller;
};

}  // namespace lk
