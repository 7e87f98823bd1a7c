// The registration list of the game's audio subsystem.
#include "game/audio/audio_components.h"

#include "engine/core/type_info.h"
#include "game/audio/audio_manager.h"
#include "game/audio/background_music.h"
#include "game/audio/sound_switches.h"

namespace lk {

void registerGameAudioComponents() {
    TypeRegistry::add<AudioManager>();
    TypeRegistry::add<BgSoundScript>();
    TypeRegistry::add<BackgroundMusic>();
    TypeRegistry::add<ButtonMusic>();
    TypeRegistry::add<ButtonSound>();
    TypeRegistry::add<ButtonSoundMusic>();
}

}  // namespace lk
