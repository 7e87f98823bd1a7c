// The running engine: one world, its services and frame systems, and the frame function.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }

    // The one way to give the engine a part: a world service becomes the world's service of
    // its type (replacing an earlier one), a frame system runs in its slot of every step, and
    // the engine owns it either way.
    template <class T>
    T& add(std::unique_ptr<T> part) {
        static_assert(std::is_base_of_v<FrameSystem, T> || std::is_base_of_v<WorldService, T>,
                      "the engine takes world services and frame systems");
        T& ref = *part;
        if constexpr (std::is_base_of_v<WorldService, T>) {
            if constexpr (std::is_base_of_v<FrameSystem, T>) {
                if (T* replaced = world_.service<T>()) removeSystem(*replaced);
                placeSystem(ref);
            }
            world_.setService(std::move(part));
        } else {
            placeSystem(ref);
            owned_.push_back(std::move(part));
        }
        return ref;
    }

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
    // Keeps `order_` sorted by slot; systems of one slot keep the order they came in.
    void placeSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);

    World world_;
    std::vector<std::unique_ptr<FrameSystem>> owned_;
    std::vector<FrameSystem*> order_;
};

}  // namespace lk
