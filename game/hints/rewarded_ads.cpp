// The per-world holder of the help panel's advertising partner.
#include "game/hints/rewarded_ads.h"

namespace lk {

HintPartners& HintPartners::of(World& world) {
    if (HintPartners* existing = world.service<HintPartners>()) return *existing;
    return world.setService(std::make_unique<HintPartners>());
}

}  // namespace lk
