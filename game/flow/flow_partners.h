// What the level flow asks of the ads manager and the audio manager, which live in their own
// subsystems: two small interfaces those subsystems implement, reached through the world.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace lk {

// The ads manager's side: an interstitial shown a little after the door opens.
class InterstitialRequests {
public:
    virtual ~InterstitialRequests() = default;
    virtual void ShowInterstitialDelayed() = 0;
};

// The audio manager's side: made with the root singleton, told which music the running scene
// wants, and the game music paused when the exit button falls back to the main menu.
class MusicControl {
public:
    virtual ~MusicControl() = default;
    // Makes the audio manager when there is none yet.
    virtual void makeInstance() = 0;
    virtual void updatePlaying() = 0;
    virtual void bgSoundPause() = 0;
};

// The partners of one world. Until a subsystem installs its side, the calls go nowhere: no
// interstitial is asked for and no music changes, and nothing pretends otherwise.
class FlowPartners final : public WorldService {
public:
    // The partners of World::current(), made there on first use.
    static FlowPartners& current();
    static FlowPartners& of(World& world);

    void setInterstitials(std::unique_ptr<InterstitialRequests> ads) { ads_ = std::move(ads); }
    void setMusic(std::unique_ptr<MusicControl> music) { music_ = std::move(music); }
    // Null until installed.
    InterstitialRequests* interstitials() const { return ads_.get(); }
    MusicControl* music() const { return music_.get(); }

private:
    std::unique_ptr<InterstitialRequests> ads_;
    std::unique_ptr<MusicControl> music_;
};

}  // namespace lk
