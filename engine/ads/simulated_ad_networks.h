// The two ad networks simulated in-process, each over a SimulatedAdNetwork of its own.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/first_ad_network.h"
#include "engine/ads/second_ad_network.h"
#include "engine/ads/simulated_ad_network.h"

namespace lk {

// Advertisements made here may outlive the network: they then refuse every call.
class SimulatedFirstAdNetwork final : public FirstAdNetwork {
public:
    explicit SimulatedFirstAdNetwork(SimulatedAdSettings settings = {});

    AdStatus initialise(AdCallback onComplete) override;
    AdStatus setRequestConfiguration(const AdRequestConfiguration& configuration) override;
    std::unique_ptr<FirstBanner> makeBanner(const std::string& unitId, BannerSize size,
                                            BannerPosition position) override;
    std::unique_ptr<FirstInterstitial> makeInterstitial(const std::string& unitId) override;
    std::unique_ptr<FirstRewardedAd> makeRewardedAd(const std::string& unitId) override;
    AdSimulation* simulation() override { return core_.get(); }

    SimulatedAdNetwork& core() { return *core_; }
    // The last configuration given, for tests.
    AdRequestConfiguration configuration() const { return configuration_; }

private:
    std::shared_ptr<SimulatedAdNetwork> core_;
    AdRequestConfiguration configuration_;
};

class SimulatedSecondAdNetwork final : public SecondAdNetwork {
public:
    explicit SimulatedSecondAdNetwork(SimulatedAdSettings settings = {});

    std::unique_ptr<SecondBanner> makeBanner(const std::string& blockId, BannerSize size,
                                             BannerPosition position) override;
    std::unique_ptr<SecondInterstitial> makeInterstitial(const std::string& blockId) override;
    std::unique_ptr<SecondRewardedAd> makeRewardedAd(const std::string& blockId) override;
    // Density-independent pixels are pixels at 160 dpi.
    int pixelsToDp(int pixels) const override;
    AdSimulation* simulation() override { return core_.get(); }

    SimulatedAdNetwork& core() { return *core_; }

private:
    std::shared_ptr<SimulatedAdNetwork> core_;
};

}  // namespace lk
