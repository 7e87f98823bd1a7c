// A module's part in the frame: each hook is one step of the frame, in the engine's order.
#pragma once

namespace lk {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Step 1: work posted to the main thread by other threads.
    virtual void runPostedWork(World&) {}
    // Step 2: read this frame's input.
    virtual void readInput(World&) {}
    // Step 4, around each physics step: before the physics-step handlers, the step itself and
    // its contact notifications.
    virtual void beginPhysicsStep(World&) {}
    virtual void physicsStep(World&) {}
    virtual void endPhysicsStep(World&) {}
    // Step 5, before the every-frame handlers: UI clicks.
    virtual void deliverClicks(World&) {}
    // Step 5, after the every-frame handlers.
    virtual void afterUpdates(World&) {}
    // Step 7: animation state machines and keyframe players.
    virtual void animate(World&) {}
    // Step 8: tweens and their finish notifications.
    virtual void runTweens(World&) {}
    // Step 11: drawing.
    virtual void draw(World&) {}
};

}  // namespace lk
