// What the frame needs of an in-process simulated ad network: its clock, what it has on screen,
// and the player's taps on it; with the settings that decide how it fills.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/core/threads_available.h"

namespace lk {

enum class AdFormat { Network, Banner, Interstitial, Rewarded };

// Where a simulated network's notifications run: on a thread of its own, as a real network's
// arrive, or inside the frame's advance() on the main thread, for targets without threads.
enum class AdDelivery { NetworkThread, Frame };

// The calls a simulated network can be told to refuse, so that callers' error paths run.
enum class AdCall { Initialise, Configure, Load, Show, Hide, Destroy };

struct SimulatedAdSettings {
    // Whether a load succeeds; otherwise it fails with `failureMessage`.
    bool fills = true;
    // Seconds of real (frame) time from a load to its answer.
    double fillDelay = 0.5;
    // Seconds a shown interstitial or rewarded advertisement stays on screen before it ends by
    // itself, a rewarded one paying out first; 0 keeps it until the player closes it.
    double showDuration = 1.0;
    std::string failureMessage = "no advertisement to show";
    // Calls refused with `callErrorMessage`, by format (Network for initialise and configure).
    std::vector<std::pair<AdFormat, AdCall>> failingCalls;
    std::string callErrorMessage = "the simulated network refused the call";
    // Screen density for the pixel to density-independent pixel conversion.
    float screenDpi = 160.0f;
    // Fixed when the network is made; later settings do not change it.
    AdDelivery delivery = kThreadsAvailable ? AdDelivery::NetworkThread : AdDelivery::Frame;

    // Headless runs without advertisements, and the desktop game started without them:
    // requests never fill; each fails 5 s after it was made.
    static SimulatedAdSettings off();
    // Headless runs with advertisements: fills after 0.5 s, a shown one closes itself after 1 s.
    static SimulatedAdSettings scripted();
    // The desktop game: fills after 1 s; a full-screen advertisement stays 5 s or until its
    // close button is pressed.
    static SimulatedAdSettings desktop();
};

// An advertisement on screen, for drawing its placeholder.
struct ShownAd {
    std::string network;  // the simulated network's label
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    BannerSize size;
    BannerPosition position = BannerPosition::Bottom;
    // Real seconds until a full-screen advertisement ends by itself; negative when it waits
    // for its close button.
    double secondsLeft = -1;
};

class AdSimulation {
public:
    virtual ~AdSimulation() = default;
    // Main thread, once a frame: the frame's real time. Returns once every notification due by
    // the new time has been delivered, on the network's thread or within this call, so runs
    // stay deterministic.
    virtual void advance(double realDelta) = 0;
    virtual std::vector<ShownAd> shownAds() const = 0;
    // The player pressed the close button of the full-screen advertisement on screen: it closes
    // without a reward.
    virtual void closeShown() = 0;
    // The player tapped the full-screen advertisement itself.
    virtual void clickShown() = 0;
};

}  // namespace lk
