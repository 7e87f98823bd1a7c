// Turns "these colliders touch now" into begin, stay and end events, one pass per physics step.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/contact_event.h"

namespace lk {

// Knows nothing of shapes: the world tells it which pairs it found touching among the colliders
// it examined, and the tracker keeps every other pair as it was. A pair of colliders that were
// both left unexamined (two static colliders nobody moved) therefore stays touching for free.
//
// Events of one pass: first the ends of pairs whose collider was removed since the last pass,
// in removal order; then, in the order the pairs' colliders were created, Begin for a pair that
// started touching in this pass, Stay for one that touched before and still does, End for one
// that no longer touches. A pair whose kind changed (a trigger flag flipped) ends as the old
// kind and begins as the new one.
class ContactTracker {
public:
    // One side of a pair. `seq` orders colliders by creation and is never reused; `slot` is the
    // world's own index, handed back to the examined test.
    struct Party {
        std::uint32_t seq = 0;
        std::uint32_t slot = 0;
        std::uint64_t userId = 0;
    };

    void beginPass();
    // Reports that `a` and `b` touch in this pass; reporting a pair twice is harmless.
    void touching(const Party& a, const Party& b, ContactKind kind);
    // `examined(slot)` says whether that collider's partners were all looked for in this pass.
    void finishPass(const std::function<bool(std::uint32_t slot)>& examined);

    // Ends every pair of a collider that is going away; the ends appear in the next pass.
    // Its slot may be handed to a new collider afterwards.
    void removeCollider(const Party& collider);

    // Ends every pair at once, as removing every collider would, in the pairs' order.
    void clear();

    const std::vector<ContactEvent>& events() const { return events_; }
    std::size_t pairCount() const { return livePairs_; }

private:
    struct Pair {
        std::uint64_t key = 0;
        Party a;
        Party b;
        ContactKind kind = ContactKind::Solid;
        ContactKind reportedKind = ContactKind::Solid;
        std::uint32_t seenPass = 0;
        bool reported = false;
        // A side was removed; the pair is dropped at the next pass.
        bool gone = false;
    };

    static std::uint64_t key(std::uint32_t seqA, std::uint32_t seqB) {
        return (static_cast<std::uint64_t>(seqA) << 32) | seqB;
    }
    void push(ContactPhase phase, ContactKind kind, const Pair& pair);
    Pair* find(std::uint64_t key);
    void mergeAdded();

    // A partner in a collider's list: enough to find the pair and the partner's own list.
    struct Partner {
        std::uint32_t seq = 0;
        std::uint32_t slot = 0;
    };

    static void dropPartner(std::vector<Partner>& list, std::uint32_t seq);

    // Every pair known before this pass, sorted by key (the creation order of its colliders),
    // in one flat array: a pass walks it once, and a room's worth of removals frees nothing.
    std::vector<Pair> pairs_;
    // Pairs first reported in this pass, in report order, possibly more than once.
    std::vector<Pair> added_;
    std::size_t livePairs_ = 0;
    // The partners of each collider in pairs_, by the collider's slot, so a removal visits only
    // its own pairs; a collider has a few partners, so a flat list beats a set.
    std::vector<std::vector<Partner>> partners_;
    std::vector<ContactEvent> pendingEnds_;
    std::vector<ContactEvent> events_;
    std::uint32_t pass_ = 0;
};

}  // namespace lk
