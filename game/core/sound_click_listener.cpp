// The sound-on-touch listener.
#include "game/core/sound_click_listener.h"

#include "game/core/own_sound.h"

namespace lk {

// Plays the object's own sound at each touch message whose flag is set, while the master switch is
// on. The flags are independent, so one tap may ask for the sound several times, and each request
// starts it from the beginning.
void SoundClickListener::describe(TypeBuilder<SoundClickListener>& type) {
    type.base<Component>()
        .field("touchable", &SoundClickListener::touchable)
        .field("onDown", &SoundClickListener::onDown)
        .field("onUp", &SoundClickListener::onUp)
        .field("onClick", &SoundClickListener::onClick)
        .method("play", &SoundClickListener::play)
        .method("touchableEnable", &SoundClickListener::touchableEnable)
        .method("touchableDisable", &SoundClickListener::touchableDisable)
        .method("OnTouchDown", &SoundClickListener::OnTouchDown)
        .method("OnTouchUp", &SoundClickListener::OnTouchUp)
        .method("OnTouchClick", &SoundClickListener::OnTouchClick);
}

// Does not look at the master switch or the flags, so a call by name plays the sound even while
// touches are switched off.
void SoundClickListener::play() {
    playOwnAudioSource(object());
}
void SoundClickListener::touchableEnable() {
    touchable = true;
}
void SoundClickListener::touchableDisable() {
    touchable = false;
}

void SoundClickListener::OnTouchDown() {
    if (touchable && onDown) play();
}
void SoundClickListener::OnTouchUp() {
    if (touchable && onUp) play();
}
void SoundClickListener::OnTouchClick() {
    if (touchable && onClick) play();
}

}  // namespace lk
