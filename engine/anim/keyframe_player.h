// The simple player of keyframe clips on one object, for clips built by code at run time.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace lk {

class KeyframePlayer : public Component {
public:
    static constexpr const char* kTypeName = "KeyframePlayer";
    static void describe(TypeBuilder<KeyframePlayer>& type);

    // The object's first player, added when it has none; never a second one.
    static KeyframePlayer& getOrAdd(SceneObject& object);

    // Plays the default clip before the first frame.
    bool playAutomatically = true;

    // Registers the clip under `name`; a clip registered again under a name replaces the old
    // one (a clip already playing plays on to its end).
    void addClip(AnimationClip clip, const std::string& name);
    void setDefaultClip(AnimationClip clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    std::size_t clipCount() const { return clips_.size(); }

    // Starts the clip from time 0; its values are first written in this frame's animation
    // step. An unknown name is one error line and leaves the player as it was.
    bool play(const std::string& name);
    // The default clip.
    bool play();
    void stop();
    // A clip is running; a once-clip stops after writing its last keys.
    bool isPlaying() const { return playback_.playing(); }
    // The name the running (or last) clip was played under.
    const std::string& playingName() const { return playingName_; }

protected:
    void start() override;

private:
    friend class AnimationSystem;
    void advance(float delta) { playback_.advance(*this, delta); }

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    ClipPlayback playback_;
    std::string playingName_;
};

}  // namespace lk
