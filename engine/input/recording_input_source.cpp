// Turning a device's events into play-script edges, one a frame.
#include "engine/input/recording_input_source.h"

namespace lk {

void RecordingInputSource::collect(std::vector<InputEvent>& events) {
    ++frames_;
    incoming_.clear();
    inner_->collect(incoming_);
    for (const InputEvent& event : incoming_) take(event);
    if (held_) return;
    while (!waiting_.empty() && !waiting_.front().takesFrame()) {
        deliver(waiting_.front());
        waiting_.pop_front();
    }
    if (!waiting_.empty()) {
        deliver(waiting_.front());
        waiting_.pop_front();
    }
    out_.collect(events);
}

void RecordingInputSource::take(const InputEvent& e) {
    using K = InputEvent::Kind;
    RecordedStep step;
    step.fingerId = e.fingerId;
    step.position = e.position;
    switch (e.kind) {
        case K::FingerDown:
            if (!down_.insert(e.fingerId).second) return;
            step.kind = RecordedStep::Kind::Press;
            break;
        case K::FingerMove:
            if (!down_.count(e.fingerId)) return;
            step.kind = RecordedStep::Kind::Move;
            break;
        case K::FingerUp:
        case K::FingerCancel: {
            if (!down_.erase(e.fingerId)) return;
            step.kind = RecordedStep::Kind::Release;
            // A cancel has no position: the finger lifts where it was last reported.
            if (e.kind == K::FingerCancel) step.position = lastPosition_[e.fingerId];
            break;
        }
        case K::KeyDown:
        case K::KeyUp:
            step.kind =
                e.kind == K::KeyDown ? RecordedStep::Kind::KeyDown : RecordedStep::Kind::KeyUp;
            step.key = e.key;
            break;
        case K::Acceleration:
            step.kind = RecordedStep::Kind::Tilt;
            step.tilt = e.acceleration;
            break;
        default:
            // The mouse's own events: its button is finger 0 already.
            return;
    }
    if (step.kind == RecordedStep::Kind::Press || step.kind == RecordedStep::Kind::Move ||
        step.kind == RecordedStep::Kind::Release) {
        lastPosition_[e.fingerId] = step.position;
    }
    queue(step);
}

void RecordingInputSource::queue(RecordedStep step) {
    // A waiting move of the same finger is only overtaken: the finger is where it is now. A
    // release moves and lifts in one frame, with no moved phase, as a lift right after a move
    // inside one frame reaches the game without a recorder, so it takes the move's place.
    const bool overtakes =
        step.kind == RecordedStep::Kind::Move || step.kind == RecordedStep::Kind::Release;
    if (overtakes && !waiting_.empty() && waiting_.back().kind == RecordedStep::Kind::Move &&
        waiting_.back().fingerId == step.fingerId) {
        waiting_.back() = step;
        return;
    }
    waiting_.push_back(step);
}

void RecordingInputSource::deliver(const RecordedStep& step) {
    RecordedStep delivered = step;
    delivered.frame = frames_;
    switch (step.kind) {
        case RecordedStep::Kind::Press:
            out_.fingerDown(step.fingerId, step.position);
            break;
        case RecordedStep::Kind::Move:
            out_.fingerMove(step.fingerId, step.position);
            break;
        case RecordedStep::Kind::Release:
            out_.fingerUp(step.fingerId, step.position);
            break;
        case RecordedStep::Kind::KeyDown:
            out_.keyDown(step.key);
            break;
        case RecordedStep::Kind::KeyUp:
            out_.keyUp(step.key);
            break;
        case RecordedStep::Kind::Tilt:
            out_.setAcceleration(step.tilt);
            break;
    }
    steps_.push_back(delivered);
}

}  // namespace lk
