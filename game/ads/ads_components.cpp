// The advertising component classes, registered for scene files.
#include "game/ads/ads_components.h"

#include "engine/core/type_info.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_switches.h"

namespace lk {

void registerAdsComponents() {
    TypeRegistry::add<AdsManager>();
    TypeRegistry::add<ShowOrvexAds>();
    TypeRegistry::add<HideOrvexAds>();
}

}  // namespace lk
