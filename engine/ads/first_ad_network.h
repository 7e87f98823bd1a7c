// The first ad network as the game calls it: initialisation, request configuration, and
// banner, interstitial and rewarded advertisements with their notifications.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"

namespace lk {

class AdSimulation;

// Notifications arrive on a thread of the network's own, never on the main thread, and must
// not wait for the main thread; a handler that touches the game posts its work to the main
// thread's executor. A handler is attached before the call that can cause it.
using AdCallback = std::function<void()>;
using AdFailureCallback = std::function<void(const std::string& message)>;
using AdRewardCallback = std::function<void(const AdReward& reward)>;

class FirstBanner {
public:
    virtual ~FirstBanner() = default;
    virtual void setOnLoaded(AdCallback handler) = 0;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual AdStatus show() = 0;
    virtual AdStatus hide() = 0;
    // Removes the banner from the screen for good; no notification follows.
    virtual AdStatus destroy() = 0;
};

class FirstInterstitial {
public:
    virtual ~FirstInterstitial() = default;
    virtual void setOnClosed(AdCallback handler) = 0;
    virtual void setOnFailedToLoad(AdFailureCallback handler) = 0;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Showing uses up the loaded advertisement; it must be loaded again afterwards.
    virtual AdStatus show() = 0;
};

class FirstRewardedAd {
public:
    virtual ~FirstRewardedAd() = default;
    virtual void setOnLoaded(AdCallback handler) = 0;
    virtual void setOnFailedToLoad(AdFailureCallback handler) = 0;
    virtual void setOnClosed(AdCallback handler) = 0;
    // Delivered before the closing notification of the same showing.
    virtual void setOnEarnedReward(AdRewardCallback handler) = 0;
    virtual AdStatus load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual AdStatus show() = 0;
};

class FirstAdNetwork {
public:
    virtual ~FirstAdNetwork() = default;
    // `onComplete` is notified once the network is ready (on the network's thread).
    virtual AdStatus initialise(AdCallback onComplete) = 0;
    virtual AdStatus setRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual std::unique_ptr<FirstBanner> makeBanner(const std::string& unitId, BannerSize size,
                                                    BannerPosition position) = 0;
    virtual std::unique_ptr<FirstInterstitial> makeInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<FirstRewardedAd> makeRewardedAd(const std::string& unitId) = 0;
    // The in-process simulation behind this network, when it is one (for the frame's clock
    // and the placeholders); null otherwise.
    virtual AdSimulation* simulation() { return nullptr; }
};

}  // namespace lk
