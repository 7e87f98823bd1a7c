// The per-world holder of the ads and music partners of the level flow.
#include "game/flow/flow_partners.h"

#include <cassert>

namespace lk {

FlowPartners& FlowPartners::of(World& world) {
    if (FlowPartners* existing = world.service<FlowPartners>()) return *existing;
    return world.setService(std::make_unique<FlowPartners>());
}

FlowPartners& FlowPartners::current() {
    World* world = World::current();
    assert(world && "game code runs with a current world");
    return of(*world);
}

}  // namespace lk
