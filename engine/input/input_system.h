// The input module's part in the frame, and the world's door to this frame's input.
#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class InputSystem final : public FrameSystem, public WorldService {
public:
    explicit InputSystem(InputSource& source) : source_(&source) {}

    Input& input() { return input_; }
    void setSource(InputSource& source) { source_ = &source; }

    // The current world's input; null in a world without one.
    static Input* current() {
        World* world = World::current();
        InputSystem* system = world ? world->service<InputSystem>() : nullptr;
        return system ? &system->input_ : nullptr;
    }

    FrameSlot slot() const override { return FrameSlot::Input; }
    void readInput(World&) override { input_.readFrame(*source_); }
    void beginPhysicsStep(World&) override { input_.beginPhysicsStep(); }
    void endPhysicsStep(World&) override { input_.endPhysicsStep(); }

private:
    Input input_;
    InputSource* source_;
};

}  // namespace lk
