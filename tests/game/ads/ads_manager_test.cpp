// The ads manager: its instance, start-up, the first network before the second for each
// format, reloads, the error lines of refused calls, and where notifications are handled.
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "engine/core/scene_object.h"
#include "tests/engine/ads/notice_log.h"
#include "tests/game/ads/ads_fixture.h"

namespace lk::adstest {
namespace {

using AdsManagerInstance = AdsFixture;

TEST_F(AdsManagerInstance, IsMadeOnceOnAKeptObjectAndEveryAccessIsLogged) {
    // No frame is run, so the checks below see what Instance() does by itself.
    install();
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AdsManager::Instance(), made);
    EXPECT_EQ(made->object().name(), "_AdsManager");
    EXPECT_TRUE(engine.world().isKept(made->object()));
    int accesses = 0;
    // The comparison adds 1 for each matching line. SetUp cleared the log, so earlier tests do not
    // count.
    for (const log::Line& line : log::lines()) accesses += line.text == "AdsManager.Instance call";
    // The call that made the manager and the call that found it are both logged.
    EXPECT_EQ(accesses, 2);
    EXPECT_EQ(made->bannerId, "sim-first-banner");
    EXPECT_EQ(made->keldaRewardedId, "sim-second-rewarded");
}

using AdsManagerStartUp = AdsFixture;

TEST_F(AdsManagerStartUp, LoadsEveryFormatOfBothNetworksAndRemakesTheBannerOnceInitialised) {
    startManager();
    // One frame has run, and by then start-up has asked both networks once for each of the three
    // formats.
    EXPECT_EQ(first().loadCount(AdFormat::Banner), 1);
    EXPECT_EQ(first().loadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(first().loadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(second().loadCount(AdFormat::Banner), 1);
    EXPECT_EQ(second().loadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(second().loadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(firstNet->configuration().childDirected, ChildDirectedTag::Unspecified);
    EXPECT_TRUE(log::contains("Requesting Rewarded Ad."));
    // The initialisation is told on the next frame and handled on the one after.
    frames(2);
    // Two banners have been made by now: the start-up one and the one that replaces it after
    // initialisation.
    EXPECT_EQ(first().madeCount(AdFormat::Banner), 2);
    // 40 frames are about 0.67 s, longer than the 0.5 s a simulated banner takes to fill.
    frames(40);
    // Both start-up banners are hidden; the one made after initialisation is left showing.
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 1);
    EXPECT_EQ(shownCount(second(), AdFormat::Banner), 0);
    EXPECT_TRUE(manager->isOrvexBannerLoaded);
}

// Picks the manager call a case makes, so that one test body can cover the three formats.
enum class Action { Banner, Interstitial, Rewarded };

// Which networks have ads ready, and how many ads of the action's format each should be showing
// after the call.
struct FallbackCase {
    const char* name;
    Action action;
    bool firstReady;
    bool secondReady;
    int firstShown;
    int secondShown;
};

// Kept in the same namespace as the struct, where GoogleTest finds it by argument-dependent lookup
// and prints the name.
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsFallback : public AdsFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AdsFallback, TheFirstNetworkServesWhenReadyElseTheSecond) {
    const FallbackCase& c = GetParam();
    // neverReady() leaves requests unanswered instead of failing them, so no failure notice or
    // retry mixes with the choice of network.
    startManager(c.firstReady ? SimulatedAdSettings::scripted() : neverReady(),
                 c.secondReady ? SimulatedAdSettings::scripted() : neverReady());
    // Gives the ready networks time to fill their start-up requests before the manager has to
    // choose.
    frames(40);
    // Remembers which format to count afterwards; the switch changes it for the two full-screen
    // formats.
    AdFormat format = AdFormat::Banner;
    switch (c.action) {
        case Action::Banner:
            manager->ShowOrvexAds();
            break;
        case Action::Interstitial:
            format = AdFormat::Interstitial;
            manager->ShowInterstitialAds();
            break;
        case Action::Rewarded:
            format = AdFormat::Rewarded;
            manager->ShowRewardedAd();
            break;
    }
    // A freshly made banner needs its fill delay before it is on screen.
    frames(31);
    // Both counts are checked, so a case also fails if the two networks show an ad at once.
    EXPECT_EQ(shownCount(first(), format), c.firstShown);
    EXPECT_EQ(shownCount(second(), format), c.secondShown);
    // Having nothing ready is a normal outcome, so the cases that show no ad must not log an error
    // either.
    EXPECT_EQ(log::errorCount(), 0u);
}

// The banner cases turn on whether the first network's banner has loaded. The other formats also
// cover neither network being ready, where the call does nothing visible.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsFallback,
    ::testing::Values(
        FallbackCase{"BannerFromFirstOnceItLoaded", Action::Banner, true, true, 1, 0},
        FallbackCase{"BannerFromSecondBeforeFirstEverLoaded", Action::Banner, false, true, 0, 1},
        FallbackCase{"InterstitialFromFirst", Action::Interstitial, true, true, 1, 0},
        FallbackCase{"InterstitialFromSecond", Action::Interstitial, false, true, 0, 1},
        FallbackCase{"NoInterstitialReady", Action::Interstitial, false, false, 0, 0},
        FallbackCase{"RewardedFromFirst", Action::Rewarded, true, true, 1, 0},
        FallbackCase{"RewardedFromSecond", Action::Rewarded, false, true, 0, 1},
        FallbackCase{"NoRewardedReady", Action::Rewarded, false, false, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

using AdsReload = AdsFixture;

TEST_F(AdsReload, AClosedInterstitialIsLoadedAgainAndTheSecondNetworksIsRemade) {
    startManager();
    frames(40);
    // Taken after start-up, so the checks below count just the loads and remakes that follow the
    // closing.
    int firstLoads = first().loadCount(AdFormat::Interstitial);
    int secondMade = second().madeCount(AdFormat::Interstitial);
    manager->ShowInterstitialAds();
    ASSERT_EQ(shownCount(first(), AdFormat::Interstitial), 1);
    // 62 frames are just over a second, enough for the shown ad to close and for the manager to
    // handle the notice a frame later.
    frames(62);
    EXPECT_EQ(shownCount(first(), AdFormat::Interstitial), 0);
    EXPECT_EQ(first().loadCount(AdFormat::Interstitial), firstLoads + 1);
    // The ad that closed was the first network's, yet the second network's interstitial is made
    // anew as well.
    EXPECT_EQ(second().madeCount(AdFormat::Interstitial), secondMade + 1);
    // The reload needs its 0.5 s to fill, which is 30 frames, before the manager can show the ad.
    frames(31);
    // Ready again for the next door.
    manager->ShowInterstitialAds();
    EXPECT_EQ(shownCount(first(), AdFormat::Interstitial), 1);
}

// retried says whether a failed load of this format on this network is asked for again without a
// call from the game.
struct RetryCase {
    const char* name;
    bool onFirst;
    AdFormat format;
    bool retried;
};

void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRetry : public AdsFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdsRetry, FailedLoadsOfInterstitialsAndRewardedAdsAreAskedForAgain) {
    const RetryCase& c = GetParam();
    // Both networks fail, so neither can hide a missing retry on the other by having an ad ready.
    startManager(failing(), failing());
    SimulatedAdNetwork& network = c.onFirst ? first() : second();
    frames(40);
    // The count is taken after 40 frames, so the start-up loads and the banner made again after
    // initialisation are already in it.
    int before = network.loadCount(c.format);
    frames(60);
    int after = network.loadCount(c.format);
    if (c.retried) {
        // Just an increase is asked for, since the number of retries within a second depends on
        // how fast the failures come back.
        EXPECT_GT(after, before);
    } else {
        EXPECT_EQ(after, before);
    }
}

// The second network's interstitial has no separate retry according to its case name; the test
// checks that it is loaded again along with the first's. Banners of both networks stay failed.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsRetry,
    ::testing::Values(RetryCase{"FirstInterstitial", true, AdFormat::Interstitial, true},
                      RetryCase{"FirstRewarded", true, AdFormat::Rewarded, true},
                      RetryCase{"SecondInterstitialWithTheFirsts", false, AdFormat::Interstitial,
                                true},
                      RetryCase{"SecondRewarded", false, AdFormat::Rewarded, true},
                      RetryCase{"FirstBannerIsNot", true, AdFormat::Banner, false},
                      RetryCase{"SecondBannerIsNot", false, AdFormat::Banner, false}),
    [](const auto& param) { return std::string(param.param.name); });

// One refused call on one network, and the error line it must leave in the log.
struct ErrorCase {
    const char* name;
    bool onFirst;
    AdFormat format;
    AdCall call;
    // Refused from the start, else only once start-up is over.
    bool fromStart;
    // The manager call to make once start-up is over. It has no effect when act is false, as in
    // the load cases, where start-up itself makes the refused call.
    Action action;
    bool act;
    const char* line;
    // The format the second network shows instead, if any.
    bool secondShows;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsManagerErrors : public AdsFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AdsManagerErrors, ARefusedCallIsLoggedWithItsTextAndTheOperationGoesOn) {
    const ErrorCase& c = GetParam();
    SimulatedAdSettings refusing = SimulatedAdSettings::scripted();
    // Just this pair of format and call is refused. The rest of the network works, so the error
    // line can be traced to that call.
    refusing.failingCalls = {{c.format, c.call}};
    refusing.callErrorMessage = "boom";
    // Load refusals have to be in place before the manager starts, because start-up makes the
    // loads.
    if (c.fromStart) {
        startManager(c.onFirst ? refusing : SimulatedAdSettings::scripted(),
                     c.onFirst ? SimulatedAdSettings::scripted() : refusing);
    } else {
        startManager();
    }
    frames(40);
    // Hide and show refusals are switched on late, on the running network. Start-up hides its own
    // banners, so an earlier refusal would be logged before the action under test.
    if (!c.fromStart) (c.onFirst ? first() : second()).setSettings(refusing);
    // Matters when secondShows is set: it is the format then counted on the second network.
    AdFormat shownFormat = AdFormat::Banner;
    if (c.act) {
        switch (c.action) {
            case Action::Banner:
                manager->ShowOrvexAds();
                break;
            case Action::Interstitial:
                shownFormat = AdFormat::Interstitial;
                manager->ShowInterstitialAds();
                break;
            case Action::Rewarded:
                shownFormat = AdFormat::Rewarded;
                manager->ShowRewardedAd();
                break;
        }
    }
    // 31 frames give a banner made by the action its 0.5 s to fill, so it can be counted as shown.
    frames(31);
    EXPECT_TRUE(hasError(c.line)) << "expected the error line \"" << c.line << "\"";
    // After a refused show on the first network, the second must have exactly one ad of that
    // format on screen.
    if (c.secondShows) {
        EXPECT_EQ(shownCount(second(), shownFormat), 1);
    }
    // Start-up ran to its end: its last step made the second network's banner.
    EXPECT_GE(second().madeCount(AdFormat::Banner), 1);
}

// The manager joins the network's message straight to its own text, so the lines end in "boom"
// with no space before it. Some texts are shared: "AdsManagerboom" stands for a refused banner
// show and for a refused second interstitial load, so the line alone does not tell which call
// failed.
INSTANTIATE_TEST_SUITE_P(
    Calls, AdsManagerErrors,
    ::testing::Values(
        // HideOrvexAds runs first in ShowOrvexAds.
        ErrorCase{"FirstBannerHide", true, AdFormat::Banner, AdCall::Hide, false, Action::Banner,
                  true, "AdsManager line 113 Errorboom", false},
        ErrorCase{"SecondBannerHide", false, AdFormat::Banner, AdCall::Hide, false, Action::Banner,
                  true, "AdsManager Error HideOrvexAds().bannerKelda.Hide()boom", false},
        ErrorCase{"FirstBannerShowFallsBackToTheSecond", true, AdFormat::Banner, AdCall::Show,
                  false, Action::Banner, true, "AdsManagerboom", true},
        ErrorCase{"FirstInterstitialLoad", true, AdFormat::Interstitial, AdCall::Load, true,
                  Action::Interstitial, false, "AdsManager line 130 Errorboom", false},
        ErrorCase{"SecondInterstitialLoad", false, AdFormat::Interstitial, AdCall::Load, true,
                  Action::Interstitial, false, "AdsManagerboom", false},
        ErrorCase{"FirstInterstitialShowFallsBackToTheSecond", true, AdFormat::Interstitial,
                  AdCall::Show, false, Action::Interstitial, true, "AdsManager Errorboom", true},
        ErrorCase{"FirstRewardedShowFallsBackToTheSecond", true, AdFormat::Rewarded, AdCall::Show,
                  false, Action::Rewarded, true, "AdsManager Errorboom", true}),
    [](const auto& param) { return std::string(param.param.name); });

// The first network with every banner's loaded notification recorded on arrival, with the
// thread it arrived on and whether the manager had already acted on it.
class RecordingFirstNetwork final : public FirstAdNetwork {
public:
    // Takes over the simulated network and passes calls on to it. The log is held by reference, so
    // the test reads the same entries that the banners write.
    RecordingFirstNetwork(std::unique_ptr<SimulatedFirstAdNetwork> inner, NoticeLog& log)
        : inner_(std::move(inner)), log_(log) {}

    AdStatus initialise(AdCallback onComplete) override {
        return inner_->initialise(std::move(onComplete));
    }
    AdStatus setRequestConfiguration(const AdRequestConfiguration& c) override {
        return inner_->setRequestConfiguration(c);
    }
    // Banners are the one format that gets wrapped, so interstitials and rewarded ads add nothing
    // to the log.
    std::unique_ptr<FirstBanner> makeBanner(const std::string& unitId, BannerSize size,
                                            BannerPosition position) override {
        return std::make_unique<Banner>(inner_->makeBanner(unitId, size, position), log_);
    }
    std::unique_ptr<FirstInterstitial> makeInterstitial(const std::string& unitId) override {
        return inner_->makeInterstitial(unitId);
    }
    std::unique_ptr<FirstRewardedAd> makeRewardedAd(const std::string& unitId) override {
        return inner_->makeRewardedAd(unitId);
    }
    // Hands out the inner network's simulation, so that whatever drives the simulated ads still
    // reaches the real object behind this wrapper.
    AdSimulation* simulation() override { return inner_->simulation(); }

private:
    // Passes each call to the banner it owns and steps in just where the loaded handler is set.
    class Banner final : public FirstBanner {
    public:
        Banner(std::unique_ptr<FirstBanner> inner, NoticeLog& log)
            : inner_(std::move(inner)), log_(log) {}
        void setOnLoaded(AdCallback handler) override {
            // The handler is copied into the lambda, because the parameter is gone by the time the
            // banner loads. The note is written first, on the thread that delivers the notice,
            // before the manager's handler runs.
            inner_->setOnLoaded([this, handler] {
                log_.add("banner loaded");
                handler();
            });
        }
        AdStatus load(const AdRequest& r) override { return inner_->load(r); }
        AdStatus show() override { return inner_->show(); }
        AdStatus hide() override { return inner_->hide(); }
        AdStatus destroy() override { return inner_->destroy(); }

    private:
        std::unique_ptr<FirstBanner> inner_;
        NoticeLog& log_;
    };

    std::unique_ptr<SimulatedFirstAdNetwork> inner_;
    NoticeLog& log_;
};

using AdsManagerThreads = AdsFixture;

TEST_F(AdsManagerThreads, NotificationsArriveOnTheNetworksThreadAndActOnTheMainThreadNextFrame) {
    NoticeLog notices;
    // Done by hand instead of through install(), which would build a plain simulated first
    // network. firstNet and secondNet therefore stay null, and first() and second() cannot be used
    // in this test.
    engine.add(
        std::make_unique<AdNetworks>(engine.world(),
                                     std::make_unique<RecordingFirstNetwork>(
                                         std::make_unique<SimulatedFirstAdNetwork>(), notices),
                                     std::make_unique<SimulatedSecondAdNetwork>(), false));
    // Set-up and the current world come before Instance(), in the same order as in the fixture's
    // install().
    installAds(engine.world());
    engine.world().makeCurrent();
    manager = AdsManager::Instance();

    // The start-up banner is replaced once the network is initialised, at the start of frame 3
    // (real time 2/60 s); the new one fills 0.5 s later, in frame 32.
    frames(31);
    // The start-up banner was replaced before it could fill, so it leaves no entry, and the new
    // one is not due until the next frame.
    EXPECT_TRUE(notices.entries().empty());
    frames(1);
    // Exactly one entry, so the replaced banner did not report a load either.
    ASSERT_EQ(notices.names(), std::vector<std::string>{"banner loaded"});
    // The test body runs on the main thread, so no entry may carry this thread's id.
    EXPECT_TRUE(notices.noneOn(std::this_thread::get_id()));
    // The manager's handler has been called by now, yet the flag is unchanged: the notice is
    // passed on to the main thread and not acted on where it arrives.
    EXPECT_FALSE(manager->isOrvexBannerLoaded);
    // The next frame handles the waiting notice on the main thread, and the flag changes there.
    frames(1);
    EXPECT_TRUE(manager->isOrvexBannerLoaded);
}

}  // namespace
}  // namespace lk::adstest
