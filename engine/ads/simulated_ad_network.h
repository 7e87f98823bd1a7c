// The in-process stand-in for an ad network: advertisements that fill or fail after delays of
// frame time, and a thread of the network's own that delivers every notification (or the
// frame itself, where there are no threads).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/ad_simulation.h"

namespace lk {

enum class AdNotification { Loaded, FailedToLoad, Closed, Reward, Clicked };

struct AdNotice {
    std::string message;  // the failure's message
    AdReward reward;
};

// Both simulated networks run on this. Calls come from the main thread; the clock moves only
// in advance(), so when a notification is delivered depends on frames alone, never on the wall
// clock. Advertisements are shared with the queued notifications, so one that its owner drops
// goes quietly: nothing more is delivered for it.
class SimulatedAdNetwork final : public AdSimulation {
public:
    struct Ad;
    using AdHandle = std::shared_ptr<Ad>;
    using Handler = std::function<void(const AdNotice&)>;

    SimulatedAdNetwork(std::string label, SimulatedAdSettings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const std::string& label() const { return label_; }
    // Later calls follow the new settings; answers already on their way keep theirs.
    void setSettings(SimulatedAdSettings settings);
    SimulatedAdSettings settings() const;

    AdStatus initialise(std::function<void()> onComplete);
    AdStatus configure();

    AdHandle makeAd(AdFormat format, std::string unitId, BannerSize size = {},
                    BannerPosition position = BannerPosition::Bottom);
    void setHandler(const AdHandle& ad, AdNotification notification, Handler handler);
    AdStatus load(const AdHandle& ad);
    bool isLoaded(const AdHandle& ad) const;
    // Banners: on and off screen. Full-screen formats: shows a loaded advertisement.
    AdStatus show(const AdHandle& ad);
    AdStatus hide(const AdHandle& ad);
    AdStatus destroy(const AdHandle& ad);

    void advance(double realDelta) override;
    std::vector<ShownAd> shownAds() const override;
    void closeShown() override;
    void clickShown() override;

    // For tests: how many loads and advertisements of a format the network was asked for.
    int loadCount(AdFormat format) const;
    int madeCount(AdFormat format) const;
    double now() const;

private:
    enum class Answer { InitComplete, Fill, EndShow, Close, Click };
    struct Event {
        Answer answer;
        AdHandle ad;
        // The answer a load owes, decided when the load was made.
        bool fills = true;
        std::string message;
        std::uint64_t showing = 0;
        std::function<void()> onComplete;
    };

    // Sends `answer` at once to every advertisement on screen, for its current showing.
    void answerShown(Answer answer);
    // Under mutex_.
    bool refuses(AdFormat format, AdCall call) const;
    void schedule(double delay, Event event);
    void run();
    // Delivers every event due by now_, running the handlers with the lock released.
    void deliverDue(std::unique_lock<std::mutex>& lock);
    // Applies a due event to the advertisement's state and returns the notifications it owes,
    // in delivery order. Under mutex_.
    std::vector<std::pair<Handler, AdNotice>> apply(Event& event);
    std::vector<std::pair<Handler, AdNotice>> endShowing(Ad& ad, bool rewarded);

    std::string label_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable caughtUp_;
    SimulatedAdSettings settings_;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::map<std::pair<double, std::uint64_t>, Event> queue_;
    std::uint64_t sequence_ = 0;
    std::uint64_t showSequence_ = 0;
    double now_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t handledTick_ = 0;
    bool stopping_ = false;
    std::map<AdFormat, int> loads_;
    std::map<AdFormat, int> made_;
    const AdDelivery delivery_;
    // Last, so that everything above exists before the thread starts; none with frame delivery.
    std::thread thread_;
};

}  // namespace lk
