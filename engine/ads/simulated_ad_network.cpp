// The simulated network's advertisements, clock and notification thread.
#include "engine/ads/simulated_ad_network.h"

#include <algorithm>

namespace lk {

namespace {

// Due times are compared with this slack, so 0.5 s at 1/60 s frames is due on frame 30.
constexpr double kDueSlack = 1e-6;

}  // namespace

// Loads are still accepted, but load() copies fills into the queued answer, so each ends in
// FailedToLoad 5 s of clock time later. A game that reloads from its failure handler thus makes
// about 12 requests a minute for one advertisement.
SimulatedAdSettings SimulatedAdSettings::off() {
    SimulatedAdSettings settings;
    settings.fills = false;
    // The game asks again at once after every failure; the pause keeps that to a few requests
    // a minute.
    settings.fillDelay = 5.0;
    return settings;
}

// The struct's defaults untouched; off() and desktop() start from the same values and override
// some of them.
SimulatedAdSettings SimulatedAdSettings::scripted() {
    return {};
}

// A positive showDuration makes show() queue the end of the showing itself. An advertisement
// loaded at clock 10 is answered at 11; if it filled and is shown at 12, it closes at 17 with
// nobody closing it.
SimulatedAdSettings SimulatedAdSettings::desktop() {
    SimulatedAdSettings settings;
    settings.fillDelay = 1.0;
    settings.showDuration = 5.0;
    return settings;
}

// The state of one advertisement, guarded by the network's mutex_ once makeAd() has listed it. Its
// owner's handle and the queued events keep it alive; ads_ holds it weakly.
struct SimulatedAdNetwork::Ad {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    BannerSize size;
    BannerPosition position = BannerPosition::Bottom;
    bool loaded = false;
    // A banner is on screen as soon as it has loaded, until it is hidden.
    bool visible = true;
    bool destroyed = false;
    bool showing = false;
    // Tells showings of the same advertisement apart. If showing 1 is closed early, its EndShow
    // stays queued; should showing 2 be running when that falls due, 1 differs from 2 and the
    // stale event does nothing.
    std::uint64_t showId = 0;
    // Clock time of the timed end; negative means there is none, and shownAds() then leaves
    // secondsLeft alone.
    double showEndsAt = -1;
    std::map<AdNotification, Handler> handlers;
};

// The delivery mode is read from settings_ because the parameter has been moved from by then,
// which relies on settings_ being declared before delivery_.
SimulatedAdNetwork::SimulatedAdNetwork(std::string label, SimulatedAdSettings settings)
    : label_(std::move(label)), settings_(std::move(settings)), delivery_(settings_.delivery) {
    if (delivery_ == AdDelivery::NetworkThread) thread_ = std::thread([this] { run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a thread between testing its condition and going to sleep
        // cannot miss the wake-up. The lock must be released before the join, since run() needs it
        // to wake and return. Events still queued are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    caughtUp_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SimulatedAdNetwork::setSettings(SimulatedAdSettings settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Whether a thread exists was settled at construction, so the mode cannot change; writing it
    // back keeps settings() reporting the one in use.
    settings.delivery = delivery_;
    settings_ = std::move(settings);
}

SimulatedAdSettings SimulatedAdNetwork::settings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

bool SimulatedAdNetwork::refuses(AdFormat format, AdCall call) const {
    return std::find(settings_.failingCalls.begin(), settings_.failingCalls.end(),
                     std::make_pair(format, call)) != settings_.failingCalls.end();
}

void SimulatedAdNetwork::schedule(double delay, Event event) {
    // Ordered by due time, then by order of scheduling: of two events due at 5.0 with numbers 7
    // and 8, 7 goes first. The number also keeps keys unique, as the map would discard a second
    // event with an equal key.
    queue_.emplace(std::make_pair(now_ + std::max(0.0, delay), ++sequence_), std::move(event));
}

AdStatus SimulatedAdNetwork::initialise(std::function<void()> onComplete) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (refuses(AdFormat::Network, AdCall::Initialise)) {
        return AdStatus::failure(settings_.callErrorMessage);
    }
    Event event{Answer::InitComplete, nullptr};
    event.onComplete = std::move(onComplete);
    // Even with no delay the completion goes through the queue, so it runs from a later delivery
    // and never inside this call.
    schedule(0, std::move(event));
    return {};
}

AdStatus SimulatedAdNetwork::configure() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (refuses(AdFormat::Network, AdCall::Configure)) {
        return AdStatus::failure(settings_.callErrorMessage);
    }
    return {};
}

SimulatedAdNetwork::AdHandle SimulatedAdNetwork::makeAd(AdFormat format, std::string unitId,
                                                        BannerSize size, BannerPosition position) {
    auto ad = std::make_shared<Ad>();
    ad->format = format;
    ad->unitId = std::move(unitId);
    ad->size = size;
    ad->position = position;
    std::lock_guard<std::mutex> lock(mutex_);
    // Clears out entries whose advertisement is gone, so the list does not grow with every one
    // ever made.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& a) { return a.expired(); });
    ads_.push_back(ad);
    ++made_[format];
    return ad;
}

void SimulatedAdNetwork::setHandler(const AdHandle& ad, AdNotification notification,
                                    Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    ad->handlers[notification] = std::move(handler);
}

// Loads are not merged: two calls before the first answer queue two answers and notify twice.
AdStatus SimulatedAdNetwork::load(const AdHandle& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ad->destroyed) return AdStatus::failure("the advertisement was destroyed");
    if (refuses(ad->format, AdCall::Load)) return AdStatus::failure(settings_.callErrorMessage);
    // Counted after the refusals, so loadCount() leaves out calls that returned a failure.
    ++loads_[ad->format];
    Event event{Answer::Fill, ad};
    event.fills = settings_.fills;
    event.message = settings_.failureMessage;
    schedule(settings_.fillDelay, std::move(event));
    return {};
}

bool SimulatedAdNetwork::isLoaded(const AdHandle& ad) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ad->loaded && !ad->destroyed;
}

AdStatus SimulatedAdNetwork::show(const AdHandle& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ad->destroyed) return AdStatus::failure("the advertisement was destroyed");
    if (refuses(ad->format, AdCall::Show)) return AdStatus::failure(settings_.callErrorMessage);
    if (ad->format == AdFormat::Banner) {
        ad->visible = true;
        return {};
    }
    if (ad->showing) return AdStatus::failure("the advertisement is already on screen");
    if (!ad->loaded) return AdStatus::failure("no advertisement is loaded");
    // Showing uses up the fill, so another show needs another load. That load may be made, and
    // answered, while this showing is still on screen.
    ad->loaded = false;
    ad->showing = true;
    ad->showId = ++showSequence_;
    ad->showEndsAt = -1;
    // With a duration of zero or less nothing ends the showing by itself; it lasts until
    // closeShown() or destroy().
    if (settings_.showDuration > 0) {
        ad->showEndsAt = now_ + settings_.showDuration;
        Event event{Answer::EndShow, ad};
        event.showing = ad->showId;
        schedule(settings_.showDuration, std::move(event));
    }
    return {};
}

AdStatus SimulatedAdNetwork::hide(const AdHandle& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ad->destroyed) return AdStatus::failure("the advertisement was destroyed");
    if (refuses(ad->format, AdCall::Hide)) return AdStatus::failure(settings_.callErrorMessage);
    // For full-screen formats the call succeeds and changes nothing.
    if (ad->format == AdFormat::Banner) ad->visible = false;
    return {};
}

AdStatus SimulatedAdNetwork::destroy(const AdHandle& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An earlier destroy is not checked for, so destroying twice succeeds, unlike the other calls
    // on a destroyed advertisement.
    if (refuses(ad->format, AdCall::Destroy)) return AdStatus::failure(settings_.callErrorMessage);
    ad->destroyed = true;
    ad->loaded = false;
    ad->showing = false;
    ad->visible = false;
    return {};
}

void SimulatedAdNetwork::advance(double realDelta) {
    std::unique_lock<std::mutex> lock(mutex_);
    now_ += std::max(0.0, realDelta);
    // Most frames nothing falls due: then there is nothing for the network's thread to
    // deliver, and waking it would only cost the frame a round trip.
    bool due = !queue_.empty() && queue_.begin()->first.first <= now_ + kDueSlack;
    if (!due) return;
    if (delivery_ == AdDelivery::Frame) {
        deliverDue(lock);
        return;
    }
    // A tick ahead of handledTick_ is the request to deliver. From 4 and 4, tick_ becomes 5 and
    // the wait lasts until run() has set handledTick_ to 5, so the handlers have finished before
    // the frame goes on. Waiting releases the mutex, which the thread needs to work.
    ++tick_;
    wake_.notify_all();
    caughtUp_.wait(lock, [&] { return handledTick_ == tick_ || stopping_; });
}

void SimulatedAdNetwork::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Comparing the counters, not relying on the signal, means a tick raised before this
        // thread began to wait is still seen.
        wake_.wait(lock, [&] { return stopping_ || handledTick_ != tick_; });
        if (stopping_) return;
        deliverDue(lock);
        handledTick_ = tick_;
        caughtUp_.notify_all();
    }
}

void SimulatedAdNetwork::deliverDue(std::unique_lock<std::mutex>& lock) {
    // The front is looked up afresh on each pass because handlers may change the queue; an event
    // they schedule without delay is delivered in this same call.
    while (!stopping_ && !queue_.empty() && queue_.begin()->first.first <= now_ + kDueSlack) {
        // Taken out of the queue before the lock is released, so nothing here refers into queue_
        // while handlers run. The local event also keeps its advertisement alive until they
        // return.
        Event event = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        std::vector<std::pair<Handler, AdNotice>> notices = apply(event);
        // Handlers run without the lock: they may call the network again.
        lock.unlock();
        for (auto& [handler, notice] : notices) handler(notice);
        lock.lock();
    }
}

// Handlers are copied into the result, so one that replaces handlers or destroys the advertisement
// does not disturb the list being run.
std::vector<std::pair<SimulatedAdNetwork::Handler, AdNotice>> SimulatedAdNetwork::apply(
    Event& event) {
    std::vector<std::pair<Handler, AdNotice>> out;
    if (event.answer == Answer::InitComplete) {
        if (event.onComplete) {
            out.emplace_back([done = std::move(event.onComplete)](const AdNotice&) { done(); },
                             AdNotice{});
        }
        return out;
    }
    // InitComplete carries a null advertisement and must have returned before this point.
    Ad& ad = *event.ad;
    if (ad.destroyed) return out;
    auto notify = [&](AdNotification notification, AdNotice notice) {
        auto found = ad.handlers.find(notification);
        if (found != ad.handlers.end() && found->second) {
            out.emplace_back(found->second, std::move(notice));
        }
    };
    switch (event.answer) {
        case Answer::Fill:
            if (event.fills) {
                ad.loaded = true;
                notify(AdNotification::Loaded, {});
            } else {
                notify(AdNotification::FailedToLoad, {event.message, {}});
            }
            break;
        case Answer::EndShow:
        case Answer::Close:
            if (ad.showing && ad.showId == event.showing) {
                // Only the timed end earns the reward: a rewarded advertisement ended through
                // closeShown() notifies Closed alone.
                out = endShowing(ad, event.answer == Answer::EndShow);
            }
            break;
        case Answer::Click:
            if (ad.showing && ad.showId == event.showing) notify(AdNotification::Clicked, {});
            break;
        case Answer::InitComplete:
            break;
    }
    return out;
}

std::vector<std::pair<SimulatedAdNetwork::Handler, AdNotice>> SimulatedAdNetwork::endShowing(
    Ad& ad, bool rewarded) {
    std::vector<std::pair<Handler, AdNotice>> out;
    ad.showing = false;
    ad.showEndsAt = -1;
    auto add = [&](AdNotification notification, AdNotice notice) {
        auto found = ad.handlers.find(notification);
        if (found != ad.handlers.end() && found->second) {
            out.emplace_back(found->second, std::move(notice));
        }
    };
    // The reward is always told before the closing.
    if (rewarded && ad.format == AdFormat::Rewarded) {
        add(AdNotification::Reward, {{}, {"reward", 1}});
    }
    add(AdNotification::Closed, {});
    return out;
}

std::vector<ShownAd> SimulatedAdNetwork::shownAds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ShownAd> shown;
    for (const std::weak_ptr<Ad>& weak : ads_) {
        std::shared_ptr<Ad> ad = weak.lock();
        if (!ad || ad->destroyed) continue;
        // A banner needs both flags. As visible starts true, hiding one before its fill arrives
        // keeps it off screen once loaded.
        bool onScreen = ad->format == AdFormat::Banner ? ad->loaded && ad->visible : ad->showing;
        if (!onScreen) continue;
        ShownAd entry{label_, ad->format, ad->unitId, ad->size, ad->position};
        if (ad->showEndsAt >= 0) entry.secondsLeft = std::max(0.0, ad->showEndsAt - now_);
        shown.push_back(std::move(entry));
    }
    return shown;
}

void SimulatedAdNetwork::closeShown() {
    answerShown(Answer::Close);
}

void SimulatedAdNetwork::clickShown() {
    answerShown(Answer::Click);
}

// Banners are passed over, since show() never marks them as showing. Two closeShown() calls before
// the next advance() queue two Close events; the first ends the showing and the second finds none
// to end.
void SimulatedAdNetwork::answerShown(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::weak_ptr<Ad>& weak : ads_) {
        std::shared_ptr<Ad> ad = weak.lock();
        if (!ad || !ad->showing) continue;
        Event event{answer, ad};
        event.showing = ad->showId;
        schedule(0, std::move(event));
    }
}

int SimulatedAdNetwork::loadCount(AdFormat format) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = loads_.find(format);
    return found == loads_.end() ? 0 : found->second;
}

int SimulatedAdNetwork::madeCount(AdFormat format) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = made_.find(format);
    return found == made_.end() ? 0 : found->second;
}

double SimulatedAdNetwork::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

}  // namespace lk
