// The publisher's settings at the two ad networks: unit and block ids and the child-directed
// treatment of requests. The ids are those the simulated networks answer to, plainly fake.
#pragma once

#include <string>
#include <utility>

#include "engine/ads/ad_types.h"
#include "engine/core/world.h"

namespace lk {

struct AdsSettings {
    // The first network's unit ids.
    std::string bannerId = "sim-first-banner";
    std::string interstitialId = "sim-first-interstitial";
    std::string androidRewardedADS = "sim-first-rewarded";
    // The second network's block ids.
    std::string keldaBannerId = "sim-second-banner";
    std::string keldaInterstitialId = "sim-second-interstitial";
    std::string keldaRewardedId = "sim-second-rewarded";
    ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;
};

// The settings of one world's ads manager, installed with installAds.
class AdsSetup final : public WorldService {
public:
    explicit AdsSetup(AdsSettings settings) : settings_(std::move(settings)) {}
    const AdsSettings& settings() const { return settings_; }

private:
    AdsSettings settings_;
};

}  // namespace lk
