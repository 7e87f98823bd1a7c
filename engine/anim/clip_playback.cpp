// Sampling a clip's curves and firing its events.
#include "engine/anim/clip_playback.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace lk {

void ClipPlayback::start(SceneObject& root, std::shared_ptr<const AnimationClip> clip, bool loop) {
    ++serial_;
    clip_ = std::move(clip);
    targets_.clear();
    events_.clear();
    time_ = 0;
    nextEvent_ = 0;
    loop_ = loop;
    pendingStart_ = true;
    finished_ = false;
    if (!clip_) return;
    duration_ = clip_->duration();
    events_ = clip_->sortedEvents();
    for (const AnimationBinding& b : clip_->bindings) {
        SceneObject* target = b.path.empty() ? &root : root.findChild(b.path);
        if (!target) {
            log::error("Animation \"" + clip_->name + "\" on \"" + root.name() +
                       "\": no object \"" + b.path + "\"");
            continue;
        }
        AnimatedProperty property = resolveAnimatedProperty(b.property);
        if (!property) {
            log::error("Animation \"" + clip_->name + "\" on \"" + root.name() +
                       "\": unknown property \"" + b.property + "\"");
            continue;
        }
        targets_.push_back({ObjectRef(target), std::move(property.write), &b.curve,
                            property.discrete || b.curve.mode() == Curve::Mode::Step});
    }
}

void ClipPlayback::stop() {
    ++serial_;
    clip_.reset();
    targets_.clear();
    events_.clear();
    finished_ = false;
}

void ClipPlayback::sample() const {
    for (const Target& t : targets_) {
        SceneObject* object = t.object.get();
        if (!object) continue;
        t.write(*object, t.discrete ? t.curve->evaluateStep(time_) : t.curve->evaluate(time_));
    }
}

void ClipPlayback::advance(Component& owner, float delta) {
    if (!playing()) return;
    // Keeps the clip alive should an event replace it.
    std::shared_ptr<const AnimationClip> keep = clip_;
    const unsigned serial = serial_;
    if (pendingStart_) {
        pendingStart_ = false;
    } else {
        time_ += delta;
    }
    bool wrapped = false;
    if (time_ >= duration_) {
        if (loop_ && duration_ > 0) {
            wrapped = true;
        } else {
            time_ = duration_;
            finished_ = true;
        }
    }
    // Values first, so that event receivers see this frame's pose. A wrapping loop shows its
    // end pose once the events of the finished pass are due, then its new pass below.
    if (!wrapped) sample();

    SceneObject& object = owner.object();
    // Each pass fires its events once; a long step may finish a pass and begin the next.
    for (int passes = 0; passes < 64; ++passes) {
        float passEnd = wrapped ? duration_ : time_;
        while (nextEvent_ < events_.size() && events_[nextEvent_].time <= passEnd) {
            // A copy: a receiver may start another clip, which refills the event list.
            const AnimationEvent e = events_[nextEvent_++];
            object.callNamed(e.method, e.arg, true);
            if (serial != serial_ || owner.destroyed() || !owner.isActiveAndEnabled()) return;
        }
        if (!wrapped) return;
        time_ -= duration_;
        nextEvent_ = 0;
        wrapped = time_ >= duration_;
        if (!wrapped) sample();
    }
}

}  // namespace lk
