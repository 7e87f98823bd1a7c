// A running engine with both ad networks simulated (each with settings of its own), the ads
// manager's set-up, and the manager made as a banner component or the door would make it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/ads/ads_components.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_setup.h"
#include "tests/support/log_capture.h"

namespace lk::adstest {

// Requests that are never answered while a test runs: nothing is ever ready.
inline SimulatedAdSettings neverReady() {
    SimulatedAdSettings settings;
    settings.fills = false;
    settings.fillDelay = 1e6;
    return settings;
}

inline SimulatedAdSettings failing() {
    SimulatedAdSettings settings;
    settings.fills = false;
    settings.failureMessage = "no fill";
    return settings;
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerAdsComponents();
        log::clear();
    }

    void install(SimulatedAdSettings firstSettings = SimulatedAdSettings::scripted(),
                 SimulatedAdSettings secondSettings = SimulatedAdSettings::scripted()) {
        auto firstNetwork = std::make_unique<SimulatedFirstAdNetwork>(firstSettings);
        auto secondNetwork = std::make_unique<SimulatedSecondAdNetwork>(secondSettings);
        firstNet = firstNetwork.get();
        secondNet = secondNetwork.get();
        engine.add(std::make_unique<AdNetworks>(engine.world(), std::move(firstNetwork),
                                                std::move(secondNetwork), false));
        installAds(engine.world());
        engine.world().makeCurrent();
    }
    // Installs and makes the manager, then runs its start-up.
    void startManager(SimulatedAdSettings firstSettings = SimulatedAdSettings::scripted(),
                      SimulatedAdSettings secondSettings = SimulatedAdSettings::scripted()) {
        install(std::move(firstSettings), std::move(secondSettings));
        manager = AdsManager::Instance();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }

    SimulatedAdNetwork& first() { return firstNet->core(); }
    SimulatedAdNetwork& second() { return secondNet->core(); }
    static int shownCount(const SimulatedAdNetwork& network, AdFormat format) {
        int count = 0;
        for (const ShownAd& ad : network.shownAds()) count += ad.format == format ? 1 : 0;
        return count;
    }
    static bool hasError(const std::string& text) { return testing::LogCapture::hasError(text); }

    Engine engine;
    SimulatedFirstAdNetwork* firstNet = nullptr;
    SimulatedSecondAdNetwork* secondNet = nullptr;
    AdsManager* manager = nullptr;
};

}  // namespace lk::adstest
