// Turns a frame's raw events into touch phases, button and key edges, and the tilt reading.
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>

#include "engine/input/input_source.h"

namespace lk {

// Once an event of a finger, key or the mouse is held back, every later event of that same
// finger, key or mouse in the frame is held back too, so that their order survives.
struct Input::FrameEdges {
    std::vector<int> carriedFingers;
    std::bitset<kKeyCount> carriedKeys;
    bool carriedMouse = false;

    bool fingerCarried(int id) const {
        return std::find(carriedFingers.begin(), carriedFingers.end(), id) != carriedFingers.end();
    }
};

void Input::readFrame(InputSource& source) {
    incoming_.clear();
    source.collect(incoming_);
    applyFrame(incoming_);
}

void Input::applyFrame(std::span<const InputEvent> events) {
    assert(!inPhysicsStep_ && "input is read between physics steps, never inside one");
    startFrame();
    // Events carried from the previous frame happened before this frame's.
    scratch_.clear();
    scratch_.swap(carried_);
    scratch_.insert(scratch_.end(), events.begin(), events.end());
    FrameEdges edges;
    for (const InputEvent& event : scratch_) apply(event, edges);
    listTouches();
}

void Input::startFrame() {
    std::erase_if(fingers_, [](const Finger& f) { return f.state != FingerState::Down; });
    for (Finger& f : fingers_) {
        f.frameStart = f.position;
        f.began = false;
    }
    keysWentDown_.reset();
    keysWentUp_.reset();
    mouseWentDown_ = false;
    mouseWentUp_ = false;
}

void Input::apply(const InputEvent& event, FrameEdges& edges) {
    switch (event.kind) {
        case InputEvent::Kind::FingerDown:
        case InputEvent::Kind::FingerMove:
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel:
            applyFinger(event, edges);
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            applyKey(event, edges);
            break;
        case InputEvent::Kind::MouseButtonDown:
        case InputEvent::Kind::MouseButtonUp:
        case InputEvent::Kind::MouseMove:
            applyMouse(event, edges);
            break;
        case InputEvent::Kind::Acceleration:
            acceleration_ = event.acceleration;
            break;
    }
}

void Input::applyFinger(const InputEvent& event, FrameEdges& edges) {
    auto carry = [&] {
        carried_.push_back(event);
        if (!edges.fingerCarried(event.fingerId)) edges.carriedFingers.push_back(event.fingerId);
    };
    if (edges.fingerCarried(event.fingerId)) return carry();
    Finger* finger = findFinger(event.fingerId);
    switch (event.kind) {
        case InputEvent::Kind::FingerDown:
            if (!finger) {
                fingers_.push_back({event.fingerId, event.position, event.position,
                                    multiTouch_ || !anyFingerDown(), true, FingerState::Down});
                return;
            }
            // A new touch of a finger whose last one ends in this frame starts in the next.
            if (finger->state != FingerState::Down) return carry();
            // A repeated down of a finger already down is only a move.
            [[fallthrough]];
        case InputEvent::Kind::FingerMove:
            if (!finger || finger->state != FingerState::Down) return;
            // A touch begins where the finger went down, so that the hit test finds what was
            // aimed at; movement in that same frame shows in the next.
            if (finger->began) return carry();
            finger->position = event.position;
            return;
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel:
            if (!finger || finger->state != FingerState::Down) return;
            // A touch is seen as began for one whole frame before it may end.
            if (finger->began) return carry();
            if (event.kind == InputEvent::Kind::FingerUp) {
                finger->position = event.position;
                finger->state = FingerState::Ended;
            } else {
                finger->state = FingerState::Cancelled;
            }
            return;
        default:
            assert(false && "not a finger event");
    }
}

void Input::applyKey(const InputEvent& event, FrameEdges& edges) {
    const std::size_t k = index(event.key);
    const bool down = event.kind == InputEvent::Kind::KeyDown;
    // One edge per key per frame; the opposite edge waits for the next frame.
    if (edges.carriedKeys[k] || (down ? keysWentUp_[k] : keysWentDown_[k])) {
        carried_.push_back(event);
        edges.carriedKeys[k] = true;
        return;
    }
    if (keysHeld_[k] == down) return;
    keysHeld_[k] = down;
    if (down) {
        keysWentDown_[k] = true;
        keysForNextStep_[k] = true;
    } else {
        keysWentUp_[k] = true;
    }
}

void Input::applyMouse(const InputEvent& event, FrameEdges& edges) {
    const bool carry = edges.carriedMouse ||
                       (event.kind == InputEvent::Kind::MouseButtonDown && mouseWentUp_) ||
                       (event.kind == InputEvent::Kind::MouseButtonUp && mouseWentDown_);
    if (carry) {
        carried_.push_back(event);
        edges.carriedMouse = true;
        return;
    }
    mousePosition_ = event.position;
    lastPointer_ = event.position;
    if (event.kind == InputEvent::Kind::MouseButtonDown && !mouseHeld_) {
        mouseHeld_ = true;
        mouseWentDown_ = true;
    } else if (event.kind == InputEvent::Kind::MouseButtonUp && mouseHeld_) {
        mouseHeld_ = false;
        mouseWentUp_ = !mouseHidden_;
        mouseHidden_ = false;
    }
}

Input::Finger* Input::findFinger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

bool Input::anyFingerDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.state == FingerState::Down; });
}

void Input::listTouches() {
    touches_.clear();
    for (const Finger& f : fingers_) {
        if (!f.visible) continue;
        Touch touch{f.id, TouchPhase::Stationary, f.position, f.position - f.frameStart};
        if (f.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {};
        } else if (f.state == FingerState::Ended) {
            touch.phase = TouchPhase::Ended;
        } else if (f.state == FingerState::Cancelled) {
            touch.phase = TouchPhase::Cancelled;
        } else if (!f.position.approx(f.frameStart)) {
            touch.phase = TouchPhase::Moved;
        }
        touches_.push_back(touch);
    }
    if (!touches_.empty()) lastPointer_ = touches_.front().position;
}

void Input::hidePointers() {
    for (Finger& f : fingers_) f.visible = false;
    touches_.clear();
    mouseHidden_ = mouseHeld_;
    mouseWentDown_ = false;
    mouseWentUp_ = false;
}

Vec2 Input::currentPointerPosition() const {
    return touches_.empty() ? lastPointer_ : touches_.front().position;
}

void Input::beginPhysicsStep() {
    assert(!inPhysicsStep_ && "physics steps do not nest");
    inPhysicsStep_ = true;
    keysThisStep_ = keysForNextStep_;
    keysForNextStep_.reset();
}

void Input::endPhysicsStep() {
    assert(inPhysicsStep_ && "endPhysicsStep without beginPhysicsStep");
    inPhysicsStep_ = false;
    keysThisStep_.reset();
}

}  // namespace lk
