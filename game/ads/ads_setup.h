// Joins the ads manager to a world: its settings, and the requests of the door, the help panel
// and the pause menu.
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

// Called by installGame, with or without the world's AdNetworks (engine/ads/ad_networks.h):
// the ads manager's side of the level flow's, the hints' and the menus' partner registries.
// The manager itself is made on its first use.
void installAds(World& world, AdsSettings settings = {});

}  // namespace lk
