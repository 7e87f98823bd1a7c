// Ad notifications delivered from the frame, as on targets without threads: on the main
// thread, and on the same frames and in the same order as from the network's own thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/runtime/engine.h"
#include "tests/engine/ads/notice_log.h"

namespace lk {
namespace {

using Ad = SimulatedAdNetwork::AdHandle;

// What one run saw: each notification with the frame it arrived in.
struct Delivered {
    // Each entry is the frame number, a space, the event and the notice's message, so a failure in
    // frame 30 with the message "empty" reads "30 failed:empty". Comparing two lists checks order
    // and timing at once.
    std::vector<std::string> notices;
    bool allOnMainThread = true;
};

// A scenario drives the first network's core; `step` runs before frame `frame` (from 1).
struct Scenario {
    // Also the generated test's name suffix, so it must be unique among the scenarios and hold no
    // spaces or punctuation.
    const char* name;
    SimulatedAdSettings settings;
    AdFormat format;
    int frames;
    std::function<void(SimulatedAdNetwork&, const Ad&, int frame)> step;
    // The failure handler loads again at once, calling the network from inside its delivery.
    bool retryFromHandler = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Scenario; without it a parameter is printed as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// Runs the scenario on an engine and networks of its own, so two runs differ only in the delivery
// mode and nothing carries over between them.
Delivered play(const Scenario& scenario, AdDelivery delivery) {
    SimulatedAdSettings settings = scenario.settings;
    settings.delivery = delivery;
    Engine engine;
    AdNetworks& networks = engine.add(AdNetworks::simulated(engine.world(), settings, false));
    SimulatedAdNetwork& core = static_cast<SimulatedFirstAdNetwork&>(networks.first()).core();
    adstest::NoticeLog log;
    int frame = 0;
    Ad ad = core.makeAd(scenario.format, "frame-delivery");
    // The text is captured by value because the parameter is gone once record returns. The log and
    // the frame are captured by reference, so the number is read when the notice arrives, not when
    // the handler is set.
    auto record = [&](std::string what) {
        return [&log, &frame, what](const AdNotice& notice) {
            log.add(std::to_string(frame) + " " + what + notice.message);
        };
    };
    core.setHandler(ad, AdNotification::Loaded, record("loaded"));
    core.setHandler(ad, AdNotification::FailedToLoad,
                    [&, failed = record("failed:")](const AdNotice& notice) {
                        // Logged before asking again, so the failure is already in the list
                        // whatever the nested load does.
                        failed(notice);
                        if (scenario.retryFromHandler) (void)core.load(ad);
                    });
    core.setHandler(ad, AdNotification::Closed, record("closed"));
    core.setHandler(ad, AdNotification::Reward, record("reward"));
    core.setHandler(ad, AdNotification::Clicked, record("clicked"));
    const std::thread::id main = std::this_thread::get_id();
    // The counter is declared outside the loop because the recorders read it. The step comes
    // first, so a load asked for in step 1 has the whole of frame 1 counted towards it.
    for (frame = 1; frame <= scenario.frames; ++frame) {
        scenario.step(core, ad, frame);
        engine.frame(1.0 / 60.0);
    }
    Delivered run;
    run.notices = log.names();
    for (const auto& entry : log.entries()) run.allOnMainThread &= entry.thread == main;
    return run;
}

SimulatedAdSettings failing() {
    SimulatedAdSettings settings;
    settings.fills = false;
    settings.failureMessage = "empty";
    return settings;
}

// A show duration of 0 leaves the closing to the scenario, through closeShown.
SimulatedAdSettings untilClosed() {
    SimulatedAdSettings settings;
    settings.showDuration = 0;
    return settings;
}

class AdFrameDelivery : public ::testing::TestWithParam<Scenario> {};

TEST_P(AdFrameDelivery, MatchesTheNetworkThreadOnTheMainThread) {
    const Scenario& scenario = GetParam();
    Delivered threaded = play(scenario, AdDelivery::NetworkThread);
    Delivered framed = play(scenario, AdDelivery::Frame);
    // Two empty lists would compare equal and allOnMainThread would keep its initial true, so a
    // run without notices has to stop the test here.
    ASSERT_FALSE(threaded.notices.empty());
    EXPECT_EQ(framed.notices, threaded.notices);
    EXPECT_TRUE(framed.allOnMainThread);
    EXPECT_FALSE(threaded.allOnMainThread);
}

// Steps are spaced so that earlier ones have finished: a load takes about 30 frames, so the shows
// at 35 and 40 find an ad ready. The last scenario clicks at 50, closes at 60 and runs on to 80,
// which leaves time for the final notice.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, AdFrameDelivery,
    ::testing::Values(Scenario{"BannerFills",
                               {},
                               AdFormat::Banner,
                               40,
                               [](SimulatedAdNetwork& core, const Ad& ad, int frame) {
                                   if (frame == 1) (void)core.load(ad);
                               }},
                      Scenario{"FailedLoadsAskedAgainFromTheHandler", failing(),
                               AdFormat::Interstitial, 100,
                               [](SimulatedAdNetwork& core, const Ad& ad, int frame) {
                                   if (frame == 1) (void)core.load(ad);
                               },
                               true},
                      Scenario{"RewardedRunsToItsEnd",
                               {},
                               AdFormat::Rewarded,
                               120,
                               [](SimulatedAdNetwork& core, const Ad& ad, int frame) {
                                   if (frame == 1) (void)core.load(ad);
                                   if (frame == 40) (void)core.show(ad);
                               }},
                      Scenario{"PlayerClicksThenCloses", untilClosed(), AdFormat::Interstitial, 80,
                               [](SimulatedAdNetwork& core, const Ad& ad, int frame) {
                                   if (frame == 1) (void)core.load(ad);
                                   if (frame == 35) (void)core.show(ad);
                                   if (frame == 50) core.clickShown();
                                   if (frame == 60) core.closeShown();
                               }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lk
