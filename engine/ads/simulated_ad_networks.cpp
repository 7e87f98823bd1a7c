// The simulated networks' advertisements: each format's calls, in the shape its network has,
// mapped onto the shared simulation.
#include "engine/ads/simulated_ad_networks.h"

#include <cmath>
#include <utility>

namespace lk {

namespace {

using Core = SimulatedAdNetwork;

Core::Handler plain(AdCallback handler) {
    return [handler = std::move(handler)](const AdNotice&) {
        if (handler) handler();
    };
}
Core::Handler failure(AdFailureCallback handler) {
    return [handler = std::move(handler)](const AdNotice& notice) {
        if (handler) handler(notice.message);
    };
}
Core::Handler reward(AdRewardCallback handler) {
    return [handler = std::move(handler)](const AdNotice& notice) {
        if (handler) handler(notice.reward);
    };
}

// One advertisement of the simulation, reached through the network that made it, in the shape
// of any format of either network. The calls an interface declares override the members of
// the same name here; the others are never reached through it. A call an interface declares
// but this class does not answer leaves it abstract, so such a slip cannot compile. Clang
// would ask each instantiation to mark the members that override there.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
template <class Interface>
class SimulatedAd final : public Interface {
public:
    SimulatedAd(const std::shared_ptr<Core>& core, Core::AdHandle ad)
        : core_(core), ad_(std::move(ad)) {}
    ~SimulatedAd() override {
        // Dropping an advertisement takes it off the screen; its answers are not delivered.
        if (auto core = core_.lock()) (void)core->destroy(ad_);
    }
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    void setOnLoaded(AdCallback h) { on(AdNotification::Loaded, plain(std::move(h))); }
    void setOnFailedToLoad(AdFailureCallback h) {
        on(AdNotification::FailedToLoad, failure(std::move(h)));
    }
    void setOnClicked(AdCallback h) { on(AdNotification::Clicked, plain(std::move(h))); }
    // The networks' two names for the end of a showing.
    void setOnClosed(AdCallback h) { on(AdNotification::Closed, plain(std::move(h))); }
    void setOnDismissed(AdCallback h) { on(AdNotification::Closed, plain(std::move(h))); }
    // The networks' two names for the reward.
    void setOnEarnedReward(AdRewardCallback h) { on(AdNotification::Reward, reward(std::move(h))); }
    void setOnRewarded(AdRewardCallback h) { on(AdNotification::Reward, reward(std::move(h))); }

    AdStatus load(const AdRequest&) { return with(&Core::load); }
    bool isLoaded() const {
        auto core = core_.lock();
        return core && core->isLoaded(ad_);
    }
    AdStatus show() { return with(&Core::show); }
    AdStatus hide() { return with(&Core::hide); }
    AdStatus destroy() { return with(&Core::destroy); }

private:
    AdStatus with(AdStatus (Core::*call)(const Core::AdHandle&)) const {
        auto core = core_.lock();
        if (!core) return AdStatus::failure("the ad network has shut down");
        return ((*core).*call)(ad_);
    }
    void on(AdNotification notification, Core::Handler handler) const {
        if (auto core = core_.lock()) core->setHandler(ad_, notification, std::move(handler));
    }

    std::weak_ptr<Core> core_;
    Core::AdHandle ad_;
};
#ifdef __clang__
#pragma clang diagnostic pop
#endif

template <class Interface>
std::unique_ptr<Interface> makeOn(const std::shared_ptr<Core>& core, AdFormat format,
                                  const std::string& id, BannerSize size = {},
                                  BannerPosition position = BannerPosition::Bottom) {
    return std::make_unique<SimulatedAd<Interface>>(core, core->makeAd(format, id, size, position));
}

}  // namespace

SimulatedFirstAdNetwork::SimulatedFirstAdNetwork(SimulatedAdSettings settings)
    : core_(std::make_shared<Core>("first network", std::move(settings))) {}

AdStatus SimulatedFirstAdNetwork::initialise(AdCallback onComplete) {
    return core_->initialise(std::move(onComplete));
}

AdStatus SimulatedFirstAdNetwork::setRequestConfiguration(
    const AdRequestConfiguration& configuration) {
    AdStatus status = core_->configure();
    if (status) configuration_ = configuration;
    return status;
}

std::unique_ptr<FirstBanner> SimulatedFirstAdNetwork::makeBanner(const std::string& unitId,
                                                                 BannerSize size,
                                                                 BannerPosition position) {
    return makeOn<FirstBanner>(core_, AdFormat::Banner, unitId, size, position);
}
std::unique_ptr<FirstInterstitial> SimulatedFirstAdNetwork::makeInterstitial(
    const std::string& unitId) {
    return makeOn<FirstInterstitial>(core_, AdFormat::Interstitial, unitId);
}
std::unique_ptr<FirstRewardedAd> SimulatedFirstAdNetwork::makeRewardedAd(
    const std::string& unitId) {
    return makeOn<FirstRewardedAd>(core_, AdFormat::Rewarded, unitId);
}

SimulatedSecondAdNetwork::SimulatedSecondAdNetwork(SimulatedAdSettings settings)
    : core_(std::make_shared<Core>("second network", std::move(settings))) {}

std::unique_ptr<SecondBanner> SimulatedSecondAdNetwork::makeBanner(const std::string& blockId,
                                                                   BannerSize size,
                                                                   BannerPosition position) {
    return makeOn<SecondBanner>(core_, AdFormat::Banner, blockId, size, position);
}
std::unique_ptr<SecondInterstitial> SimulatedSecondAdNetwork::makeInterstitial(
    const std::string& blockId) {
    return makeOn<SecondInterstitial>(core_, AdFormat::Interstitial, blockId);
}
std::unique_ptr<SecondRewardedAd> SimulatedSecondAdNetwork::makeRewardedAd(
    const std::string& blockId) {
    return makeOn<SecondRewardedAd>(core_, AdFormat::Rewarded, blockId);
}

int SimulatedSecondAdNetwork::pixelsToDp(int pixels) const {
    float dpi = core_->settings().screenDpi;
    if (!(dpi > 0)) return pixels;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * 160.0 / dpi));
}

}  // namespace lk
