// Begin, stay and end bookkeeping for touching collider pairs.
#include "engine/physics/contact_tracker.h"

#include <utility>

namespace lk {

void ContactTracker::beginPass() {
    ++pass_;
    events_.clear();
    events_.swap(pendingEnds_);
}

void ContactTracker::touching(const Party& a, const Party& b, ContactKind kind) {
    const Party& first = a.seq < b.seq ? a : b;
    const Party& second = a.seq < b.seq ? b : a;
    auto [it, inserted] = pairs_.try_emplace(key(first.seq, second.seq));
    Pair& pair = it->second;
    if (inserted) {
        pair.a = first;
        pair.b = second;
    }
    pair.kind = kind;
    pair.seenPass = pass_;
}

void ContactTracker::finishPass(const std::function<bool(std::uint32_t slot)>& examined) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.seenPass != pass_ && (examined(pair.a.slot) || examined(pair.b.slot))) {
            if (pair.reported) push(ContactPhase::End, pair.reportedKind, pair);
            it = pairs_.erase(it);
            continue;
        }
        if (!pair.reported) {
            push(ContactPhase::Begin, pair.kind, pair);
        } else if (pair.kind != pair.reportedKind) {
            push(ContactPhase::End, pair.reportedKind, pair);
            push(ContactPhase::Begin, pair.kind, pair);
        } else {
            push(ContactPhase::Stay, pair.kind, pair);
        }
        pair.reported = true;
        pair.reportedKind = pair.kind;
        ++it;
    }
}

void ContactTracker::removeCollider(std::uint32_t seq) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& pair = it->second;
        if (pair.a.seq != seq && pair.b.seq != seq) {
            ++it;
            continue;
        }
        if (pair.reported) {
            pendingEnds_.push_back(
                {ContactPhase::End, pair.reportedKind, pair.a.userId, pair.b.userId});
        }
        it = pairs_.erase(it);
    }
}

void ContactTracker::push(ContactPhase phase, ContactKind kind, const Pair& pair) {
    events_.push_back({phase, kind, pair.a.userId, pair.b.userId});
}

}  // namespace lk
