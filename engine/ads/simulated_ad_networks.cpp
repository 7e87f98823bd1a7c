// The simulated networks' advertisements: each format's calls, in the shape its network has,
// mapped onto the shared simulation.
#include "engine/ads/simulated_ad_networks.h"

#include <cmath>
#include <utility>

namespace lk {

namespace {

using Core = SimulatedAdNetwork;

// One advertisement of the simulation, reached through the network that made it.
class SimulatedAd {
public:
    SimulatedAd(const std::shared_ptr<Core>& core, Core::AdHandle ad)
        : core_(core), ad_(std::move(ad)) {}
    ~SimulatedAd() {
        // Dropping an advertisement takes it off the screen; its answers are not delivered.
        if (auto core = core_.lock()) (void)core->destroy(ad_);
    }
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    template <class Call>
    AdStatus with(Call call) const {
        auto core = core_.lock();
        if (!core) return AdStatus::failure("the ad network has shut down");
        return call(*core, ad_);
    }
    bool loaded() const {
        auto core = core_.lock();
        return core && core->isLoaded(ad_);
    }
    void on(AdNotification notification, Core::Handler handler) const {
        if (auto core = core_.lock()) core->setHandler(ad_, notification, std::move(handler));
    }
    AdStatus load() const {
        return with([](Core& c, const Core::AdHandle& a) { return c.load(a); });
    }
    AdStatus show() const {
        return with([](Core& c, const Core::AdHandle& a) { return c.show(a); });
    }
    AdStatus hide() const {
        return with([](Core& c, const Core::AdHandle& a) { return c.hide(a); });
    }
    AdStatus destroy() const {
        return with([](Core& c, const Core::AdHandle& a) { return c.destroy(a); });
    }

private:
    std::weak_ptr<Core> core_;
    Core::AdHandle ad_;
};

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

class FirstBannerImpl final : public FirstBanner {
public:
    explicit FirstBannerImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    void setOnLoaded(AdCallback h) override {
        ad_->on(AdNotification::Loaded, plain(std::move(h)));
    }
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    AdStatus show() override { return ad_->show(); }
    AdStatus hide() override { return ad_->hide(); }
    AdStatus destroy() override { return ad_->destroy(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

class FirstInterstitialImpl final : public FirstInterstitial {
public:
    explicit FirstInterstitialImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    void setOnClosed(AdCallback h) override {
        ad_->on(AdNotification::Closed, plain(std::move(h)));
    }
    void setOnFailedToLoad(AdFailureCallback h) override {
        ad_->on(AdNotification::FailedToLoad, failure(std::move(h)));
    }
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    bool isLoaded() const override { return ad_->loaded(); }
    AdStatus show() override { return ad_->show(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

class FirstRewardedImpl final : public FirstRewardedAd {
public:
    explicit FirstRewardedImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    void setOnLoaded(AdCallback h) override {
        ad_->on(AdNotification::Loaded, plain(std::move(h)));
    }
    void setOnFailedToLoad(AdFailureCallback h) override {
        ad_->on(AdNotification::FailedToLoad, failure(std::move(h)));
    }
    void setOnClosed(AdCallback h) override {
        ad_->on(AdNotification::Closed, plain(std::move(h)));
    }
    void setOnEarnedReward(AdRewardCallback h) override {
        ad_->on(AdNotification::Reward, reward(std::move(h)));
    }
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    bool isLoaded() const override { return ad_->loaded(); }
    AdStatus show() override { return ad_->show(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

class SecondBannerImpl final : public SecondBanner {
public:
    explicit SecondBannerImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    AdStatus show() override { return ad_->show(); }
    AdStatus hide() override { return ad_->hide(); }
    AdStatus destroy() override { return ad_->destroy(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

class SecondInterstitialImpl final : public SecondInterstitial {
public:
    explicit SecondInterstitialImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    bool isLoaded() const override { return ad_->loaded(); }
    AdStatus show() override { return ad_->show(); }
    AdStatus destroy() override { return ad_->destroy(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

class SecondRewardedImpl final : public SecondRewardedAd {
public:
    explicit SecondRewardedImpl(std::unique_ptr<SimulatedAd> ad) : ad_(std::move(ad)) {}
    void setOnLoaded(AdCallback h) override {
        ad_->on(AdNotification::Loaded, plain(std::move(h)));
    }
    void setOnFailedToLoad(AdFailureCallback h) override {
        ad_->on(AdNotification::FailedToLoad, failure(std::move(h)));
    }
    void setOnClicked(AdCallback h) override {
        ad_->on(AdNotification::Clicked, plain(std::move(h)));
    }
    void setOnDismissed(AdCallback h) override {
        ad_->on(AdNotification::Closed, plain(std::move(h)));
    }
    void setOnRewarded(AdRewardCallback h) override {
        ad_->on(AdNotification::Reward, reward(std::move(h)));
    }
    AdStatus load(const AdRequest&) override { return ad_->load(); }
    bool isLoaded() const override { return ad_->loaded(); }
    AdStatus show() override { return ad_->show(); }
    AdStatus destroy() override { return ad_->destroy(); }

private:
    std::unique_ptr<SimulatedAd> ad_;
};

template <class Impl>
std::unique_ptr<Impl> makeOn(const std::shared_ptr<Core>& core, AdFormat format,
                             const std::string& id, BannerSize size = {},
                             BannerPosition position = BannerPosition::Bottom) {
    return std::make_unique<Impl>(
        std::make_unique<SimulatedAd>(core, core->makeAd(format, id, size, position)));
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
    return makeOn<FirstBannerImpl>(core_, AdFormat::Banner, unitId, size, position);
}
std::unique_ptr<FirstInterstitial> SimulatedFirstAdNetwork::makeInterstitial(
    const std::string& unitId) {
    return makeOn<FirstInterstitialImpl>(core_, AdFormat::Interstitial, unitId);
}
std::unique_ptr<FirstRewardedAd> SimulatedFirstAdNetwork::makeRewardedAd(
    const std::string& unitId) {
    return makeOn<FirstRewardedImpl>(core_, AdFormat::Rewarded, unitId);
}

SimulatedSecondAdNetwork::SimulatedSecondAdNetwork(SimulatedAdSettings settings)
    : core_(std::make_shared<Core>("second network", std::move(settings))) {}

std::unique_ptr<SecondBanner> SimulatedSecondAdNetwork::makeBanner(const std::string& blockId,
                                                                   BannerSize size,
                                                                   BannerPosition position) {
    return makeOn<SecondBannerImpl>(core_, AdFormat::Banner, blockId, size, position);
}
std::unique_ptr<SecondInterstitial> SimulatedSecondAdNetwork::makeInterstitial(
    const std::string& blockId) {
    return makeOn<SecondInterstitialImpl>(core_, AdFormat::Interstitial, blockId);
}
std::unique_ptr<SecondRewardedAd> SimulatedSecondAdNetwork::makeRewardedAd(
    const std::string& blockId) {
    return makeOn<SecondRewardedImpl>(core_, AdFormat::Rewarded, blockId);
}

int SimulatedSecondAdNetwork::pixelsToDp(int pixels) const {
    float dpi = core_->settings().screenDpi;
    if (!(dpi > 0)) return pixels;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * 160.0 / dpi));
}

}  // namespace lk
