// Scene components that decide the banner: one shows it, the other keeps both banners hidden.
#pragma once

#include "engine/core/component.h"

namespace lk {

class ShowOrvexAds : public Component {
public:
    static constexpr const char* kTypeName = "ShowOrvexAds";
    static void describe(TypeBuilder<ShowOrvexAds>& type);

protected:
    void start() override;
};

// Hides both banners at its start and again whenever more than `maxTime` seconds of game time
// have passed since the last hide, so a banner that a network brings up late goes again.
class HideOrvexAds : public Component {
public:
    static constexpr const char* kTypeName = "HideOrvexAds";
    static void describe(TypeBuilder<HideOrvexAds>& type);

    float maxTime = 2;
    float currentTime = 0;

protected:
    void start() override;
    void update() override;
};

}  // namespace lk
