// Playing one clip on one object: binding its curves to targets, sampling them as time goes
// on and firing its events; shared by the keyframe player and the state machine.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/handle.h"

namespace lk {

class Component;
class SceneObject;

class ClipPlayback {
public:
    // Binds the clip's curves to `root` and its descendants (missing targets and unknown
    // properties are one error line each and are left out). The first advance samples time 0.
    void start(SceneObject& root, std::shared_ptr<const AnimationClip> clip, bool loop);
    void stop();

    // Moves on by `delta` seconds, writes the curves' values and fires the events passed, in
    // time order, as named messages to `owner`'s object that require a receiver. Stops early
    // when an event disables or destroys `owner`, or starts another clip on this playback.
    void advance(Component& owner, float delta);

    // A clip is set and has not ended (a looping clip never ends).
    bool playing() const { return clip_ && !finished_; }
    // A once-clip reached its end; its last values were written.
    bool finished() const { return clip_ && finished_; }
    const AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }

private:
    struct Target {
        ObjectRef object;
        AnimatedWriter write;
        const Curve* curve;
        bool discrete;
    };

    void sample() const;

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<AnimationEvent> events_;
    std::vector<Target> targets_;
    float duration_ = 0;
    float time_ = 0;
    std::size_t nextEvent_ = 0;
    bool loop_ = false;
    bool pendingStart_ = false;
    bool finished_ = false;
    // Counts starts and stops, so that an advance notices one made by an event it fired.
    unsigned serial_ = 0;
};

}  // namespace lk
