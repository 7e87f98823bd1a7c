// The simulated network: answers after delays of frame time, on its own thread, in order.
#include "engine/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/runtime/engine.h"
#include "tests/engine/ads/notice_log.h"

namespace lk {
namespace {

using adstest::NoticeLog;
using Ad = SimulatedAdNetwork::AdHandle;

// A running engine with both networks simulated; the test drives the first network's core.
class SimulatedNetworkTest : public ::testing::Test {
protected:
    // Must run before makeRecorded or any use of core, because both pointers are null until then.
    // The engine takes the networks in and hands back a reference, so the fixture keeps a plain
    // pointer. The static_cast is unchecked: it relies on AdNetworks::simulated putting a
    // SimulatedFirstAdNetwork in first place.
    void install(SimulatedAdSettings settings) {
        networks = &engine.add(AdNetworks::simulated(engine.world(), settings, false));
        core = &static_cast<SimulatedFirstAdNetwork&>(networks->first()).core();
    }
    // Steps the engine by 1/60 s a frame, so 30 frames make half a second and 60 make a full one,
    // however long the test really takes.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // Sets the handlers before the test can call load, so no answer goes unrecorded. A notice with
    // a message is logged as word, colon, message: a failed load gives "failed:nothing today".
    Ad makeRecorded(AdFormat format) {
        Ad ad = core->makeAd(format, "sim-test");
        auto record = [this](std::string what) {
            // The word is copied into the handler, which runs long after record has returned.
            return [this, what](const AdNotice& notice) {
                log.add(notice.message.empty() ? what : what + ":" + notice.message);
            };
        };
        core->setHandler(ad, AdNotification::Loaded, record("loaded"));
        core->setHandler(ad, AdNotification::FailedToLoad, record("failed"));
        core->setHandler(ad, AdNotification::Closed, record("closed"));
        core->setHandler(ad, AdNotification::Reward, record("reward"));
        core->setHandler(ad, AdNotification::Clicked, record("clicked"));
        return ad;
    }

    Engine engine;
    AdNetworks* networks = nullptr;
    SimulatedAdNetwork* core = nullptr;
    NoticeLog log;
    // Taken while the fixture is built, on the thread that also runs the test body and its frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

struct FillCase {
    const char* name;
    AdFormat format;
    bool fills;
    // The exact log entry that must follow the load, message included.
    const char* answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class SimulatedFill : public SimulatedNetworkTest,
                      public ::testing::WithParamInterface<FillCase> {};

// With the default delay, 29 frames (about 0.483 s) must bring nothing and the 30th (0.5 s) must
// bring the answer. The log is read straight after that frame, so the notice has to be delivered
// before frame() returns, although it comes from another thread.
TEST_P(SimulatedFill, AnswersAfterTheFillDelayInFrameTimeOnItsOwnThread) {
    const FillCase& c = GetParam();
    SimulatedAdSettings settings;
    settings.fills = c.fills;
    settings.failureMessage = "nothing today";
    install(settings);
    Ad ad = makeRecorded(c.format);
    // The call is accepted even where the case will not fill; the failure comes later, as a
    // notice.
    ASSERT_TRUE(core->load(ad).ok);

    frames(29);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(core->isLoaded(ad));
    frames(1);
    EXPECT_EQ(log.names(), std::vector<std::string>{c.answer});
    EXPECT_TRUE(log.noneOn(mainThread));
    EXPECT_EQ(core->isLoaded(ad), c.fills);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SimulatedFill,
    ::testing::Values(FillCase{"BannerFills", AdFormat::Banner, true, "loaded"},
                      FillCase{"InterstitialFills", AdFormat::Interstitial, true, "loaded"},
                      FillCase{"RewardedFills", AdFormat::Rewarded, true, "loaded"},
                      FillCase{"InterstitialFails", AdFormat::Interstitial, false,
                               "failed:nothing today"},
                      FillCase{"RewardedFails", AdFormat::Rewarded, false, "failed:nothing today"}),
    [](const auto& param) { return std::string(param.param.name); });

// Showing uses the ad up at once, so isLoaded is false while it is still on screen. It then stays
// for 60 frames, one second: nothing new after 59, then reward and closed in the same frame, in
// that order. A second show without a new load is refused.
TEST_F(SimulatedNetworkTest, RewardedAdPaysOutBeforeItClosesAndIsUsedUp) {
    install({});
    Ad ad = makeRecorded(AdFormat::Rewarded);
    ASSERT_TRUE(core->load(ad).ok);
    frames(30);
    ASSERT_TRUE(core->show(ad).ok);
    EXPECT_FALSE(core->isLoaded(ad));
    EXPECT_EQ(core->shownAds().size(), 1u);

    frames(59);
    EXPECT_EQ(log.names(), std::vector<std::string>{"loaded"});
    frames(1);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "reward", "closed"}));
    EXPECT_TRUE(log.noneOn(mainThread));
    EXPECT_TRUE(core->shownAds().empty());
    AdStatus again = core->show(ad);
    EXPECT_FALSE(again.ok);
}

// After 120 frames, two seconds, the ad is still up, so time alone does not end it. The click and
// the close are each followed by one frame, which must deliver them. No "reward" is expected: an
// ad the player closes here pays nothing.
TEST_F(SimulatedNetworkTest, ThePlayersCloseAndClickReachTheShownAdNextFrame) {
    SimulatedAdSettings settings;
    settings.showDuration = 0;  // stays until closed
    install(settings);
    Ad ad = makeRecorded(AdFormat::Rewarded);
    ASSERT_TRUE(core->load(ad).ok);
    frames(30);
    ASSERT_TRUE(core->show(ad).ok);
    frames(120);
    ASSERT_EQ(core->shownAds().size(), 1u);
    EXPECT_LT(core->shownAds()[0].secondsLeft, 0);

    core->clickShown();
    frames(1);
    core->closeShown();
    frames(1);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "clicked", "closed"}));
    EXPECT_TRUE(core->shownAds().empty());
}

// The ad is destroyed while its load is pending. Waiting 60 frames, twice the 30-frame fill delay,
// shows that the answer was dropped and not just late. The old handle stays dead, so a new load on
// it is refused.
TEST_F(SimulatedNetworkTest, AnAdDroppedByItsOwnerIsNeverAnswered) {
    install({});
    Ad ad = makeRecorded(AdFormat::Interstitial);
    ASSERT_TRUE(core->load(ad).ok);
    ASSERT_TRUE(core->destroy(ad).ok);
    frames(60);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(core->load(ad).ok);
}

struct RefusedCase {
    const char* name;
    // AdFormat::Network stands for calls on the network as a whole, which concern no single ad.
    AdFormat format;
    AdCall call;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SimulatedRefusal : public SimulatedNetworkTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SimulatedRefusal, RefusesExactlyTheCallItIsToldToWithItsMessage) {
    const RefusedCase& c = GetParam();
    SimulatedAdSettings settings;
    settings.failingCalls = {{c.format, c.call}};
    settings.callErrorMessage = "refused here";
    install(settings);
    // Network is no format to make an ad of, so those rows get a banner that their call never
    // touches.
    Ad ad = core->makeAd(c.format == AdFormat::Network ? AdFormat::Banner : c.format, "sim-test");
    auto callOf = [&](AdCall call) -> AdStatus {
        switch (call) {
            case AdCall::Initialise:
                return core->initialise({});
            case AdCall::Configure:
                return core->configure();
            case AdCall::Load:
                return core->load(ad);
            case AdCall::Show:
                return core->show(ad);
            case AdCall::Hide:
                return core->hide(ad);
            case AdCall::Destroy:
                return core->destroy(ad);
        }
        return {};
    };
    // The show row runs without a load before it, so its expected message also proves that the
    // configured refusal answers ahead of any complaint about an ad that is not loaded.
    AdStatus refused = callOf(c.call);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "refused here");
    // The refusal is only for that call: a load goes through unless it is the one refused.
    if (c.call != AdCall::Load && c.call != AdCall::Destroy && c.format != AdFormat::Network) {
        // Of the rows below, BannerHide and InterstitialShow get here.
        EXPECT_TRUE(core->load(ad).ok);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SimulatedRefusal,
    ::testing::Values(RefusedCase{"Initialise", AdFormat::Network, AdCall::Initialise},
                      RefusedCase{"Configure", AdFormat::Network, AdCall::Configure},
                      RefusedCase{"BannerLoad", AdFormat::Banner, AdCall::Load},
                      RefusedCase{"BannerHide", AdFormat::Banner, AdCall::Hide},
                      RefusedCase{"BannerDestroy", AdFormat::Banner, AdCall::Destroy},
                      RefusedCase{"InterstitialShow", AdFormat::Interstitial, AdCall::Show},
                      RefusedCase{"RewardedLoad", AdFormat::Rewarded, AdCall::Load}),
    [](const auto& param) { return std::string(param.param.name); });

// Density-independent pixels are pixels * 160 / dpi: 1080 * 160 / 320 = 540, and at 160 dpi the
// two units are equal. The second half also checks that new settings apply to the next conversion.
TEST(SimulatedSecondNetwork, ConvertsPixelsToDensityIndependentPixels) {
    SimulatedAdSettings settings;
    settings.screenDpi = 320;
    SimulatedSecondAdNetwork network(settings);
    EXPECT_EQ(network.pixelsToDp(1080), 540);
    settings.screenDpi = 160;
    network.core().setSettings(settings);
    EXPECT_EQ(network.pixelsToDp(540), 540);
}

}  // namespace
}  // namespace lk
