// The single-track music player and its one-per-run rule.
#include "game/audio/background_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/audio/stored_switches.h"

namespace lk {

// Keeps one music player per world across scene loads. The first component created claims the
// world's instance slot, starts its source and applies the stored music switch; a later one only
// removes its own object. playBgMusic serves both that start and later switching.
void BackgroundMusic::describe(TypeBuilder<BackgroundMusic>& type) {
    type.base<Component>().method("playBgMusic", &BackgroundMusic::playBgMusic);
}

BackgroundMusic* BackgroundMusic::getInstance() {
    World* world = World::current();
    return world ? world->instanceSlot<BackgroundMusic>().get() : nullptr;
}

void BackgroundMusic::onCreate() {
    Ref<BackgroundMusic>& instance = world().instanceSlot<BackgroundMusic>();
    if (BackgroundMusic* existing = instance.get(); existing && existing != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
    if (AudioSource* source = object().getComponent<AudioSource>()) {
        source->play();
    } else {
        log::error("BackgroundMusic on \"" + object().name() + "\" has no audio source");
    }
    // This also writes the switch back: with "Music" absent, musicSwitchedOn gives true and 1 is
    // stored.
    playBgMusic(musicSwitchedOn());
}

void BackgroundMusic::playBgMusic(bool isPlaying) {
    AudioSource* source = object().getComponent<AudioSource>();
    // Stored before the source check, so the choice is kept even when the object has no audio
    // source.
    writeSwitch(kMusicKey, isPlaying ? 1 : 0);
    if (!source) return;
    if (isPlaying) {
        source->setEnabled(true);
        source->setVolume(1);
    } else {
        source->setVolume(0);
        source->setEnabled(false);
    }
}

}  // namespace lk
