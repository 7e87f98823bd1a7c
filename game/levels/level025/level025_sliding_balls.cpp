// The sliding-balls room.
#include "game/levels/level025/level025_sliding_balls.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Distances in the local units of the mini-game's root: one place along the horizontal line,
// one row along a vertical line.
constexpr float kHorizontalShift = 1.4f;
// The two limits below lie 1.75 apart, less than this shift, so a line between them leaves that
// band with one swipe. A ball at -1.3 goes up to 0.8, above -0.45, or down to -3.4, below -2.2,
// and the next swipe the same way is refused.
constexpr float kVerticalShift = 2.1f;
// A ball above this local y is in the top row, one below the other limit in the bottom row.
constexpr float kTopRowAbove = -0.45f;
constexpr float kBottomRowBelow = -2.2f;
constexpr float kShiftSeconds = 0.3f;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Balls are told from other colliders by name alone, and the match is case-sensitive:
// "main_circle" passes, "Circle" does not.
bool isBall(const SceneObject& o) {
    return contains(o.name(), "circle");
}

// The lists are also scene fields, so a ball may already be in one when its first contact is
// reported; it must still be listed once.
void addOnce(std::vector<ObjectRef>& list, SceneObject& ball) {
    for (const ObjectRef& r : list) {
        if (r.get() == &ball) return;
    }
    list.emplace_back(&ball);
}

// Every entry of the ball goes, because a list filled by the scene may hold it more than once. A
// ball that is not listed changes nothing.
void removeAll(std::vector<ObjectRef>& list, SceneObject& ball) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const ObjectRef& r) { return r.get() == &ball; }),
               list.end());
}

// The target is absolute, worked out from where each ball is at the moment of the call. All balls
// get the same offset, so the spacing of the line is kept.
void tweenBy(const std::vector<ObjectRef>& balls, Vec3 offset) {
    // A copy: a tween of 0 s could report contacts that change the list while it is walked.
    std::vector<ObjectRef> snapshot = balls;
    for (const ObjectRef& r : snapshot) {
        if (SceneObject* ball = r.get()) {
            Tween::position(*ball, ball->localPosition() + offset, kShiftSeconds);
        }
    }
}

// The result may be null, after a log line. Callers keep it in a handle and test that handle
// before each use.
Level001ControllerOLD* findController(const Component& who) {
    Level001ControllerOLD* c = who.world().findFirst<Level001ControllerOLD>();
    if (!c) levels::reportMissing(who, "a Level001ControllerOLD");
    return c;
}

}  // namespace

// Requiring a Level001StartEnd on both ends is what lets shiftHorizontal read isEmpty without a
// null check. The four line lists are not required, as trigger contacts fill them.
void Level001ControllerOLD::describe(TypeBuilder<Level001ControllerOLD>& type) {
    type.base<Component>()
        .field("finish", &Level001ControllerOLD::finish)
        .require<Level001StartEnd>()
        .field("start", &Level001ControllerOLD::start)
        .require<Level001StartEnd>()
        .field("arrVertical1", &Level001ControllerOLD::arrVertical1)
        .field("arrVertical2", &Level001ControllerOLD::arrVertical2)
        .field("arrVertical3", &Level001ControllerOLD::arrVertical3)
        .field("arrHorizontal", &Level001ControllerOLD::arrHorizontal)
        .field("swipeAudio", &Level001ControllerOLD::swipeAudio)
        .require()
        .field("magicAudio", &Level001ControllerOLD::magicAudio)
        .require()
        .method("scaleMinigame", &Level001ControllerOLD::scaleMinigame)
        .method("finishLevel", &Level001ControllerOLD::finishLevel)
        .method("hideMinigame", &Level001ControllerOLD::hideMinigame)
        .method("openDoor", &Level001ControllerOLD::openDoor);
}

// Null for an unknown number is part of the contract: a ball that has touched no vertical line
// reports 0, and shiftVertical relies on getting null for it.
std::vector<ObjectRef>* Level001ControllerOLD::verticalLine(int number) {
    switch (number) {
        case 1:
            return &arrVertical1;
        case 2:
            return &arrVertical2;
        case 3:
            return &arrVertical3;
        default:
            return nullptr;
    }
}

void Level001ControllerOLD::playSwipe() {
    swipeAudio->play();
}

// Both tweens run over the same 0.2 s, so the game grows and moves into place as one motion. The z
// scale stays 1.
void Level001ControllerOLD::scaleMinigame() {
    Tween::scale(object(), Vec3(0.55f, 0.55f, 1), 0.2f);
    Tween::position(object(), Vec3(0, 1, 0), 0.2f);
    playSwipe();
}

// First step of a timed chain: the colliders go off now, the shrinking starts 0.5 s later and the
// door follows 0.6 s after that.
void Level001ControllerOLD::finishLevel() {
    magicAudio->play();
    // Copies: switching a collider off ends its contacts, which edits these lists.
    std::vector<ObjectRef> balls;
    // A ball standing where a vertical line meets the horizontal one is in two lists and so is
    // copied twice; its collider is then merely switched off a second time.
    for (const auto* list : {&arrVertical1, &arrVertical2, &arrVertical3, &arrHorizontal}) {
        balls.insert(balls.end(), list->begin(), list->end());
    }
    for (const ObjectRef& r : balls) {
        SceneObject* ball = r.get();
        if (!ball) continue;
        if (CircleCollider2D* circle = ball->getComponent<CircleCollider2D>()) {
            circle->setEnabled(false);
        }
    }
    invoke(&Level001ControllerOLD::hideMinigame, 0.5);
}

void Level001ControllerOLD::hideMinigame() {
    Tween::scale(object(), Vec3(0, 0, 0), 0.5f);
    // The shrink takes 0.5 s, so the door opens 0.1 s after the mini-game has vanished. The root
    // is only scaled to zero, not deactivated, and openDoor still plays its sound.
    invoke(&Level001ControllerOLD::openDoor, 0.6);
}

// A root without an audio source costs only the chime and a log line, and the door still opens. A
// missing "Exit" object, or one without an Exit component, ends the chain here.
void Level001ControllerOLD::openDoor() {
    levels::playSoundOf(*this, object(), "the mini-game's own object");
    SceneObject* exitObject = world().findByName("Exit");
    Exit* door = exitObject ? exitObject->getComponent<Exit>() : nullptr;
    if (!door) {
        levels::reportMissing(*this, "the door \"Exit\"");
        return;
    }
    door->openDelayed_1();
}

void Level001Ball::describe(TypeBuilder<Level001Ball>& type) {
    type.base<Component>()
        .method("swipeLeft", &Level001Ball::swipeLeft)
        .method("swipeRight", &Level001Ball::swipeRight)
        .method("swipeUp", &Level001Ball::swipeUp)
        .method("swipeDown", &Level001Ball::swipeDown);
}

// The controller is looked up once and kept; without one, the swipes of this ball do nothing, not
// even sound.
void Level001Ball::start() {
    controller = findController(*this);
}

// The whole line moves left, so the left end, start, has to be free; otherwise the ball standing
// there would be pushed off the line. swipeRight mirrors this with finish.
void Level001Ball::swipeLeft() {
    if (Level001ControllerOLD* c = controller.get()) shiftHorizontal(-kHorizontalShift, c->start);
}

void Level001Ball::swipeRight() {
    if (Level001ControllerOLD* c = controller.get()) shiftHorizontal(kHorizontalShift, c->finish);
}

// Precondition: the caller has already found the controller, since it is used here without a test.
// blockingEnd is the end that the line moves towards.
void Level001Ball::shiftHorizontal(float dx, const ObjectRef& blockingEnd) {
    Level001ControllerOLD* c = controller.get();
    // Both ends are required to carry a Level001StartEnd.
    if (blockingEnd->getComponent<Level001StartEnd>()->isEmpty) {
        tweenBy(c->arrHorizontal, Vec3(dx, 0, 0));
    }
    // The sound answers every swipe, a refused one too.
    c->playSwipe();
}

void Level001Ball::swipeUp(SceneObject* ball) {
    shiftVertical(ball, kVerticalShift);
}

void Level001Ball::swipeDown(SceneObject* ball) {
    shiftVertical(ball, -kVerticalShift);
}

// The line comes from the ball passed in, not from the ball this component sits on, so one
// Level001Ball can serve swipes on any ball. A null ball, or one without the component, is logged
// and still answered with the sound.
void Level001Ball::shiftVertical(SceneObject* ball, float dy) {
    Level001ControllerOLD* c = controller.get();
    if (!c) return;
    Level001Ball* swiped = ball ? ball->getComponent<Level001Ball>() : nullptr;
    if (!swiped) {
        levels::reportMissing(*this, "the swiped ball's Level001Ball");
        c->playSwipe();
        return;
    }
    // A ball that has touched no vertical line yet has no line to shift: the swipe only sounds.
    std::vector<ObjectRef>* line = c->verticalLine(swiped->currentVerticalLine());
    if (line) {
        // One ball at the limit holds back the whole line. With balls at -0.4 and -1.0 an upward
        // swipe is refused, as -0.4 is above -0.45; a downward one passes, as neither is below
        // -2.2. The sign of dy selects the limit, and entries whose object is gone are ignored.
        bool atLimit = std::any_of(line->begin(), line->end(), [&](const ObjectRef& r) {
            SceneObject* o = r.get();
            if (!o) return false;
            float y = o->localPosition().y;
            return dy > 0 ? y > kTopRowAbove : y < kBottomRowBelow;
        });
        if (!atLimit) tweenBy(*line, Vec3(0, dy, 0));
    }
    c->playSwipe();
}

void Level001Lines::describe(TypeBuilder<Level001Lines>& type) {
    type.base<Component>();
}

void Level001Lines::start() {
    controller = findController(*this);
}

void Level001Lines::onTriggerBegin(SceneObject& other) {
    track(other, true);
}

void Level001Lines::onTriggerEnd(SceneObject& other) {
    track(other, false);
}

// Begin and end contacts share this path so that lists and names are treated alike. The line's own
// name decides which lists change, and objects that are not balls are ignored.
void Level001Lines::track(SceneObject& other, bool touching) {
    Level001ControllerOLD* c = controller.get();
    if (!c || !isBall(other)) return;
    const std::string& name = object().name();
    // "lineHor" contains "line" too, so the horizontal line also enters this block; it changes no
    // vertical list as long as its name has no 1, 2 or 3.
    if (contains(name, "line")) {
        for (int number = 1; number <= 3; ++number) {
            if (!contains(name, std::to_string(number).c_str())) continue;
            std::vector<ObjectRef>& list = *c->verticalLine(number);
            if (touching) {
                addOnce(list, other);
            } else {
                removeAll(list, other);
            }
            // The contact that changed last decides the ball's line, also when it ends.
            if (Level001Ball* ball = other.getComponent<Level001Ball>()) {
                ball->setCurrentVerticalLine(number);
            }
        }
    }
    if (contains(name, "lineHor")) {
        if (touching) {
            addOnce(c->arrHorizontal, other);
        } else {
            removeAll(c->arrHorizontal, other);
        }
    }
}

void Level001StartEnd::describe(TypeBuilder<Level001StartEnd>& type) {
    type.base<Component>()
        .field("isEmpty", &Level001StartEnd::isEmpty)
        .method("playMagicAudio", &Level001StartEnd::playMagicAudio);
}

// Whatever value the scene stored is overwritten here; from then on only ball contacts change the
// flag.
void Level001StartEnd::start() {
    isEmpty = true;
}

void Level001StartEnd::onTriggerBegin(SceneObject& other) {
    if (!isBall(other)) return;
    isEmpty = false;
    // The end's name must be exactly "finish", while the ball's need only contain "main_circle".
    // Other balls mark the end as taken but do not win. The 0.5 s wait outlasts the 0.3 s shift,
    // so the ball comes to rest first.
    if (object().name() == "finish" && contains(other.name(), "main_circle")) {
        invoke(&Level001StartEnd::playMagicAudio, 0.5);
    }
}

// The state is one flag and not a count, so it relies on no more than one ball touching this end
// at a time.
void Level001StartEnd::onTriggerEnd(SceneObject& other) {
    if (isBall(other)) isEmpty = true;
}

// Nothing is played here directly: the win is handed to finishLevel, which starts the sound and
// the closing sequence. The controller is found through the object's name, so the root has to be
// called "Items".
void Level001StartEnd::playMagicAudio() {
    SceneObject* items = world().findByName("Items");
    Level001ControllerOLD* c = items ? items->getComponent<Level001ControllerOLD>() : nullptr;
    if (!c) {
        levels::reportMissing(*this, "the mini-game \"Items\"");
        return;
    }
    c->finishLevel();
}

}  // namespace lk
