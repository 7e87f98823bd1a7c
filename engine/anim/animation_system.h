// The frame's animation step: advances every state machine and keyframe player of the world,
// and owns the library their controllers are read from.
#pragma once

#include <string>

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class AnimationSystem : public FrameSystem, public WorldService {
public:
    // `assetRoot` holds animations/<name>.json.
    explicit AnimationSystem(std::string assetRoot);

    // The current world's system, or null.
    static AnimationSystem* current();

    AnimationLibrary& library() { return library_; }

    FrameSlot slot() const override { return FrameSlot::Animation; }
    // Every enabled Animator and KeyframePlayer of an active object, in creation order: state
    // machines by game time or, when they ask, real time; keyframe players by game time.
    void animate(World& world) override;

private:
    AnimationLibrary library_;
};

// Makes the animation components known to scene files.
void registerAnimationComponents();

}  // namespace lk
