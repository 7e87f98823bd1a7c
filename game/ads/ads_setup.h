// Joins the ads manager to a world: its settings, and the door's requests for interstitials.
#pragma once

#include "engine/core/world.h"
#include "game/ads/ads_settings.h"
#include "game/flow/flow_partners.h"

namespace lk {

// The door's side of the ads manager: each request reaches AdsManager.Instance.
class AdsInterstitialRequests final : public InterstitialRequests {
public:
    void ShowInterstitialDelayed() override;
};

// Call at session set-up, with the world's AdNetworks installed (engine/ads/ad_networks.h).
// The manager itself is made on its first use.
void installAds(World& world, AdsSettings settings = {});

}  // namespace lk
