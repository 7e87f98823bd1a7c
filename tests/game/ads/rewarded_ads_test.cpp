// Rewarded advertisements: the hint opens when one closes after paying out, from either
// network, and both networks are asked for new ones after every closing.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/scene_object.h"
#include "tests/game/ads/ads_fixture.h"

namespace lk::adstest {
namespace {

// Stands in for the help panel, which the manager finds by its class name.
class FakeLevelsHelp : public Component {
public:
    // The lookup goes by this string and not by the C++ name, so it has to stay equal to the class
    // name the manager asks for.
    static constexpr const char* kTypeName = "LevelsHelp";
    static void describe(TypeBuilder<FakeLevelsHelp>& type) {
        type.base<Component>().method("showHelpWithFinishedRewarded",
                                      &FakeLevelsHelp::showHelpWithFinishedRewarded);
    }
    void showHelpWithFinishedRewarded() { ++unlocks; }
    int unlocks = 0;
};

// How the player leaves the ad. The switch in the test body turns each value into frames, clicks
// and a closing.
enum class Ending { WatchedToTheEnd, ClosedEarly, ClickedThenClosed };

// One way through a rewarded ad. With firstReady false the first network never has an ad, so the
// second one must show its own; unlocks is how often the help panel must have been called by the
// end.
struct RewardedCase {
    const char* name;
    bool firstReady;
    Ending ending;
    int unlocks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedAds : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        TypeRegistry::add<FakeLevelsHelp>();
    }
};

TEST_P(RewardedAds, ClosingUnlocksTheHintOnlyAfterARewardAndRequestsBothNetworksAgain) {
    const RewardedCase& c = GetParam();
    startManager(c.firstReady ? SimulatedAdSettings::scripted() : neverReady());
    FakeLevelsHelp* help = engine.world().createObject("help").addComponent<FakeLevelsHelp>();
    frames(40);
    ASSERT_TRUE(manager->IsRewardedAdsRedy());
    // Counted after loading has settled, so the comparison at the end sees just what the closing
    // asked for.
    int firstMade = first().madeCount(AdFormat::Rewarded);
    int secondMade = second().madeCount(AdFormat::Rewarded);
    // Emptied so that the request line looked for at the end must come from after the showing and
    // not from the start-up.
    log::clear();

    manager->ShowRewardedAd();
    SimulatedAdNetwork& shown = c.firstReady ? first() : second();
    ASSERT_EQ(shownCount(shown, AdFormat::Rewarded), 1);
    switch (c.ending) {
        case Ending::WatchedToTheEnd:
            // The ad runs out and closes by itself within these frames; nothing here calls
            // closeShown.
            frames(62);
            break;
        case Ending::ClosedEarly:
            frames(10);
            shown.closeShown();
            frames(2);
            break;
        case Ending::ClickedThenClosed:
            frames(10);
            // The ad is closed after about as few frames as in the early closing, so the click
            // alone must account for the one unlock this case expects.
            shown.clickShown();
            frames(1);
            shown.closeShown();
            frames(2);
            break;
    }
    EXPECT_EQ(shownCount(shown, AdFormat::Rewarded), 0);
    EXPECT_EQ(help->unlocks, c.unlocks);
    EXPECT_FALSE(manager->isRewardedAdShowed);
    // One new ad from both networks, whichever of them showed and whether or not it paid out.
    EXPECT_EQ(first().madeCount(AdFormat::Rewarded), firstMade + 1);
    EXPECT_EQ(second().madeCount(AdFormat::Rewarded), secondMade + 1);
    EXPECT_TRUE(log::contains("Requesting Rewarded Ad."));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedAds,
    ::testing::Values(RewardedCase{"FirstWatched", true, Ending::WatchedToTheEnd, 1},
                      RewardedCase{"FirstClosedEarly", true, Ending::ClosedEarly, 0},
                      RewardedCase{"SecondWatched", false, Ending::WatchedToTheEnd, 1},
                      RewardedCase{"SecondClosedEarly", false, Ending::ClosedEarly, 0},
                      RewardedCase{"SecondClickCountsAsReward", false, Ending::ClickedThenClosed,
                                   1}),
    [](const auto& param) { return std::string(param.param.name); });

using RewardedAdsWithoutHelp = AdsFixture;

// No help object is created here, so the reward has nobody to go to. The closing must still clear
// the showing flag, request again and log no error.
TEST_F(RewardedAdsWithoutHelp, APaidOutAdInASceneWithoutAHelpPanelStillReloads) {
    startManager();
    frames(40);
    int made = first().madeCount(AdFormat::Rewarded);
    manager->ShowRewardedAd();
    frames(62);
    EXPECT_FALSE(manager->isRewardedAdShowed);
    EXPECT_EQ(first().madeCount(AdFormat::Rewarded), made + 1);
    EXPECT_EQ(log::errorCount(), 0u);
}

}  // namespace
}  // namespace lk::adstest
