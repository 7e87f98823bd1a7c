// What the help panel asks of the ads manager: a rewarded advertisement that, once watched to
// the reward, unlocks the level hint. The ads subsystem installs its side per world.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace lk {

class RewardedAdRequests {
public:
    virtual ~RewardedAdRequests() = default;
    // Shows a rewarded advertisement if one is ready, else nothing. The hint opens later, when
    // the ads manager calls LevelsHelp::showHelpWithFinishedRewarded after the reward.
    virtual void ShowRewardedAd() = 0;
};

// Until the ads subsystem installs its side, the hint button asks for nothing and the hint
// stays locked, as when no advertisement is ready.
class HintPartners final : public WorldService {
public:
    static HintPartners& of(World& world);

    void setRewardedAds(std::unique_ptr<RewardedAdRequests> ads) { ads_ = std::move(ads); }
    RewardedAdRequests* rewardedAds() const { return ads_.get(); }

private:
    std::unique_ptr<RewardedAdRequests> ads_;
};

}  // namespace lk
