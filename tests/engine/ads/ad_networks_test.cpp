// The ad networks in the frame: posted work a frame after the notification, placeholders drawn
// over the game, taps on a full-screen placeholder.
#include "engine/ads/ad_networks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_placeholders.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "tests/engine/ads/notice_log.h"

namespace lk {
namespace {

TEST(AdNetworks, WorkPostedByANotificationRunsAtTheStartOfTheNextFrame) {
    Engine engine;
    AdNetworks& networks = engine.add(AdNetworks::simulated(engine.world(), {}, false));
    MainThreadExecutor* executor = &networks.executor();
    int framesDone = 0;
    int deliveredDuring = -1;
    int ranDuring = -1;
    std::unique_ptr<FirstInterstitial> ad = networks.first().makeInterstitial("sim-test");
    // Written on the network's thread, read after the frame that delivered it.
    std::atomic<int> deliveredFrame{-1};
    ad->setOnFailedToLoad([&](const std::string&) {
        // framesDone goes up only after engine.frame returns, so adding 1 gives the frame in
        // progress: with 29 done, this is frame 30.
        deliveredFrame = framesDone + 1;
        executor->post([&] { ranDuring = framesDone + 1; });
    });
    SimulatedAdSettings failing;
    failing.fills = false;
    static_cast<SimulatedFirstAdNetwork&>(networks.first()).core().setSettings(failing);
    ASSERT_TRUE(ad->load({}).ok);

    // The load was asked for before the first frame, and 30 steps of 1/60 s make half a second.
    // Running 32 frames goes one past the expected 31, so posted work that comes a frame late
    // shows as 32, and later still as -1.
    for (; framesDone < 32; ++framesDone) engine.frame(1.0 / 60.0);
    deliveredDuring = deliveredFrame;
    EXPECT_EQ(deliveredDuring, 30);
    EXPECT_EQ(ranDuring, 31);
}

class AdPlaceholders : public ::testing::Test {
protected:
    AdPlaceholders() {
        engine.add(std::make_unique<InputSystem>(input));
        engine.add(std::make_unique<DrawSystem>(renderer, std::filesystem::path(".")));
        SimulatedAdSettings settings;
        // With 0 a full-screen ad has no end of its own, so it stays up until a tap closes it.
        settings.showDuration = 0;
        networks = &engine.add(AdNetworks::simulated(engine.world(), settings, true));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // Press and release fall in separate frames, so the input system meets each one on its own. A
    // tap therefore moves the engine on by two frames.
    void tap(Vec2 at) {
        input.fingerDown(1, at);
        frames(1);
        input.fingerUp(1, at);
        frames(1);
    }
    // Asks the networks for their overlay directly, into a new list on each call, so a test can
    // check a change of state without running a frame. With no overlay text the result is empty.
    std::vector<std::string> overlayTexts() {
        DrawList list;
        DrawContext context{engine.world(), nullptr, list, renderer, nullptr};
        networks->collectOverlay(context);
        std::vector<std::string> texts;
        for (const DrawItem& item : list.items()) {
            if (auto* text = std::get_if<TextItem>(&item.content)) texts.push_back(text->text);
        }
        return texts;
    }

    Engine engine;
    ScriptedInputSource input;
    NullRenderer renderer;
    AdNetworks* networks = nullptr;
};

TEST_F(AdPlaceholders, ABannerIsAStripAtTheBottomWhileItIsLoadedAndNotHidden) {
    std::unique_ptr<FirstBanner> banner = networks->first().makeBanner(
        "sim-first-banner", BannerSize::smart(), BannerPosition::Bottom);
    ASSERT_TRUE(banner->load({}).ok);
    // 29 frames are one short of the load's end, so nothing is drawn yet; the 30th brings the
    // strip.
    frames(29);
    EXPECT_TRUE(overlayTexts().empty());
    frames(1);
    ASSERT_EQ(overlayTexts().size(), 1u);
    EXPECT_NE(overlayTexts()[0].find("TEST BANNER"), std::string::npos);
    EXPECT_NE(overlayTexts()[0].find("sim-first-banner"), std::string::npos);
    ShownAd shown = networks->first().simulation()->shownAds().at(0);
    PixelRect strip = placeholderRect(shown, renderer.viewSize());
    EXPECT_FLOAT_EQ(strip.y, 0);
    EXPECT_FLOAT_EQ(strip.width, renderer.viewSize().x);
    ASSERT_TRUE(banner->hide().ok);
    EXPECT_TRUE(overlayTexts().empty());
}

TEST_F(AdPlaceholders, TheCloseButtonClosesAFullScreenAdAndATapElsewhereClicksIt) {
    adstest::NoticeLog log;
    std::unique_ptr<SecondRewardedAd> ad = networks->second().makeRewardedAd("sim-second-rewarded");
    ad->setOnClicked([&] { log.add("clicked"); });
    ad->setOnRewarded([&](const AdReward&) { log.add("rewarded"); });
    ad->setOnDismissed([&] { log.add("dismissed"); });
    ASSERT_TRUE(ad->load({}).ok);
    frames(30);
    ASSERT_TRUE(ad->show().ok);
    EXPECT_NE(overlayTexts().at(0).find("TEST REWARDED ADVERTISEMENT"), std::string::npos);

    Vec2 view = renderer.viewSize();
    // The middle of the view lies outside the close button, so this tap counts as a click and
    // leaves the ad up for the second tap.
    tap({view.x / 2, view.y / 2});
    PixelRect close = closeButtonRect(view);
    tap({close.x + close.width / 2, close.y + close.height / 2});
    // Comparing the whole list also shows that closing the ad gave no reward and that the tap on
    // the button was not a second click.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"clicked", "dismissed"}));
    EXPECT_TRUE(overlayTexts().empty());
}

}  // namespace
}  // namespace lk
