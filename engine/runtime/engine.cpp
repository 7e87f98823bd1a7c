// The frame function.
#include "engine/runtime/engine.h"

#include <algorithm>

namespace lk {

// Runs a frame as a fixed series of steps, calling the world's own phases between hooks that go to
// every system in slot order. order_ holds bare pointers for that walk, while owned_ or the world
// owns the systems.
Engine::Engine() = default;

Engine::~Engine() {
    // Systems may refer to the world's objects; they go before it.
    order_.clear();
    owned_.clear();
}

void Engine::placeSystem(FrameSystem& system) {
    // upper_bound lands past systems of the same slot, so a new one runs after those added
    // earlier.
    auto after =
        std::upper_bound(order_.begin(), order_.end(), system.slot(),
                         [](FrameSlot slot, const FrameSystem* s) { return slot < s->slot(); });
    order_.insert(after, &system);
}

void Engine::removeSystem(FrameSystem& system) {
    std::erase(order_, &system);
}

void Engine::frame(double realDelta) {
    world_.makeCurrent();
    each([&](FrameSystem& s) { s.runPostedWork(world_); });
    int physicsSteps = world_.beginFrame(realDelta);
    each([&](FrameSystem& s) { s.readInput(world_); });
    world_.runStarts();
    // A frame with 0 steps skips the fixed updates and all three physics hooks; one with 2 runs
    // the whole group twice.
    for (int i = 0; i < physicsSteps; ++i) {
        each([&](FrameSystem& s) { s.beginPhysicsStep(world_); });
        world_.runFixedUpdates();
        each([&](FrameSystem& s) { s.physicsStep(world_); });
        each([&](FrameSystem& s) { s.endPhysicsStep(world_); });
    }
    each([&](FrameSystem& s) { s.deliverClicks(world_); });
    world_.runUpdates();
    each([&](FrameSystem& s) { s.afterUpdates(world_); });
    world_.runDelayedCalls();
    world_.runRoutines();
    each([&](FrameSystem& s) { s.animate(world_); });
    each([&](FrameSystem& s) { s.runTweens(world_); });
    world_.runDestruction();
    // Comes before drawing, so a newly loaded scene is in the picture of its own frame.
    world_.applySceneChange();
    each([&](FrameSystem& s) { s.draw(world_); });
}

}  // namespace lk
