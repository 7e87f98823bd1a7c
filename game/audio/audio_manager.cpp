// The audio manager: its making from the prepared object, the menu music per scene, and the
// game playlist with its shuffle, pause, resume and advance.
#include "game/audio/audio_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_library.h"
#include "game/audio/stored_switches.h"
#include "game/flow/flow_partners.h"
#include "game/flow/scenes_manager.h"

namespace lk {

namespace {

// Set while Instance builds the manager, so that a script inside the prepared object that asks
// for the manager during its creation gets nothing instead of starting a second build.
thread_local bool buildingManager = false;

void keepMusicSource(AudioSource& source) {
    source.setIgnoreListenerPause(true);
    source.setIgnoreListenerVolume(true);
}

class AudioManagerMusic final : public MusicControl {
public:
    void makeInstance() override { AudioManager::Instance(); }
    void updatePlaying() override {
        if (AudioManager* manager = AudioManager::Instance()) manager->updatePlaying();
    }
    void bgSoundPause() override {
        if (AudioManager* manager = AudioManager::Instance()) manager->bgSoundPause();
    }
};

}  // namespace

void AudioManager::describe(TypeBuilder<AudioManager>& type) {
    type.base<Component>()
        .method("updatePlaying", &AudioManager::updatePlaying)
        .method("createBgSoundObject", &AudioManager::createBgSoundObject)
        .method("bgSoundOn", &AudioManager::bgSoundOn)
        .method("bgSoundPause", &AudioManager::bgSoundPause)
        .method("bgSoundPlay", &AudioManager::bgSoundPlay)
        .method("randomList", &AudioManager::randomList)
        .method("nextBgSound", &AudioManager::nextBgSound);
}

AudioManager* AudioManager::Instance() {
    return World::instance<AudioManager>([](World& world) -> AudioManager* {
        // Building the prepared object may ask for the manager again; it is not there yet.
        if (buildingManager) return nullptr;
        buildingManager = true;
        SceneObject* made = nullptr;
        if (SceneService* scenes = SceneService::current()) {
            made = scenes->library().instantiatePrepared(world, kPreparedName);
        }
        AudioManager* manager = made ? made->getComponent<AudioManager>() : nullptr;
        if (!manager) {
            // The game goes on without menu music rather than without an audio manager.
            log::error(std::string("AudioManager: the prepared object \"") + kPreparedName +
                       "\" could not give an AudioManager; the menu music stays silent");
            if (!made) made = &world.createObject(kObjectName);
            manager = made->addComponent<AudioManager>();
        }
        made->setName(kObjectName);
        world.keepAcrossLoads(*made);
        buildingManager = false;
        return manager;
    });
}

void AudioManager::onCreate() {
    for (AudioSource* source : object().getComponents<AudioSource>()) {
        keepMusicSource(*source);
        arrMainMenuBgAudioSource.emplace_back(source);
    }
    if (sceneLoadedListener_ == 0) {
        Ref<AudioManager> self(this);
        sceneLoadedListener_ = world().addSceneLoadedListener([self] {
            if (AudioManager* manager = self.get()) manager->updatePlaying();
        });
    }
}

void AudioManager::start() {
    createBgSoundObject();
}

void AudioManager::onDestroy() {
    if (sceneLoadedListener_ != 0) world().removeSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void AudioManager::updatePlaying() {
    if (!musicSwitchedOn()) return;
    ScenesManager* scenes = ScenesManager::Instance();
    bool inLevel = scenes && scenes->isRunGameScene();
    for (const Ref<AudioSource>& ref : arrMainMenuBgAudioSource) {
        AudioSource* source = ref.get();
        if (!source) continue;
        if (inLevel) {
            source->pause();
        } else {
            source->play();
        }
    }
    if (inLevel && gameMusicWaits_) {
        gameMusicWaits_ = false;
        bgSoundOn();
        return;
    }
    AudioSource* track = currentTrack();
    if (inMenuScene() && track && track->isPlaying()) {
        // Back in the menus with the game music on (the back button leaves it alone): it waits
        // for the next level rather than sound over the menu music.
        stopAllRoutines();
        track->pause();
        isBgSoundPause = true;
        gameMusicWaits_ = true;
    }
}

bool AudioManager::inMenuScene() const {
    ScenesManager* scenes = ScenesManager::Instance();
    return scenes && !world().sceneName().empty() && !scenes->isRunGameScene();
}

void AudioManager::setMenuMusicPlaying(bool playing) {
    for (const Ref<AudioSource>& ref : arrMainMenuBgAudioSource) {
        AudioSource* source = ref.get();
        if (!source) continue;
        if (!playing) {
            source->pause();
        } else if (!source->isPlaying()) {
            // Playing it again would start it over.
            source->play();
        }
    }
}

void AudioManager::createBgSoundObject() {
    if (!arrGameBgAudioSource.empty()) return;
    SceneService* scenes = SceneService::current();
    SceneObject* made =
        scenes ? scenes->library().instantiatePrepared(world(), kGameMusicPrepared) : nullptr;
    if (!made) {
        log::error(std::string("AudioManager: the prepared object \"") + kGameMusicPrepared +
                   "\" could not be made; the game music stays silent");
        return;
    }
    bgSound = made;
    for (AudioSource* source : made->getComponents<AudioSource>()) {
        keepMusicSource(*source);
        arrGameBgAudioSource.emplace_back(source);
    }
    if (arrGameBgAudioSource.empty()) {
        log::error(std::string("AudioManager: the prepared object \"") + kGameMusicPrepared +
                   "\" holds no audio source; the game music stays silent");
    }
}

AudioSource* AudioManager::currentTrack() const {
    if (index < 0 || index >= static_cast<int>(arrGameBgAudioSource.size())) return nullptr;
    return arrGameBgAudioSource[static_cast<std::size_t>(index)].get();
}

void AudioManager::startNext() {
    // One pending advance at most: a resume while the track sits in its closing gap would
    // otherwise add a second wait and skip a track.
    stopAllRoutines();
    startRoutine(next());
}

void AudioManager::bgSoundOn() {
    if (inMenuScene()) {
        // The music switch in the menus: the menu music is what sounds there.
        gameMusicWaits_ = true;
        setMenuMusicPlaying(true);
        return;
    }
    if (!bgSound) {
        createBgSoundObject();
        // Without a playlist there is nothing to shuffle or play, and no end to wait for.
        if (!bgSound || arrGameBgAudioSource.empty()) return;
        randomList();
        return;
    }
    AudioSource* track = currentTrack();
    if (!track) return;
    if (!isBgSoundPause) {
        if (track->isPlaying()) return;
        track->play();
        startNext();
        return;
    }
    startNext();
    track->play();
    isBgSoundPause = false;
}

void AudioManager::bgSoundPause() {
    gameMusicWaits_ = false;
    if (inMenuScene()) setMenuMusicPlaying(false);
    stopAllRoutines();
    if (arrGameBgAudioSource.empty()) return;
    if (AudioSource* track = currentTrack()) track->pause();
    isBgSoundPause = true;
}

void AudioManager::bgSoundPlay() {
    if (AudioSource* track = currentTrack()) track->play();
}

void AudioManager::randomList() {
    index = 0;
    std::vector<Ref<AudioSource>> shuffled;
    shuffled.reserve(arrGameBgAudioSource.size());
    Platform* platform = Platform::current();
    while (!arrGameBgAudioSource.empty()) {
        int last = static_cast<int>(arrGameBgAudioSource.size()) - 1;
        int drawn = platform ? platform->random().range(0, last) : 0;
        auto at = arrGameBgAudioSource.begin() + drawn;
        shuffled.push_back(*at);
        arrGameBgAudioSource.erase(at);
    }
    arrGameBgAudioSource = std::move(shuffled);
    bgSoundOn();
}

void AudioManager::nextBgSound() {
    if (AudioSource* track = currentTrack()) track->stop();
    ++index;
    if (index < static_cast<int>(arrGameBgAudioSource.size())) {
        bgSoundOn();
    } else {
        randomList();
    }
}

Routine AudioManager::next() {
    AudioSource* track = currentTrack();
    double wait = (track ? track->clipLength() - track->time() : 0.0) + kTrackGap;
    co_await waitRealSeconds(wait);
    nextBgSound();
}

void BgSoundScript::describe(TypeBuilder<BgSoundScript>& type) {
    type.base<Component>();
}

void BgSoundScript::onCreate() {
    AudioManager* manager = AudioManager::Instance();
    if (manager && !manager->bgSound) world().keepAcrossLoads(object());
}

void installMusic(World& world) {
    FlowPartners::of(world).setMusic(std::make_unique<AudioManagerMusic>());
}

}  // namespace lk
