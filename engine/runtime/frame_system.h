// A module's part in the frame: each hook is one step of the frame, in the engine's order.
#pragma once

namespace lk {

class World;

// A frame system's place within every step it takes part in. Within a step the engine runs
// its systems in this order, whatever order they were added in; this list is the one place
// that order is decided.
enum class FrameSlot {
    // Reads the frame's input before anything looks at it (step 2), and brackets each physics
    // step so that a press is seen by exactly one physics-step handler (step 4).
    Input,
    // Swallows the pointers while a freshly loaded scene fades in, after the input is read and
    // before the UI claims them (step 2); notes each load and draws its veil over all (11).
    SceneFade,
    // Claims the pointers over widgets once input is read (step 2), so the room never sees
    // them; delivers clicks before the every-frame handlers (step 5); runs tweens (step 8);
    // hands the UI's draw items to the drawing before it draws (step 11).
    Ui,
    // The physics step and, after it, its contact notifications (step 4).
    Physics,
    // State machines and keyframe players, whose animation events fire here (step 7).
    Animation,
    // Hands the sources' settings to their voices at the end of the frame (step 11).
    Audio,
    // Particle effects after the every-frame handlers moved them (step 5); the picture (11).
    Drawing,
    // Work the ad networks posted (step 1); their clocks and taps on a full-screen placeholder
    // after the UI has claimed its pointers (step 2); placeholders over the UI (step 11).
    AdNetworks,
    // Tests' and tools' observers: after every other system of each step.
    Probe,
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual FrameSlot slot() const = 0;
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
