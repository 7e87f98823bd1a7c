// Begin, stay and end bookkeeping for touching collider pairs.
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace lk {

// Keeps a sorted array of touching pairs and turns one pass's reports into events. A pass is
// beginPass, then touching for the pairs found, then finishPass, which merges the new pairs into
// the array and walks it once. Removals made between passes queue their ends in pendingEnds_, and
// the swap here puts those ends at the front of the new pass's events. The partner lists, indexed
// by slot, mirror the live pairs and have to change along with them, or a later removal would miss
// a pair.
void ContactTracker::beginPass() {
    ++pass_;
    events_.clear();
    events_.swap(pendingEnds_);
}

void ContactTracker::touching(const Party& a, const Party& b, ContactKind kind) {
    // Ordering the sides by seq gives (a, b) and (b, a) the same key: seqs 7 and 3 make the pair
    // 3, 7 either way round.
    const Party& first = a.seq < b.seq ? a : b;
    const Party& second = a.seq < b.seq ? b : a;
    const std::uint64_t pairKey = key(first.seq, second.seq);
    if (Pair* known = find(pairKey)) {
        known->kind = kind;
        known->seenPass = pass_;
        return;
    }
    Pair pair;
    pair.key = pairKey;
    pair.a = first;
    pair.b = second;
    pair.kind = kind;
    pair.seenPass = pass_;
    // A new pair waits outside pairs_, since appending it there would break the order find relies
    // on. A second report in the same pass is not found either and lands here again for mergeAdded
    // to fold.
    added_.push_back(pair);
}

ContactTracker::Pair* ContactTracker::find(std::uint64_t pairKey) {
    auto found = std::lower_bound(pairs_.begin(), pairs_.end(), pairKey,
                                  [](const Pair& p, std::uint64_t k) { return p.key < k; });
    // A gone pair keeps its place and key until the next finishPass, so the search order holds,
    // but it counts as unknown here.
    return found != pairs_.end() && found->key == pairKey && !found->gone ? &*found : nullptr;
}

void ContactTracker::mergeAdded() {
    if (added_.empty()) return;
    // A pair reported twice in the pass is one pair, of the kind reported last.
    std::stable_sort(added_.begin(), added_.end(),
                     [](const Pair& x, const Pair& y) { return x.key < y.key; });
    std::vector<Pair> fresh;
    fresh.reserve(added_.size());
    for (const Pair& pair : added_) {
        if (!fresh.empty() && fresh.back().key == pair.key) {
            fresh.back() = pair;
            continue;
        }
        fresh.push_back(pair);
    }
    added_.clear();
    for (const Pair& pair : fresh) {
        // Lists are indexed by slot, so slots 2 and 7 need 8 of them.
        const std::size_t needed = std::max(pair.a.slot, pair.b.slot) + std::size_t{1};
        if (partners_.size() < needed) partners_.resize(needed);
        partners_[pair.a.slot].push_back({pair.b.seq, pair.b.slot});
        partners_[pair.b.slot].push_back({pair.a.seq, pair.a.slot});
    }
    livePairs_ += fresh.size();
    // The split is kept as an offset because the insert may reallocate and invalidate iterators.
    const auto middle = static_cast<std::ptrdiff_t>(pairs_.size());
    pairs_.insert(pairs_.end(), fresh.begin(), fresh.end());
    std::inplace_merge(pairs_.begin(), pairs_.begin() + middle, pairs_.end(),
                       [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void ContactTracker::finishPass(const std::function<bool(std::uint32_t slot)>& examined) {
    mergeAdded();
    // One walk in key order gives the events and squeezes out the pairs that end.
    auto kept = pairs_.begin();
    for (Pair& pair : pairs_) {
        if (pair.gone) continue;
        // A missing report proves a separation only when one side's partners were all looked for;
        // otherwise the pair lives on and gets a Stay.
        if (pair.seenPass != pass_ && (examined(pair.a.slot) || examined(pair.b.slot))) {
            if (pair.reported) push(ContactPhase::End, pair.reportedKind, pair);
            dropPartner(partners_[pair.a.slot], pair.b.seq);
            dropPartner(partners_[pair.b.slot], pair.a.seq);
            --livePairs_;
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
        *kept++ = pair;
    }
    pairs_.erase(kept, pairs_.end());
}

void ContactTracker::removeCollider(const Party& collider) {
    if (collider.slot >= partners_.size() || partners_[collider.slot].empty()) return;
    const std::uint32_t seq = collider.seq;
    // In key order, as a walk over every pair would meet them.
    std::vector<Partner> partners;
    partners.swap(partners_[collider.slot]);
    std::sort(partners.begin(), partners.end(),
              [](const Partner& a, const Partner& b) { return a.seq < b.seq; });
    for (const Partner& partner : partners) {
        dropPartner(partners_[partner.slot], seq);
        Pair* pair = find(seq < partner.seq ? key(seq, partner.seq) : key(partner.seq, seq));
        if (pair == nullptr) continue;
        if (pair->reported) {
            pendingEnds_.push_back(
                {ContactPhase::End, pair->reportedKind, pair->a.userId, pair->b.userId});
        }
        // Marking instead of erasing leaves the array sorted and the other pairs in place;
        // finishPass later squeezes this one out without a second End.
        pair->gone = true;
        --livePairs_;
    }
}

void ContactTracker::clear() {
    for (const Pair& pair : pairs_) {
        if (pair.gone || !pair.reported) continue;
        pendingEnds_.push_back(
            {ContactPhase::End, pair.reportedKind, pair.a.userId, pair.b.userId});
    }
    pairs_.clear();
    added_.clear();
    livePairs_ = 0;
    for (std::vector<Partner>& list : partners_) list.clear();
}

void ContactTracker::dropPartner(std::vector<Partner>& list, std::uint32_t seq) {
    auto found =
        std::find_if(list.begin(), list.end(), [seq](const Partner& p) { return p.seq == seq; });
    if (found == list.end()) return;
    *found = list.back();
    // The last partner fills the hole, so the list's order is lost; removeCollider sorts before it
    // relies on one.
    list.pop_back();
}

void ContactTracker::push(ContactPhase phase, ContactKind kind, const Pair& pair) {
    events_.push_back({phase, kind, pair.a.userId, pair.b.userId});
}

}  // namespace lk
