// The ads manager's place in a world.
#include "game/ads/ads_setup.h"

#include <memory>
#include <utility>

#include "game/ads/ads_manager.h"

namespace lk {

void AdsInterstitialRequests::ShowInterstitialDelayed() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialDelayed();
}

void installAds(World& world, AdsSettings settings) {
    world.setService(std::make_unique<AdsSetup>(std::move(settings)));
    FlowPartners::of(world).setInterstitials(std::make_unique<AdsInterstitialRequests>());
}

}  // namespace lk
