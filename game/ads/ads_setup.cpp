// The ads manager's place in a world.
#include "game/ads/ads_setup.h"

#include <memory>
#include <utility>

#include "game/ads/ads_manager.h"
#include "game/hints/rewarded_ads.h"
#include "game/menus/menu_ads.h"

namespace lk {
namespace {

// The help panel asks the ads manager for a rewarded advertisement through this.
class RewardedFromAdsManager final : public RewardedAdRequests {
public:
    void ShowRewardedAd() override {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd();
    }
};

// The pause menu's skip asks the ads manager for an interstitial through this.
class InterstitialFromAdsManager final : public MenuAds {
public:
    void ShowInterstitialAds() override {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAds();
    }
};

}  // namespace

void AdsInterstitialRequests::ShowInterstitialDelayed() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialDelayed();
}

void installAds(World& world, AdsSettings settings) {
    world.setService(std::make_unique<AdsSetup>(std::move(settings)));
    FlowPartners::of(world).setInterstitials(std::make_unique<AdsInterstitialRequests>());
    HintPartners::of(world).setRewardedAds(std::make_unique<RewardedFromAdsManager>());
    MenuPartners::of(world).setAds(std::make_unique<InterstitialFromAdsManager>());
}

}  // namespace lk
