// Ad networks that never fill: every call succeeds, nothing loads and nothing is notified.
// For worlds without advertisements (tests of other subsystems, a build without networks).
#pragma once

#include "engine/ads/first_ad_network.h"
#include "engine/ads/second_ad_network.h"

namespace lk {

class NullFirstAdNetwork final : public FirstAdNetwork {
public:
    AdStatus initialise(AdCallback) override { return {}; }
    AdStatus setRequestConfiguration(const AdRequestConfiguration&) override { return {}; }
    std::unique_ptr<FirstBanner> makeBanner(const std::string& unitId, BannerSize size,
                                            BannerPosition position) override;
    std::unique_ptr<FirstInterstitial> makeInterstitial(const std::string& unitId) override;
    std::unique_ptr<FirstRewardedAd> makeRewardedAd(const std::string& unitId) override;
};

class NullSecondAdNetwork final : public SecondAdNetwork {
public:
    std::unique_ptr<SecondBanner> makeBanner(const std::string& blockId, BannerSize size,
                                             BannerPosition position) override;
    std::unique_ptr<SecondInterstitial> makeInterstitial(const std::string& blockId) override;
    std::unique_ptr<SecondRewardedAd> makeRewardedAd(const std::string& blockId) override;
    int pixelsToDp(int pixels) const override { return pixels; }
};

}  // namespace lk
