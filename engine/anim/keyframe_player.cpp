// Registering and playing keyframe clips.
#include "engine/anim/keyframe_player.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace lk {

// Holds clips by name plus one separate default clip, and hands the chosen one to a single
// ClipPlayback, so starting a clip replaces whatever was running. A failed lookup is logged and
// returns before any state changes. The cast below picks the overload that takes a name, since
// play is overloaded.
void KeyframePlayer::describe(TypeBuilder<KeyframePlayer>& type) {
    type.base<Component>()
        .field("playAutomatically", &KeyframePlayer::playAutomatically)
        .method("play",
                static_cast<bool (KeyframePlayer::*)(const std::string&)>(&KeyframePlayer::play))
        .method("stop", &KeyframePlayer::stop);
}

KeyframePlayer& KeyframePlayer::getOrAdd(SceneObject& object) {
    if (auto* existing = object.getComponent<KeyframePlayer>()) return *existing;
    return *object.addComponent<KeyframePlayer>();
}

void KeyframePlayer::addClip(AnimationClip clip, const std::string& name) {
    clip.name = name;
    // Replaces the map's pointer, not the clip behind it: the playback shares ownership of the
    // clip it runs, whose curves it points into, so the old one stays valid until playback lets
    // go.
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

void KeyframePlayer::setDefaultClip(AnimationClip clip) {
    // The default clip keeps its own name and is not entered in clips_, so play(name) and hasClip
    // do not find it.
    defaultClip_ = std::make_shared<const AnimationClip>(std::move(clip));
}

bool KeyframePlayer::play(const std::string& name) {
    auto found = clips_.find(name);
    if (found == clips_.end()) {
        log::error("KeyframePlayer on \"" + object().name() + "\": no clip named \"" + name + "\"");
        return false;
    }
    playingName_ = name;
    playback_.start(object(), found->second, found->second->loop);
    return true;
}

bool KeyframePlayer::play() {
    if (!defaultClip_) {
        log::error("KeyframePlayer on \"" + object().name() + "\": no default clip to play");
        return false;
    }
    playingName_ = defaultClip_->name;
    playback_.start(object(), defaultClip_, defaultClip_->loop);
    return true;
}

void KeyframePlayer::stop() {
    // playingName_ is kept, so it still names the last clip played.
    playback_.stop();
}

void KeyframePlayer::start() {
    // A clip that code has already set going takes precedence over the default one.
    if (playAutomatically && defaultClip_ && !playback_.playing()) play();
}

}  // namespace lk
