// The banner switches in a scene, and the door's interstitial through the flow's partners.
#include "game/ads/banner_switches.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/flow/flow_partners.h"
#include "tests/game/ads/ads_fixture.h"

namespace lk::adstest {
namespace {

using BannerSwitches = AdsFixture;

// The frame counts rest on 60 frames to a second of game time. The banner goes on the component's
// first frame. Of the 120 frames up to the second hiding, 101 have passed at the middle check and
// 131 at the last one.
TEST_F(BannerSwitches, HideOrvexAdsHidesAtItsStartAndAgainAfterTwoSecondsOfGameTime) {
    startManager();
    frames(40);
    // The banner made once the first network was initialised shows itself.
    ASSERT_EQ(shownCount(first(), AdFormat::Banner), 1);
    engine.world().createObject("banner off").addComponent<HideOrvexAds>();
    frames(1);
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 0);

    manager->ShowOrvexAds();
    frames(100);
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 1);
    frames(30);
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 0);

    // Paused, game time stands still and so does the re-hiding.
    engine.world().time().setTimeScale(0);
    // At time scale 0 the 300 frames, five seconds at normal speed, add no game time, so a banner
    // shown now stays up.
    manager->ShowOrvexAds();
    frames(300);
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 1);
}

TEST_F(BannerSwitches, ShowOrvexAdsShowsTheFirstNetworksBannerOnceItHasLoaded) {
    startManager();
    frames(40);
    engine.world().createObject("banner off").addComponent<HideOrvexAds>();
    frames(1);
    ASSERT_EQ(shownCount(first(), AdFormat::Banner), 0);
    // The hiding component is still in the scene, but its second hiding is about two seconds off
    // and cannot disturb this check one frame later.
    engine.world().createObject("banner on").addComponent<ShowOrvexAds>();
    frames(1);
    EXPECT_EQ(shownCount(first(), AdFormat::Banner), 1);
    EXPECT_EQ(shownCount(second(), AdFormat::Banner), 0);
}

using DoorInterstitial = AdsFixture;

TEST_F(DoorInterstitial, ShowsOneAndAHalfSecondsOfGameTimeAfterTheDoorAsks) {
    startManager();
    frames(40);
    InterstitialRequests* requests = FlowPartners::of(engine.world()).interstitials();
    ASSERT_NE(requests, nullptr);
    requests->ShowInterstitialDelayed();
    // One and a half seconds are 90 frames, so 89 must show nothing and the next one must show the
    // ad.
    frames(89);
    EXPECT_EQ(shownCount(first(), AdFormat::Interstitial), 0);
    frames(1);
    EXPECT_EQ(shownCount(first(), AdFormat::Interstitial), 1);
    EXPECT_EQ(shownCount(second(), AdFormat::Interstitial), 0);
}

}  // namespace
}  // namespace lk::adstest
