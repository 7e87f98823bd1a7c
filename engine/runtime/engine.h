// The running engine: one world, the modules' frame systems, and the frame function.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class Engine {
public:
    Engine();
    ~Engine();

    World& world() { return world_; }

    // Systems run in the order added within each step.
    FrameSystem& addSystem(std::unique_ptr<FrameSystem> system);
    // A system owned elsewhere (often a world service), which must outlive the engine's use.
    void attachSystem(FrameSystem& system) { order_.push_back(&system); }
    template <class T>
    T* system() const {
        for (FrameSystem* s : order_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    // One frame that lasted `realDelta` seconds.
    void frame(double realDelta);

private:
    template <class Step>
    void each(Step step) {
        for (FrameSystem* s : order_) step(*s);
    }

    World world_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> order_;
};

}  // namespace lk
