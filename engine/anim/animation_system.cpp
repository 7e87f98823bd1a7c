// The animation step of the frame.
#include "engine/anim/animation_system.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/keyframe_player.h"

namespace lk {

// Hands the frame's time step to the world's animators and keyframe players, and holds the library
// from which animators load controllers on first use. Animators reach it as a service of their
// world, so without this system a controller given by name cannot load.
AnimationSystem::AnimationSystem(std::string assetRoot) : library_(std::move(assetRoot)) {}

AnimationSystem* AnimationSystem::current() {
    World* world = World::current();
    return world ? world->service<AnimationSystem>() : nullptr;
}

void AnimationSystem::animate(World& world) {
    const TypeInfo& animatorType = TypeRegistry::of<Animator>();
    const TypeInfo& playerType = TypeRegistry::of<KeyframePlayer>();
    const float gameDelta = world.time().delta();
    const float realDelta = world.time().realDelta();
    world.forEachActiveComponentOf({&animatorType, &playerType}, [&](Component& c) {
        // The type test must come first, because static_cast checks nothing at run time.
        if (c.type().isA(animatorType)) {
            auto& animator = static_cast<Animator&>(c);
            animator.advance(animator.updateInRealTime ? realDelta : gameDelta);
        } else if (c.type().isA(playerType)) {
            static_cast<KeyframePlayer&>(c).advance(gameDelta);
        }
    });
}

void registerAnimationComponents() {
    TypeRegistry::add<KeyframePlayer>();
    TypeRegistry::add<Animator>();
}

}  // namespace lk
