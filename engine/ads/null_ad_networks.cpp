// The never-filling networks: advertisements that accept every call and stay unloaded.
#include "engine/ads/null_ad_networks.h"

namespace lk {

namespace {

// Satisfies both networks' advertisement interfaces with objects that hold no state. A call
// returns a default AdStatus, which counts as success, a handler given to a setter is dropped at
// once, and the loaded queries answer false. The factories at the end ignore id, size and position
// and give the caller sole ownership of a fresh object. Since no handler is kept, a caller that
// waits for the answer to a load waits for ever.
class NullFirstBanner final : public FirstBanner {
public:
    void setOnLoaded(AdCallback) override {}
    AdStatus load(const AdRequest&) override { return {}; }
    AdStatus show() override { return {}; }
    AdStatus hide() override { return {}; }
    AdStatus destroy() override { return {}; }
};

class NullFirstInterstitial final : public FirstInterstitial {
public:
    void setOnClosed(AdCallback) override {}
    // Dropping this handler means that code which retries from its failure handler makes no second
    // request here.
    void setOnFailedToLoad(AdFailureCallback) override {}
    AdStatus load(const AdRequest&) override { return {}; }
    // Stays false even after load() has reported success, so a caller that asks first never
    // reaches show().
    bool isLoaded() const override { return false; }
    // Succeeds with nothing loaded, so the status is no promise that a closing will follow.
    AdStatus show() override { return {}; }
};

class NullFirstRewardedAd final : public FirstRewardedAd {
public:
    void setOnLoaded(AdCallback) override {}
    void setOnFailedToLoad(AdFailureCallback) override {}
    void setOnClosed(AdCallback) override {}
    // Whatever show() returns, no reward can be granted through this object.
    void setOnEarnedReward(AdRewardCallback) override {}
    AdStatus load(const AdRequest&) override { return {}; }
    bool isLoaded() const override { return false; }
    AdStatus show() override { return {}; }
};

class NullSecondBanner final : public SecondBanner {
public:
    AdStatus load(const AdRequest&) override { return {}; }
    AdStatus show() override { return {}; }
    AdStatus hide() override { return {}; }
    AdStatus destroy() override { return {}; }
};

class NullSecondInterstitial final : public SecondInterstitial {
public:
    AdStatus load(const AdRequest&) override { return {}; }
    bool isLoaded() const override { return false; }
    AdStatus show() override { return {}; }
    AdStatus destroy() override { return {}; }
};

class NullSecondRewardedAd final : public SecondRewardedAd {
public:
    void setOnLoaded(AdCallback) override {}
    void setOnFailedToLoad(AdFailureCallback) override {}
    void setOnClicked(AdCallback) override {}
    void setOnDismissed(AdCallback) override {}
    void setOnRewarded(AdRewardCallback) override {}
    AdStatus load(const AdRequest&) override { return {}; }
    bool isLoaded() const override { return false; }
    AdStatus show() override { return {}; }
    AdStatus destroy() override { return {}; }
};

}  // namespace

std::unique_ptr<FirstBanner> NullFirstAdNetwork::makeBanner(const std::string&, BannerSize,
                                                            BannerPosition) {
    // Never null: callers can use the banner without a check, just as with a network that fills.
    return std::make_unique<NullFirstBanner>();
}
std::unique_ptr<FirstInterstitial> NullFirstAdNetwork::makeInterstitial(const std::string&) {
    return std::make_unique<NullFirstInterstitial>();
}
std::unique_ptr<FirstRewardedAd> NullFirstAdNetwork::makeRewardedAd(const std::string&) {
    return std::make_unique<NullFirstRewardedAd>();
}

std::unique_ptr<SecondBanner> NullSecondAdNetwork::makeBanner(const std::string&, BannerSize,
                                                              BannerPosition) {
    return std::make_unique<NullSecondBanner>();
}
std::unique_ptr<SecondInterstitial> NullSecondAdNetwork::makeInterstitial(const std::string&) {
    return std::make_unique<NullSecondInterstitial>();
}
std::unique_ptr<SecondRewardedAd> NullSecondAdNetwork::makeRewardedAd(const std::string&) {
    return std::make_unique<NullSecondRewardedAd>();
}

}  // namespace lk
