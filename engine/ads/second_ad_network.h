// The second ad network as the game calls it: banner, interstitial and rewarded advertisements
// by block id, and its screen utility.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/first_ad_network.h"

namespace lk {

// Notifications follow the rules of the first network: the network's own thread, attached
// before the call that can cause them.
class SecondBanner {
public:
    virtual ~SecondBanner() = default;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual AdStatus show() = 0;
    virtual AdStatus hide() = 0;
    virtual AdStatus destroy() = 0;
};

// Notifies nothing; the game only asks whether it is loaded.
class SecondInterstitial {
public:
    virtual ~SecondInterstitial() = default;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual AdStatus show() = 0;
    virtual AdStatus destroy() = 0;
};

class SecondRewardedAd {
public:
    virtual ~SecondRewardedAd() = default;
    virtual void setOnLoaded(AdCallback handler) = 0;
    virtual void setOnFailedToLoad(AdFailureCallback handler) = 0;
    virtual void setOnClicked(AdCallback handler) = 0;
    // The advertisement left the screen, watched to its end or not.
    virtual void setOnDismissed(AdCallback handler) = 0;
    // Delivered before the dismissal of the same showing.
    virtual void setOnRewarded(AdRewardCallback handler) = 0;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual AdStatus show() = 0;
    virtual AdStatus destroy() = 0;
};

class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual std::unique_ptr<SecondBanner> makeBanner(const std::string& blockId, BannerSize size,
                                                     BannerPosition position) = 0;
    virtual std::unique_ptr<SecondInterstitial> makeInterstitial(const std::string& blockId) = 0;
    virtual std::unique_ptr<SecondRewardedAd> makeRewardedAd(const std::string& blockId) = 0;
    // The screen utility: screen pixels to density-independent pixels.
    virtual int pixelsToDp(int pixels) const = 0;
    virtual AdSimulation* simulation() { return nullptr; }
};

}  // namespace lk
