// The banner switches of the scenes.
#include "game/ads/banner_switches.h"

#include "engine/core/world.h"
#include "game/ads/ads_manager.h"

namespace lk {

void ShowOrvexAds::describe(TypeBuilder<ShowOrvexAds>& type) {
    type.base<Component>();
}

void ShowOrvexAds::start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowOrvexAds();
}

void HideOrvexAds::describe(TypeBuilder<HideOrvexAds>& type) {
    type.base<Component>()
        .field("maxTime", &HideOrvexAds::maxTime)
        .field("currentTime", &HideOrvexAds::currentTime);
}

void HideOrvexAds::start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideOrvexAds();
}

void HideOrvexAds::update() {
    // Game time: while the game is paused the banners are not hidden again.
    currentTime += world().time().delta();
    if (currentTime > maxTime) {
        currentTime = 0;
        if (AdsManager* ads = AdsManager::Instance()) ads->HideOrvexAds();
    }
}

}  // namespace lk
