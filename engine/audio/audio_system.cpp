// The audio system's frame hook and the bookkeeping of sources that have voices.
#include "engine/audio/audio_system.h"

#include <string_view>

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/threads_available.h"

namespace lk {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    assert(device_);
    // A device that plays nothing only needs each clip's length.
    clips_.setRenderMusic(std::string_view(device_->backendName()) != "null");
    // With a real sound card, music is made beside the game so start-up need not wait; where
    // there are no threads, between frames after the first is on screen.
    if (std::string_view(device_->backendName()) == "sdl") {
        clips_.setMusicRendering(kThreadsAvailable ? MusicRendering::Worker
                                                   : MusicRendering::AfterDrawing);
    }
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    World* world = World::current();
    return world ? of(*world) : nullptr;
}

AudioSystem* AudioSystem::of(const World& world) {
    return world.service<AudioSystem>();
}

void AudioSystem::track(AudioSource& source) {
    Ref<AudioSource> ref(&source);
    if (std::find(sounding_.begin(), sounding_.end(), ref) == sounding_.end())
        sounding_.push_back(ref);
}

void AudioSystem::noteStart(const AudioSource& source) {
    // A long session drops its oldest half at once, so the log never grows without bound.
    if (starts_.size() >= kKeptStarts) {
        starts_.erase(starts_.begin(), starts_.begin() + kKeptStarts / 2);
    }
    starts_.push_back({source.clip, source.object().name(), source.volume, listenerVolume(),
                       !source.ignoreListenerVolume, source.world().time().frameCount()});
}

void AudioSystem::draw(World& world) {
    std::erase_if(sounding_, [&](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.get();
        return !source || !source->syncVoice(*device_);
    });
    device_->update(world.time().realDelta());
    clips_.frameDrawn();
}

}  // namespace lk
