// Small helpers shared by the physics tests: stepping, and the events of one pair.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"

namespace lk::test {

inline constexpr float kStep = 0.02f;

// The phases reported for the pair {a, b} (either order) in the world's last step.
inline std::vector<ContactPhase> phasesOf(const PhysicsWorld& world, std::uint64_t a,
                                          std::uint64_t b) {
    std::vector<ContactPhase> phases;
    for (const ContactEvent& e : world.contactEvents()) {
        if ((e.userA == a && e.userB == b) || (e.userA == b && e.userB == a)) {
            phases.push_back(e.phase);
        }
    }
    return phases;
}

// Steps once and returns the phases of the pair {a, b}.
inline std::vector<ContactPhase> stepPhases(PhysicsWorld& world, std::uint64_t a, std::uint64_t b) {
    world.step(kStep);
    return phasesOf(world, a, b);
}

inline BoxShape box(float w, float h, Vec2 offset = {}) {
    return BoxShape{{w, h}, offset, 0.0f};
}

}  // namespace lk::test
