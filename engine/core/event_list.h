// Event delegates: stored calls of an operation by name on a target component, run in order.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"

namespace lk {

struct EventCall {
    ComponentRef target;
    Name method;
    MessageArg arg;  // The one stored argument, or none.
};

class EventList {
public:
    void add(ComponentRef target, Name method, MessageArg arg = {});
    void clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    std::size_t size() const { return calls_.size(); }
    const std::vector<EventCall>& calls() const { return calls_; }
    std::vector<EventCall>& calls() { return calls_; }

    // Runs the calls in order over a copy of the list taken now, so calls added or removed
    // meanwhile take effect at the next run. Targets reach inactive objects and disabled
    // components; destroyed targets are skipped without a word.
    void invoke() const;

private:
    std::vector<EventCall> calls_;
};

}  // namespace lk
