// The music, sound and combined switches: their start from the stored state and their clicks.
#include "game/audio/sound_switches.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manager.h"
#include "game/audio/stored_switches.h"

namespace lk {

namespace {

// The combined switch's states are the values its key stores.
static_assert(kSoundKey.values[0] == ButtonSoundMusic::EverythingOn &&
              kSoundKey.values[1] == ButtonSoundMusic::SoundsOnly &&
              kSoundKey.values[2] == ButtonSoundMusic::EverythingOff &&
              kSoundKey.fallback == ButtonSoundMusic::EverythingOn);

void setListenerVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::current()) audio->setListenerVolume(volume);
}

void musicOn() {
    if (AudioManager* manager = AudioManager::Instance()) manager->bgSoundOn();
}

void musicPause() {
    if (AudioManager* manager = AudioManager::Instance()) manager->bgSoundPause();
}

void showToggle(Component& owner, bool on) {
    if (UiToggle* toggle = owner.object().getComponent<UiToggle>()) {
        toggle->setOn(on);
    } else {
        log::error(std::string(owner.type().name()) + " on \"" + owner.object().name() +
                   "\" has no UiToggle to show its state");
    }
}

void setShown(const ObjectRef& ref, bool shown) {
    if (SceneObject* o = ref.get()) o->setActive(shown);
}

}  // namespace

void ButtonMusic::describe(TypeBuilder<ButtonMusic>& type) {
    type.base<Component>()
        .method("OnClick", &ButtonMusic::OnClick)
        .method("bgSoundOn", &ButtonMusic::bgSoundOn)
        .method("bgSoundOff", &ButtonMusic::bgSoundOff);
}

// The two reads use different defaults on purpose: an absent key counts as on here, so a
// first start plays the music and stores the choice.
void ButtonMusic::start() {
    if (readSwitch(kMusicKey, 1) == 1) {
        showToggle(*this, true);
        writeSwitch(kMusicKey, 1);
        musicOn();
    } else if (readSwitch(kMusicKey, 0) == 0) {
        showToggle(*this, false);
        musicPause();
    }
}

void ButtonMusic::OnClick() {
    int stored = readSwitch(kMusicKey, 0);
    if (stored == 0) {
        writeSwitch(kMusicKey, 1);
        musicOn();
    } else if (stored == 1) {
        writeSwitch(kMusicKey, 0);
        musicPause();
    }
}

void ButtonMusic::bgSoundOn() {
    musicOn();
}
void ButtonMusic::bgSoundOff() {
    musicPause();
}

void ButtonSound::describe(TypeBuilder<ButtonSound>& type) {
    type.base<Component>().method("OnClick", &ButtonSound::OnClick);
}

void ButtonSound::start() {
    if (readSwitch(kSoundsKey, 1) == 1) {
        showToggle(*this, true);
        writeSwitch(kSoundsKey, 1);
        setListenerVolume(1);
    } else if (readSwitch(kSoundsKey, 2) == 2) {
        showToggle(*this, false);
        setListenerVolume(0);
    }
}

void ButtonSound::OnClick() {
    int stored = readSwitch(kSoundsKey, 2);
    if (stored == 2) {
        writeSwitch(kSoundsKey, 1);
        setListenerVolume(1);
    } else if (stored == 1) {
        writeSwitch(kSoundsKey, 2);
        setListenerVolume(0);
    }
}

void ButtonSoundMusic::describe(TypeBuilder<ButtonSoundMusic>& type) {
    type.base<Component>()
        .field("bgMusicDesignation", &ButtonSoundMusic::bgMusicDesignation)
        .field("checkmark", &ButtonSoundMusic::checkmark)
        .method("OnClick", &ButtonSoundMusic::OnClick);
}

void ButtonSoundMusic::start() {
    apply(readSwitch(kSoundKey, EverythingOn));
}

void ButtonSoundMusic::OnClick() {
    int state = readSwitch(kSoundKey, EverythingOn);
    int following = state == EverythingOn ? SoundsOnly
                    : state == SoundsOnly ? EverythingOff
                                          : EverythingOn;
    writeSwitch(kSoundKey, following);
    apply(following);
}

void ButtonSoundMusic::apply(int state) {
    // A stored value the switch never writes reads as the default, so it cannot lock up.
    if (state != EverythingOff && state != SoundsOnly) state = EverythingOn;
    setListenerVolume(state == EverythingOff ? 0 : 1);
    setShown(checkmark, state == EverythingOff);
    setShown(bgMusicDesignation, state == EverythingOn);
    // Everything off leaves the music as it is: the sounds-only state before it paused it.
    if (state == EverythingOn) musicOn();
    if (state == SoundsOnly) musicPause();
}

}  // namespace lk
