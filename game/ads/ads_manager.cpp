// The ads manager: start-up, banners, interstitials, rewarded advertisements and the handlers
// of the networks' notifications.
#include "game/ads/ads_manager.h"

#include <functional>
#include <utility>

#include "engine/ads/ad_networks.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "game/ads/ads_settings.h"

namespace lk {

namespace {

// A network call that was refused. It never leaves this file: every public operation and every
// handler catches it, either where a step has its own error line or at the operation's edge.
struct AdCallFailed {
    std::string message;
};

// Turns a refused status into an exception, so the steps after it are skipped. Call it only from
// code that runs inside guarded or operation, since those are what catch AdCallFailed.
void check(AdStatus status) {
    if (!status) throw AdCallFailed{std::move(status.error)};
}

// Runs one guarded step; a refused call writes `errorText` followed by the network's message.
// Returns whether the step ran to its end.
bool guarded(const char* errorText, const std::function<void()>& step) {
    // Only a refused network call is caught; an exception of another type passes through to the
    // caller.
    try {
        step();
        return true;
    } catch (const AdCallFailed& failed) {
        log::error(errorText + failed.message);
        return false;
    }
}

// An operation whose steps have no error line of their own stops at the first refused call,
// with one error line naming it.
void operation(const char* name, const std::function<void()>& steps) {
    // Steps done before the refused call are not undone. A guarded step inside `steps` handles its
    // own refusal, so the operation carries on after it.
    try {
        steps();
    } catch (const AdCallFailed& failed) {
        log::error(std::string("AdsManager: ") + name + " stopped: " + failed.message);
    }
}

constexpr double kInterstitialDelay = 1.5;
constexpr int kSecondBannerHeightDp = 60;

}  // namespace

// The delayed interstitial is invoked by its registered name, so renaming a method here means
// changing the matching Name as well.
void AdsManager::describe(TypeBuilder<AdsManager>& type) {
    type.base<Component>()
        .field("bannerId", &AdsManager::bannerId)
        .field("interstitialId", &AdsManager::interstitialId)
        .field("androidRewardedADS", &AdsManager::androidRewardedADS)
        .field("keldaBannerId", &AdsManager::keldaBannerId)
        .field("keldaInterstitialId", &AdsManager::keldaInterstitialId)
        .field("keldaRewardedId", &AdsManager::keldaRewardedId)
        .method("ShowInterstitialDelayed", &AdsManager::ShowInterstitialDelayed)
        .method("ShowInterstitialAds", &AdsManager::ShowInterstitialAds)
        .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .method("ShowOrvexAds", &AdsManager::ShowOrvexAds)
        .method("HideOrvexAds", &AdsManager::HideOrvexAds);
}

AdsManager* AdsManager::Instance() {
    log::info("AdsManager.Instance call");
    // The holder object is kept across scene loads, so the advertisements the manager owns are not
    // tied to one scene. The callback copies in the unit ids and the child-directed tag before the
    // manager is used.
    return World::instanceOnObject<AdsManager>(
        "_AdsManager", World::Holder::KeptAcrossLoads, [](AdsManager& made) {
            AdsSettings settings;
            // Without an AdsSetup service the manager gets the default values of AdsSettings.
            if (AdsSetup* setup = made.world().service<AdsSetup>()) settings = setup->settings();
            made.bannerId = settings.bannerId;
            made.interstitialId = settings.interstitialId;
            made.androidRewardedADS = settings.androidRewardedADS;
            made.keldaBannerId = settings.keldaBannerId;
            made.keldaInterstitialId = settings.keldaInterstitialId;
            made.keldaRewardedId = settings.keldaRewardedId;
            made.tagForChildDirectedTreatment = settings.tagForChildDirectedTreatment;
        });
}

// Null in a world without ad networks; callers test the pointer and do nothing in that case.
FirstAdNetwork* AdsManager::first() const {
    AdNetworks* networks = AdNetworks::of(world());
    return networks ? &networks->first() : nullptr;
}

SecondAdNetwork* AdsManager::second() const {
    AdNetworks* networks = AdNetworks::of(world());
    return networks ? &networks->second() : nullptr;
}

// Wraps a member function as a callback for a network, returning an empty one when the world has
// no networks. The `handler` text is kept as a bare pointer until the work runs, so pass a string
// literal.
AdCallback AdsManager::onMainThread(const char* handler, void (AdsManager::*work)()) {
    AdNetworks* networks = AdNetworks::of(world());
    if (!networks) return {};
    // The network's thread touches nothing but the executor's queue: the manager is reached
    // through its weak handle, on the main thread, when the work runs.
    MainThreadExecutor* executor = &networks->executor();
    Ref<AdsManager> self(this);
    return [executor, self, handler, work] {
        executor->post([self, handler, work] {
            // A manager destroyed between the notification and this point makes the work a no-op.
            // The operation wrapper keeps a refused call in the handler from escaping into the
            // executor.
            if (AdsManager* manager = self.get()) operation(handler, [&] { (manager->*work)(); });
        });
    };
}

void AdsManager::start() {
    operation("start-up", [&] { startUp(); });
}

// Runs under operation, so a refused call that is not guarded further down skips everything after
// it. Both networks must be present, or nothing is started at all.
void AdsManager::startUp() {
    FirstAdNetwork* network = first();
    if (!network || !second()) return;
    check(network->initialise([] {}));
    RequestBannerAd();
    // RequestBannerAd has just made bannerView, so it cannot be null here. The banner stays hidden
    // until ShowOrvexAds asks for it.
    check(bannerView->hide());
    interstitialADS = network->makeInterstitial(interstitialId);
    // The handlers are attached before LoadInterstitial starts the first load, so its outcome
    // cannot arrive unheard.
    interstitialADS->setOnClosed(
        onMainThread("Interstitial_OnAdClosed", &AdsManager::Interstitial_OnAdClosed));
    AdCallback failed =
        onMainThread("Interstitial_OnAdFailedToLoad", &AdsManager::Interstitial_OnAdFailedToLoad);
    // The network passes an error text that the handler has no use for, so this wrapper drops it.
    interstitialADS->setOnFailedToLoad([failed](const std::string&) { failed(); });
    check(network->setRequestConfiguration({tagForChildDirectedTreatment}));
    RequestAndLoadRewardedAd();
    // LoadInterstitial guards its own steps, so a refusal there does not stop start-up, whereas
    // one in RequestAndLoadRewardedAd just above would.
    LoadInterstitial();
    check(network->initialise(
        onMainThread("HandleInitCompleteAction", &AdsManager::HandleInitCompleteAction)));
    RequestKeldaRewardedAd();
    RequestKeldaBanner();
}

// Replaces any earlier banner, destroying the old one first. A refused call is thrown to the
// caller, which must be running inside operation or guarded.
void AdsManager::RequestBannerAd() {
    FirstAdNetwork* network = first();
    if (!network) return;
    if (bannerView) check(bannerView->destroy());
    bannerView = network->makeBanner(bannerId, BannerSize::smart(), BannerPosition::Bottom);
    bannerView->setOnLoaded(
        onMainThread("HandleOnAdOrvexBannerLoaded", &AdsManager::HandleOnAdOrvexBannerLoaded));
    check(bannerView->load(CreateAdRequest()));
}

void AdsManager::RequestKeldaBanner() {
    SecondAdNetwork* network = second();
    if (!network) return;
    if (bannerKelda) check(bannerKelda->destroy());
    // The banner spans the safe area's width, converted to dp, at a fixed height.
    bannerKelda = network->makeBanner(
        keldaBannerId, BannerSize::flexible(GetScreenWidthDp(), kSecondBannerHeightDp),
        BannerPosition::BottomCentre);
    check(bannerKelda->load(CreateAdRequestKelda()));
    // A newly requested banner starts hidden, so a caller that wants it seen must call show
    // afterwards.
    check(bannerKelda->hide());
}

// Without a platform the view width stands in for the safe area, and without the second network
// the pixel count is returned unconverted.
int AdsManager::GetScreenWidthDp() const {
    Platform* platform = world().service<Platform>();
    int pixels = platform ? platform->system().safeAreaWidthPixels() : kViewWidth;
    SecondAdNetwork* network = second();
    return network ? network->pixelsToDp(pixels) : pixels;
}

// Each banner has its own guarded step, so a refusal from one network still lets the other banner
// be hidden. A banner not yet made is skipped.
void AdsManager::HideOrvexAds() {
    guarded("AdsManager line 113 Error", [&] {
        if (bannerView) check(bannerView->hide());
    });
    guarded("AdsManager Error HideOrvexAds().bannerKelda.Hide()", [&] {
        if (bannerKelda) check(bannerKelda->hide());
    });
}

// Hides both banners, then prefers the first network's once it has reported a load. If that has
// not happened, or a call in that step is refused, a fresh banner from the second network is shown
// instead.
void AdsManager::ShowOrvexAds() {
    HideOrvexAds();
    if (isOrvexBannerLoaded) {
        bool shown = guarded("AdsManager", [&] {
            if (bannerView) check(bannerView->show());
            if (bannerKelda) check(bannerKelda->hide());
        });
        if (shown) return;
    }
    guarded("AdsManager", [&] {
        // The request has to come before show, because it replaces bannerKelda and leaves the new
        // banner hidden.
        RequestKeldaBanner();
        if (bannerKelda) check(bannerKelda->show());
        if (bannerView) check(bannerView->hide());
    });
}

// The two networks are loaded in separate guarded steps, so a refusal from the first does not keep
// the second from being asked. An interstitial of the first network that is already loaded is left
// alone.
void AdsManager::LoadInterstitial() {
    guarded("AdsManager line 130 Error", [&] {
        if (interstitialADS && !interstitialADS->isLoaded()) {
            check(interstitialADS->load(CreateAdRequest()));
        }
    });
    guarded("AdsManager", [&] { RequestKeldaInterstitial(); });
}

// Unlike the first network's interstitial, which is reused, this one is destroyed and made anew on
// each request, even if it was loaded.
void AdsManager::RequestKeldaInterstitial() {
    SecondAdNetwork* network = second();
    if (!network) return;
    if (keldaInterstitial) check(keldaInterstitial->destroy());
    keldaInterstitial = network->makeInterstitial(keldaInterstitialId);
    check(keldaInterstitial->load(CreateAdRequestKelda()));
}

void AdsManager::ShowInterstitialDelayed() {
    // One line per request, so a run can count the interstitials a finished level asked for.
    log::info("AdsManager: interstitial requested");
    invoke(Name("ShowInterstitialAds"), kInterstitialDelay);
}

// Tries the first network, then the second if the first has nothing loaded or refuses to show.
// With neither loaded, the call does nothing.
void AdsManager::ShowInterstitialAds() {
    if (interstitialADS && interstitialADS->isLoaded()) {
        if (guarded("AdsManager Error", [&] { check(interstitialADS->show()); })) return;
    }
    if (keldaInterstitial && keldaInterstitial->isLoaded()) {
        guarded("AdsManager Error", [&] { check(keldaInterstitial->show()); });
    }
}

void AdsManager::RequestAndLoadRewardedAd() {
    FirstAdNetwork* network = first();
    if (!network) return;
    // A loaded advertisement is kept, so this can be called after any closing without throwing
    // away one that is ready.
    if (rewardedAd && rewardedAd->isLoaded()) return;
    log::info("Requesting Rewarded Ad.");
    rewardedAd = network->makeRewardedAd(androidRewardedADS);
    rewardedAd->setOnLoaded(
        onMainThread("HandleRewardedAdLoaded", &AdsManager::HandleRewardedAdLoaded));
    AdCallback failed =
        onMainThread("RewardedAd_OnAdFailedToLoad", &AdsManager::RewardedAd_OnAdFailedToLoad);
    rewardedAd->setOnFailedToLoad([failed](const std::string&) { failed(); });
    rewardedAd->setOnClosed(
        onMainThread("HandleRewardedAdClosed", &AdsManager::HandleRewardedAdClosed));
    AdCallback earned = onMainThread("HandleUserEarnedReward", &AdsManager::HandleUserEarnedReward);
    // The reward's details are dropped; the manager needs to know only that one was earned.
    rewardedAd->setOnEarnedReward([earned](const AdReward&) { earned(); });
    check(rewardedAd->load(CreateAdRequest()));
}

// Destroys and replaces the previous advertisement without asking whether it is loaded. The
// handlers are attached before load, so the new object's notifications have somewhere to go.
void AdsManager::RequestKeldaRewardedAd() {
    SecondAdNetwork* network = second();
    if (!network) return;
    if (keldaRewardedAd) check(keldaRewardedAd->destroy());
    keldaRewardedAd = network->makeRewardedAd(keldaRewardedId);
    keldaRewardedAd->setOnLoaded(
        onMainThread("HandleKeldaRewardedAdLoaded", &AdsManager::HandleKeldaRewardedAdLoaded));
    AdCallback failed = onMainThread("HandleKeldaRewardedAdFailedToLoad",
                                     &AdsManager::HandleKeldaRewardedAdFailedToLoad);
    keldaRewardedAd->setOnFailedToLoad([failed](const std::string&) { failed(); });
    keldaRewardedAd->setOnClicked(
        onMainThread("HandleKeldaAdClicked", &AdsManager::HandleKeldaAdClicked));
    // Dismissal goes to the same handler as the first network's closing, so the payout and the
    // next requests follow one path for both.
    keldaRewardedAd->setOnDismissed(
        onMainThread("HandleRewardedAdClosed", &AdsManager::HandleRewardedAdClosed));
    AdCallback rewarded = onMainThread("HandleKeldaRewarded", &AdsManager::HandleKeldaRewarded);
    keldaRewardedAd->setOnRewarded([rewarded](const AdReward&) { rewarded(); });
    check(keldaRewardedAd->load(CreateAdRequestKelda()));
}

// Follows the same order as ShowInterstitialAds: the second network is used when the first has
// nothing loaded or its show is refused.
void AdsManager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        if (guarded("AdsManager Error", [&] { check(rewardedAd->show()); })) return;
    }
    if (keldaRewardedAd && keldaRewardedAd->isLoaded()) {
        guarded("AdsManager Error", [&] { check(keldaRewardedAd->show()); });
    }
}

// True when at least one network has an advertisement loaded, which is the condition for
// ShowRewardedAd to try anything.
bool AdsManager::IsRewardedAdsRedy() const {
    if (rewardedAd && rewardedAd->isLoaded()) return true;
    return keldaRewardedAd && keldaRewardedAd->isLoaded();
}

void AdsManager::showRewardedHelp() {
    // The help panel belongs to another subsystem; it is found by its class name and called
    // by operation name, and a scene without one is no error.
    const TypeInfo* helpType = TypeRegistry::findByName("LevelsHelp");
    if (!helpType) return;
    Component* help = world().findFirst(*helpType);
    if (!help) return;
    // The operation is looked up by name on the component's actual type; a panel that does not
    // register it is passed over quietly.
    const MethodInfo* show = help->type().findMethod(Name("showHelpWithFinishedRewarded"));
    if (!show) return;
    try {
        callMethod(*help, *show, {}, CallKind::Message);
    } catch (...) {
        // Whatever goes wrong in the panel stays there: the reward has been paid out.
    }
}

void AdsManager::HandleInitCompleteAction() {
    RequestBannerAd();
}
void AdsManager::HandleOnAdOrvexBannerLoaded() {
    isOrvexBannerLoaded = true;
}
// Closing one interstitial starts loading the next, so it can be ready by the time another is
// requested.
void AdsManager::Interstitial_OnAdClosed() {
    LoadInterstitial();
}
void AdsManager::Interstitial_OnAdFailedToLoad() {
    LoadInterstitial();
}
void AdsManager::HandleRewardedAdLoaded() {}
void AdsManager::RewardedAd_OnAdFailedToLoad() {
    RequestAndLoadRewardedAd();
}
// Only notes that the reward was earned. The help is opened by HandleRewardedAdClosed, once the
// advertisement is off the screen.
void AdsManager::HandleUserEarnedReward() {
    isRewardedAdShowed = true;
}

void AdsManager::HandleRewardedAdClosed() {
    // The reward's work was posted before the closing's, so the flag is already set here when
    // the advertisement paid out.
    if (isRewardedAdShowed) {
        showRewardedHelp();
        // Cleared after paying out, so closing a later advertisement early does not open the help
        // again. showRewardedHelp swallows exceptions from the panel's method, so they cannot skip
        // this line.
        isRewardedAdShowed = false;
    }
    RequestAndLoadRewardedAd();
    RequestKeldaRewardedAd();
}

void AdsManager::HandleKeldaRewardedAdLoaded() {}
void AdsManager::HandleKeldaRewardedAdFailedToLoad() {
    RequestKeldaRewardedAd();
}
void AdsManager::HandleKeldaAdClicked() {
    isRewardedAdShowed = true;
}
// Sets the same flag as the first network's reward, which the shared closing handler reads.
void AdsManager::HandleKeldaRewarded() {
    isRewardedAdShowed = true;
}

}  // namespace lk
