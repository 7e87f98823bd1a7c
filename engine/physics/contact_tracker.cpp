// Begin, stay and end bookkeeping for touching collider pairs.
#include "engine/physics/contact_tracker.h"

#include <algorithm>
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
        partners_[first.seq].insert(second.seq);
        partners_[second.seq].insert(first.seq);
    }
    pair.kind = kind;
    pair.seenPass = pass_;
}

void ContactTracker::finishPass(const std::function<bool(std::uint32_t slot)>& examined) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.seenPass != pass_ && (examined(pair.a.slot) || examined(pair.b.slot))) {
            if (pair.reported) push(ContactPhase::End, pair.reportedKind, pair);
            auto gone = it++;
            forget(gone);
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
    auto found = partners_.find(seq);
    if (found == partners_.end()) return;
    // In key order, as a walk over every pair would meet them.
    std::vector<std::uint32_t> partners(found->second.begin(), found->second.end());
    std::sort(partners.begin(), partners.end());
    for (std::uint32_t partner : partners) {
        auto it = pairs_.find(seq < partner ? key(seq, partner) : key(partner, seq));
        if (it == pairs_.end()) continue;
        const Pair& pair = it->second;
        if (pair.reported) {
            pendingEnds_.push_back(
                {ContactPhase::End, pair.reportedKind, pair.a.userId, pair.b.userId});
        }
        forget(it);
    }
}

void ContactTracker::forget(std::map<std::uint64_t, Pair>::iterator pair) {
    for (auto [self, other] : {std::pair{pair->second.a.seq, pair->second.b.seq},
                               std::pair{pair->second.b.seq, pair->second.a.seq}}) {
        auto list = partners_.find(self);
        list->second.erase(other);
        if (list->second.empty()) partners_.erase(list);
    }
    pairs_.erase(pair);
}

void ContactTracker::push(ContactPhase phase, ContactKind kind, const Pair& pair) {
    events_.push_back({phase, kind, pair.a.userId, pair.b.userId});
}

}  // namespace lk
