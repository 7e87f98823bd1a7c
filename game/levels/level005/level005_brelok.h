// The fifth room, a maze: the keychain is swiped from point to point along a fixed path of ten
// points, one step per touch, and at the last point a tap takes it into the inventory.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;

// Holds the path and the sounds; it has no operations of its own. Every reference is
// required: a scene that leaves one unset does not load.
class Level005Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level005Controller";
    static void describe(TypeBuilder<Level005Controller>& type);

    // The path, from the start (0) to the end (9). The points share the keychain's parent,
    // so their local positions are the keychain's targets.
    std::vector<ObjectRef> arrPoints;
    // Played when a move ends.
    Ref<AudioSource> clickAudio;
    // Played at every touch of the keychain.
    Ref<AudioSource> tapAydio;
    // Played at every swipe that is long enough to count.
    Ref<AudioSource> swipeAudio;
};

// On the keychain, which also carries an Entity (with clickToPickUp off in the scene, or the
// first release would take it at the start) and a 2D collider for touches.
class Level005Brelok : public Component {
public:
    static constexpr const char* kTypeName = "Level005Brelok";
    static void describe(TypeBuilder<Level005Brelok>& type);

    enum class Direction : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // Screen position of the last touch-down, in pixels.
    Vec2 startPoint;
    // The current touch may still make a move: only its first drag message can.
    bool moveAllowed = true;
    // The least drag distance, in screen pixels, that counts as a swipe.
    float sensetiviti = 1;
    // Index of the point where the keychain stands.
    int currentStep = 0;
    Direction currenDirection = Direction::Top;

    void OnTouchDown(Vec2 position);
    void OnTouchDrag(Vec2 position);
    void OnTouchUp() {}
    void playMoveEndAudio();

protected:
    void start() override;

private:
    // The step a swipe in `direction` leads to from `step`; `step` itself where the path has
    // no way that direction.
    static int nextStep(int step, Direction direction);

    Ref<Level005Controller> controller;
};

}  // namespace lk
