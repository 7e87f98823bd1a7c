// A single-track music player that keeps itself across scene loads, one per run.
#pragma once

#include "engine/core/component.h"

namespace lk {

// Plays the audio source of its own object; a second one made later removes its own object.
class BackgroundMusic : public Component {
public:
    static constexpr const char* kTypeName = "BackgroundMusic";
    static void describe(TypeBuilder<BackgroundMusic>& type);

    static BackgroundMusic* getInstance();

    // Stores the choice in "Music" and switches the source on at full volume or off.
    void playBgMusic(bool isPlaying);

protected:
    void onCreate() override;
};

}  // namespace lk
