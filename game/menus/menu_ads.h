// What the menus ask of the ads manager, which lives in its own subsystem: a small interface
// that subsystem implements, reached through the world.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace lk {

// The ads manager's side: an interstitial shown at once when a level is skipped.
class MenuAds {
public:
    virtual ~MenuAds() = default;
    virtual void ShowInterstitialAds() = 0;
};

// The menus' partners in one world. Until the ads subsystem installs its side, skipping asks
// for no advertisement.
class MenuPartners final : public WorldService {
public:
    // The partners of `world`, made there on first use.
    static MenuPartners& of(World& world);

    void setAds(std::unique_ptr<MenuAds> ads) { ads_ = std::move(ads); }
    // Null until installed.
    MenuAds* ads() const { return ads_.get(); }

private:
    std::unique_ptr<MenuAds> ads_;
};

}  // namespace lk
