// The process-wide owner of every advertisement: a banner, interstitials after a solved level
// and rewarded advertisements that unlock the level's hint, each from the first network when
// it has one ready and from the second otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/first_ad_network.h"
#include "engine/ads/second_ad_network.h"
#include "engine/core/component.h"

namespace lk {

class AdNetworks;

// Made on first use of Instance and kept across scene loads; starts loading at its first
// frame and reloads after every use and every failure. Everything here runs on the main
// thread: the networks' notifications arrive on their own threads and only post their work to
// the main-thread executor, which runs it at the start of the next frame, in the order they
// arrived (a reward before the closing that follows it). In a world without ad networks
// nothing loads and nothing is shown.
class AdsManager : public Component {
public:
    static constexpr const char* kTypeName = "AdsManager";
    static void describe(TypeBuilder<AdsManager>& type);

    static AdsManager* Instance();

    // An interstitial 1.5 s of game time from now; every call schedules one.
    void ShowInterstitialDelayed();
    void ShowInterstitialAds();
    // A rewarded advertisement when one is ready; the hint opens when it closes after paying.
    void ShowRewardedAd();
    bool IsRewardedAdsRedy() const;
    void ShowOrvexAds();
    void HideOrvexAds();

    bool isOrvexBannerLoaded = false;
    std::string bannerId;
    std::string interstitialId;
    std::string androidRewardedADS;
    bool isRewardedAdShowed = false;
    std::string keldaBannerId;
    std::string keldaInterstitialId;
    std::string keldaRewardedId;
    ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;

    std::unique_ptr<FirstBanner> bannerView;
    std::unique_ptr<FirstInterstitial> interstitialADS;
    std::unique_ptr<FirstRewardedAd> rewardedAd;
    std::unique_ptr<SecondBanner> bannerKelda;
    std::unique_ptr<SecondInterstitial> keldaInterstitial;
    std::unique_ptr<SecondRewardedAd> keldaRewardedAd;

protected:
    void start() override;

private:
    FirstAdNetwork* first() const;
    SecondAdNetwork* second() const;
    // A notification handler for a network's thread: it posts `work` to the main thread,
    // where it runs if the manager still exists.
    AdCallback onMainThread(const char* handler, void (AdsManager::*work)());

    void startUp();
    void RequestBannerAd();
    void RequestKeldaBanner();
    int GetScreenWidthDp() const;
    void LoadInterstitial();
    void RequestKeldaInterstitial();
    void RequestAndLoadRewardedAd();
    void RequestKeldaRewardedAd();
    AdRequest CreateAdRequest() const { return {}; }
    AdRequest CreateAdRequestKelda() const { return {}; }
    void showRewardedHelp();

    void HandleInitCompleteAction();
    void HandleOnAdOrvexBannerLoaded();
    void Interstitial_OnAdClosed();
    void Interstitial_OnAdFailedToLoad();
    void HandleRewardedAdLoaded();
    void RewardedAd_OnAdFailedToLoad();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleKeldaRewardedAdLoaded();
    void HandleKeldaRewardedAdFailedToLoad();
    void HandleKeldaAdClicked();
    void HandleKeldaRewarded();
};

}  // namespace lk
