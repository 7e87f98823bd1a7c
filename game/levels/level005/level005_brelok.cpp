// The fifth room's maze.
#include "game/levels/level005/level005_brelok.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/items/entity.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// A touch-down records where the finger landed and arms one move; the first drag message spends
// it, and its direction is looked up in the step table to find the next point. The keychain then
// glides there by a tween while the end sound waits for the same length of time. The step index,
// not the keychain's place on the screen, decides what a swipe or a tap does, and once it reaches
// the last row a touch-down also arms the pickup. The controller, looked up once at the start,
// supplies the points and the sounds.
constexpr int kLastStep = 9;
// Both the glide and the wait before the end sound use this time, so the click falls on the
// arrival.
constexpr float kMoveSeconds = 0.2f;
// No way in that direction.
constexpr int kNone = -1;

// For each step, where Top, Bottom, Left and Right lead (in the order of Direction).
constexpr std::array<std::array<int, 4>, kLastStep + 1> kPath = {{
    {kNone, kNone, kNone, 1},
    {2, kNone, 0, kNone},
    {kNone, 1, kNone, 3},
    {kNone, 4, 2, kNone},
    {3, 5, kNone, 5},
    {6, kNone, 4, kNone},
    {7, 5, kNone, 7},
    {kNone, 8, 6, kNone},
    {7, kNone, kNone, 9},
    {kNone, kNone, kNone, kNone},
}};

}  // namespace

void Level005Controller::describe(TypeBuilder<Level005Controller>& type) {
    type.base<Component>()
        .field("arrPoints", &Level005Controller::arrPoints)
        .require()
        .field("clickAudio", &Level005Controller::clickAudio)
        .require()
        .field("tapAydio", &Level005Controller::tapAydio)
        .require()
        .field("swipeAudio", &Level005Controller::swipeAudio)
        .require();
}

void Level005Brelok::describe(TypeBuilder<Level005Brelok>& type) {
    type.base<Component>()
        .field("startPoint", &Level005Brelok::startPoint)
        .field("moveAllowed", &Level005Brelok::moveAllowed)
        .field("sensetiviti", &Level005Brelok::sensetiviti)
        .field("currentStep", &Level005Brelok::currentStep)
        .field("currenDirection", &Level005Brelok::currenDirection,
               {{"Top", Direction::Top},
                {"Bottom", Direction::Bottom},
                {"Left", Direction::Left},
                {"Right", Direction::Right}})
        .method("OnTouchDown", &Level005Brelok::OnTouchDown)
        .method("OnTouchDrag", &Level005Brelok::OnTouchDrag)
        .method("OnTouchUp", &Level005Brelok::OnTouchUp)
        .method("playMoveEndAudio", &Level005Brelok::playMoveEndAudio);
}

void Level005Brelok::start() {
    controller = world().findFirst<Level005Controller>();
    if (!controller) levels::reportMissing(*this, "a Level005Controller");
}

// From step 1 a swipe up reads kPath[1][0] and gives 2, while a swipe right reads kNone and leaves
// the step at 1. A step outside 0 to 9 comes back unchanged, because it would index past the
// table.
int Level005Brelok::nextStep(int step, Direction direction) {
    if (step < 0 || step > kLastStep) return step;
    int to = kPath[step][static_cast<int>(direction)];
    return to == kNone ? step : to;
}

void Level005Brelok::OnTouchDown(Vec2 position) {
    startPoint = position;
    moveAllowed = true;
    if (Level005Controller* c = controller.get()) c->tapAydio->play();
    if (currentStep != kLastStep) return;
    // At the end of the path the release of this touch takes the keychain.
    if (Entity* entity = object().getComponent<Entity>()) {
        entity->clickToPickUpTurnOn();
    } else {
        levels::reportMissing(*this, "the keychain's Entity");
    }
}

void Level005Brelok::OnTouchDrag(Vec2 position) {
    if (!moveAllowed) return;
    // Only the first drag message of a touch decides; a touch spent short of a swipe is over.
    moveAllowed = false;
    float dx = std::fabs(startPoint.x - position.x);
    float dy = std::fabs(startPoint.y - position.y);
    if (std::hypot(dx, dy) < sensetiviti) return;
    Level005Controller* c = controller.get();
    if (!c) return;
    c->swipeAudio->play();
    // The longer axis wins, and equal distances count as vertical. From (100, 100) to (130, 110)
    // dx is 30 and dy 10, so the swipe is Right; to (110, 70) it is Bottom, as a smaller y is
    // lower on the screen.
    if (dx > dy) {
        currenDirection = position.x < startPoint.x ? Direction::Left : Direction::Right;
    } else {
        currenDirection = position.y < startPoint.y ? Direction::Bottom : Direction::Top;
    }
    currentStep = nextStep(currentStep, currenDirection);
    SceneObject* point = currentStep < static_cast<int>(c->arrPoints.size())
                             ? c->arrPoints[currentStep].get()
                             : nullptr;
    if (!point) {
        levels::reportMissing(*this, "the path point of the current step");
        return;
    }
    // A swipe the path does not allow still moves: back onto the point where it stands.
    Vec3 target = point->localPosition();
    // The keychain keeps its own z, so a point placed at another depth cannot move it in front of
    // or behind its surroundings.
    Tween::position(object(), Vec3(target.x, target.y, object().localPosition().z), kMoveSeconds);
    invoke(&Level005Brelok::playMoveEndAudio, kMoveSeconds);
}

void Level005Brelok::playMoveEndAudio() {
    if (Level005Controller* c = controller.get()) c->clickAudio->play();
}

}  // namespace lk
