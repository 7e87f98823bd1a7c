// The music, sound and combined switches: their start from the stored state and their clicks.
#include "game/audio/sound_switches.h"

#include <array>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences_store.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manager.h"
#include "game/flow/progress_manager.h"

namespace lk {

namespace {

// A stored switch: its key, the values the game writes, and what any other value reads as.
struct SwitchKey {
    const char* name;
    std::array<int, 3> values;
    int count;
    int fallback;
};

constexpr SwitchKey kMusic{"Music", {0, 1}, 2, 1};
constexpr SwitchKey kSounds{"Sounds", {1, 2}, 2, 1};
constexpr SwitchKey kSound{
    "Sound",
    {ButtonSoundMusic::EverythingOn, ButtonSoundMusic::SoundsOnly, ButtonSoundMusic::EverythingOff},
    3,
    ButtonSoundMusic::EverythingOn};

// A value the game never writes (edited by hand, or left by another version) reads as the
// default, so the switch still works; its next tap writes a valid value.
int readKey(const SwitchKey& key, int absent) {
    PreferencesStore* store = gamePreferences();
    const int stored = store ? store->getInt(key.name, absent) : absent;
    for (int i = 0; i < key.count; ++i) {
        if (stored == key.values[static_cast<std::size_t>(i)]) return stored;
    }
    return key.fallback;
}

void writeKey(const SwitchKey& key, int value) {
    if (PreferencesStore* store = gamePreferences()) store->setInt(key.name, value);
}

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
    if (readKey(kMusic, 1) == 1) {
        showToggle(*this, true);
        writeKey(kMusic, 1);
        musicOn();
    } else if (readKey(kMusic, 0) == 0) {
        showToggle(*this, false);
        musicPause();
    }
}

void ButtonMusic::OnClick() {
    int stored = readKey(kMusic, 0);
    if (stored == 0) {
        writeKey(kMusic, 1);
        musicOn();
    } else if (stored == 1) {
        writeKey(kMusic, 0);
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
    if (readKey(kSounds, 1) == 1) {
        showToggle(*this, true);
        writeKey(kSounds, 1);
        setListenerVolume(1);
    } else if (readKey(kSounds, 2) == 2) {
        showToggle(*this, false);
        setListenerVolume(0);
    }
}

void ButtonSound::OnClick() {
    int stored = readKey(kSounds, 2);
    if (stored == 2) {
        writeKey(kSounds, 1);
        setListenerVolume(1);
    } else if (stored == 1) {
        writeKey(kSounds, 2);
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
    apply(readKey(kSound, EverythingOn));
}

void ButtonSoundMusic::OnClick() {
    int state = readKey(kSound, EverythingOn);
    int following = state == EverythingOn ? SoundsOnly
                    : state == SoundsOnly ? EverythingOff
                                          : EverythingOn;
    writeKey(kSound, following);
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
