// Queues a script's touches, keys and tilt for the next frame.
#include "engine/input/scripted_input_source.h"

#include <string>

#include "engine/core/log.h"

namespace lk {

namespace {

// The mouse stands for finger 0 only; other fingers have no mouse of their own.
constexpr int kMouseFinger = 0;

}  // namespace

// The new touch is recorded in held_ at once, before the event is collected, so later calls in the
// same frame already see the finger as down. A second press of a held finger is logged and queues
// nothing.
void ScriptedInputSource::fingerDown(int fingerId, Vec2 position) {
    if (fingerHeld(fingerId)) {
        log::error("scripted input: finger " + std::to_string(fingerId) +
                   " goes down while it is already down");
        return;
    }
    held_[fingerId] = position;
    queued_.push_back(InputEvent::fingerDown(fingerId, position));
    if (fingerId == kMouseFinger) queued_.push_back(InputEvent::mouseDown(position));
}

void ScriptedInputSource::fingerMove(int fingerId, Vec2 position) {
    // The check must come before held_ is indexed, because indexing a missing finger would insert
    // it and make it count as down.
    if (!checkHeld(fingerId, "moves")) return;
    held_[fingerId] = position;
    queued_.push_back(InputEvent::fingerMove(fingerId, position));
    if (fingerId == kMouseFinger) queued_.push_back(InputEvent::mouseMove(position));
}

void ScriptedInputSource::fingerUp(int fingerId) {
    if (!checkHeld(fingerId, "lifts")) return;
    // Passes the last queued position by value, so the overload can erase the map entry and still
    // use it.
    fingerUp(fingerId, held_[fingerId]);
}

void ScriptedInputSource::fingerUp(int fingerId, Vec2 position) {
    if (!checkHeld(fingerId, "lifts")) return;
    held_.erase(fingerId);
    queued_.push_back(InputEvent::fingerUp(fingerId, position));
    if (fingerId == kMouseFinger) queued_.push_back(InputEvent::mouseUp(position));
}

void ScriptedInputSource::fingerCancel(int fingerId) {
    if (!checkHeld(fingerId, "is cancelled")) return;
    // Copied before the erase, since the cancel event carries no position but finger 0's mouse
    // release needs one.
    Vec2 position = held_[fingerId];
    held_.erase(fingerId);
    queued_.push_back(InputEvent::fingerCancel(fingerId));
    if (fingerId == kMouseFinger) queued_.push_back(InputEvent::mouseUp(position));
}

// Keys have no held check here: repeated downs or unmatched ups are queued as given.
void ScriptedInputSource::keyDown(Key key) {
    queued_.push_back(InputEvent::keyDown(key));
}

void ScriptedInputSource::keyUp(Key key) {
    queued_.push_back(InputEvent::keyUp(key));
}

void ScriptedInputSource::setAcceleration(Vec3 reading) {
    queued_.push_back(InputEvent::accelerationReading(reading));
}

void ScriptedInputSource::collect(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    // Only the queue is emptied. held_ stays, so a finger pressed in one frame can be moved or
    // lifted in a later one.
    queued_.clear();
}

bool ScriptedInputSource::checkHeld(int fingerId, const char* what) const {
    if (fingerHeld(fingerId)) return true;
    log::error("scripted input: finger " + std::to_string(fingerId) + " " + what +
               " but is not down");
    return false;
}

}  // namespace lk
