// The twenty-second room's objects: held, let go over another to change places with it, and
// home on their own marker.
#include "game/levels/level022/level022_draggable_object.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/levels/level022/level022_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Lets an object be dragged from its slot and swapped with the one it is dropped on. Trigger
// contacts keep two things up to date during the drag: arrColider, the objects overlapped, and
// isTruePosition, whether the home marker is touched. OnTouchUp uses the first to choose where to
// slide; after the slide the controller's CheckFinish reads the second on every object.
constexpr const char* kObjectMark = "point";
constexpr const char* kHomeMark = "Position";
constexpr float kSlideSeconds = 0.2f;
// Leaves 0.3 s after the slide for the contacts to update isTruePosition on both objects before
// the check.
constexpr double kSettleSeconds = 0.5;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Another object of the puzzle, not a home marker.
bool isPuzzleObject(const SceneObject& other) {
    // A home marker's name holds its object's name and so "point" too, hence the second test:
    // "point3" passes, "point3Position" does not.
    return contains(other.name(), kObjectMark) && !contains(other.name(), kHomeMark);
}

}  // namespace

void Level022DraggableObject::describe(TypeBuilder<Level022DraggableObject>& type) {
    type.base<Component>()
        .field("isTruePosition", &Level022DraggableObject::isTruePosition)
        .method("OnTouchDown", &Level022DraggableObject::OnTouchDown)
        .method("OnTouchUp", &Level022DraggableObject::OnTouchUp)
        .method("ActivateAllObject", &Level022DraggableObject::ActivateAllObject)
        .method("CheckFinish", &Level022DraggableObject::CheckFinish);
}

void Level022DraggableObject::start() {
    arrColider.clear();
    startZposition = object().localPosition().z;
    controller = world().findFirst<Level022Controller>();
    if (!controller) levels::reportMissing(*this, "a Level022Controller");
    isTruePosition = false;
}

void Level022DraggableObject::OnTouchDown(Vec2 /*pos*/) {
    Level022Controller* c = controller.get();
    if (c) c->screenLock->setActive(true);
    // The slot is saved before the lift, so it holds the resting depth and not the raised one.
    lastPosition = object().localPosition();
    object().setLocalPosition(lastPosition - Vec3(0, 0, 1));
    if (c) c->clickAudio->play();
}

void Level022DraggableObject::OnTouchUp() {
    Level022Controller* c = controller.get();
    if (c) c->clickAudio->play();
    Vec3 destination = lastPosition;
    // Dropped onto another object: the one met last takes this one's old slot.
    if (SceneObject* other = arrColider.empty() ? nullptr : arrColider.back().get()) {
        // Read before the other object starts to slide. With slots at x = 0 and x = 2, the dragged
        // object goes to 2 and the other to 0.
        destination = other->localPosition();
        Tween::position(*other, lastPosition, kSlideSeconds);
        if (c) c->swipeAudio->play();
    }
    Vec3 at = object().localPosition();
    // Half of the lift is taken back at once and the slide does the rest: from a resting z of 0
    // the object goes from -1 to -0.5, then to 0.
    object().setLocalPosition(at + Vec3(0, 0, 0.5f));
    Tween::position(object(), Vec3(destination.x, destination.y, startZposition), kSlideSeconds);
    // Both calls are due at the same time and their order matters: ActivateAllObject puts the
    // cover on and the controller's CheckFinish takes it off, so the check has to come last.
    invoke(&Level022DraggableObject::ActivateAllObject, kSettleSeconds);
    invoke(&Level022DraggableObject::CheckFinish, kSettleSeconds);
}

void Level022DraggableObject::onTriggerBegin(SceneObject& other) {
    if (isPuzzleObject(other)) arrColider.emplace_back(&other);
    // A marker "point3Position" contains "point3". This is why no object's name may be part of
    // another's: "point1" would count as home on touching "point12".
    if (contains(other.name(), object().name()) && &other != &object()) isTruePosition = true;
}

void Level022DraggableObject::onTriggerEnd(SceneObject& other) {
    if (isPuzzleObject(other)) {
        // Removes the one entry and keeps the order of the rest, so back() is still the latest
        // contact that lasts.
        auto found = std::find_if(arrColider.begin(), arrColider.end(),
                                  [&](const ObjectRef& entry) { return entry.get() == &other; });
        if (found != arrColider.end()) arrColider.erase(found);
    }
    if (contains(other.name(), object().name())) isTruePosition = false;
}

void Level022DraggableObject::ActivateAllObject() {
    if (Level022Controller* c = controller.get()) c->screenLock->setActive(true);
}

void Level022DraggableObject::CheckFinish() {
    if (Level022Controller* c = controller.get()) c->CheckFinish();
}

}  // namespace lk
