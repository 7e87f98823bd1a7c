// The items' and the level flow's tests: the headless game with the item and flow components,
// and recording stand-ins for the ads and music managers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/anim/animation_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_library.h"
#include "game/core/core_components.h"
#include "game/core/touch_engine.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_partners.h"
#include "game/items/items_components.h"
#include "tests/support/headless_game.h"

namespace lk::gametest {

struct PartnerCalls {
    int interstitials = 0;
    int audioManagersMade = 0;
    int updatePlaying = 0;
    int musicPauses = 0;
};

class RecordingAds final : public InterstitialRequests {
public:
    explicit RecordingAds(PartnerCalls& calls) : calls_(calls) {}
    void ShowInterstitialDelayed() override { ++calls_.interstitials; }

private:
    PartnerCalls& calls_;
};

class RecordingMusic final : public MusicControl {
public:
    explicit RecordingMusic(PartnerCalls& calls) : calls_(calls) {}
    void makeInstance() override { ++calls_.audioManagersMade; }
    void updatePlaying() override { ++calls_.updatePlaying; }
    void bgSoundPause() override { ++calls_.musicPauses; }

private:
    PartnerCalls& calls_;
};

// A base of its own, listed before the game, so that the calls outlive the stand-ins.
struct PartnerJournal {
    PartnerCalls calls;
};

class GameTest : public ::testing::Test, protected PartnerJournal, protected testing::HeadlessGame {
protected:
    explicit GameTest(testing::HeadlessOptions options = {}) : HeadlessGame(std::move(options)) {
        registerItemsComponents();
        registerFlowComponents();
        FlowPartners& partners = FlowPartners::of(world());
        partners.setInterstitials(std::make_unique<RecordingAds>(calls));
        partners.setMusic(std::make_unique<RecordingMusic>(calls));
        clearLog();
    }
};

}  // namespace lk::gametest
