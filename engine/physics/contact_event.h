// What the physics world reports after each step about pairs of touching colliders.
#pragma once

#include <cstdint>

namespace lk {

enum class ContactPhase : std::uint8_t { Begin, Stay, End };

// A pair is a trigger contact when either collider is a trigger, otherwise a solid contact.
enum class ContactKind : std::uint8_t { Solid, Trigger };

// One step's news about one pair. `userA` belongs to the collider created first.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    ContactKind kind = ContactKind::Solid;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;

    bool operator==(const ContactEvent&) const = default;
};

}  // namespace lk
