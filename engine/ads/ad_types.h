// The values that pass between the game and an ad network: call results, requests, sizes,
// positions and rewards.
#pragma once

#include <string>
#include <utility>

namespace lk {

// The outcome of a call into an ad network. A network reports a refused call here instead of
// throwing, so no exception leaves the ad layer.
struct [[nodiscard]] AdStatus {
    bool ok = true;
    std::string error;  // the network's message when !ok

    explicit operator bool() const { return ok; }
    static AdStatus failure(std::string message) { return {false, std::move(message)}; }
};

// A request for one advertisement. The game asks for default requests with no targeting.
struct AdRequest {};

// How the publisher wants requests treated for children's privacy rules.
enum class ChildDirectedTag { Unspecified, Yes, No };

struct AdRequestConfiguration {
    ChildDirectedTag childDirected = ChildDirectedTag::Unspecified;
};

// A banner's size: the network's own size for the screen (a strip as wide as the screen), or a
// flexible size in density-independent pixels.
struct BannerSize {
    bool screenWide = true;
    int widthDp = 0;
    int heightDp = 0;

    static BannerSize smart() { return {}; }
    static BannerSize flexible(int widthDp, int heightDp) { return {false, widthDp, heightDp}; }
};

enum class BannerPosition { Bottom, BottomCentre, Top };

struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace lk
