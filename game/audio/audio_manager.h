// The process-wide music owner: the main-menu music, the shuffled game playlist that advances
// by itself, and the level flow's handle on both.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace lk {

// Made from the prepared object "AudioManager" by the first use of Instance, on the object
// "_AudioManager", and kept for the rest of the run. Every music source ignores the listener's
// volume and pause, so the sound switch never silences the music.
class AudioManager : public Component {
public:
    static constexpr const char* kTypeName = "AudioManager";
    static void describe(TypeBuilder<AudioManager>& type);

    static constexpr const char* kPreparedName = "AudioManager";
    static constexpr const char* kObjectName = "_AudioManager";
    static constexpr const char* kGameMusicPrepared = "BgAudio";
    // Seconds of quiet between the end of one game track and the start of the next.
    static constexpr double kTrackGap = 2.0;

    static AudioManager* Instance();

    // The game-music object made from "BgAudio"; empty until made.
    ObjectRef bgSound;
    // The game playlist in play order.
    std::vector<Ref<AudioSource>> arrGameBgAudioSource;
    std::vector<Ref<AudioSource>> arrMainMenuBgAudioSource;
    // Position of the current track in the game playlist.
    int index = 0;
    // Paused by bgSoundPause and not resumed since.
    bool isBgSoundPause = false;

    // Menu music on outside the levels, off inside them; only while "Music" is on. One piece
    // sounds at a time: outside the levels the game music waits, and the next level resumes it.
    void updatePlaying();
    void createBgSoundObject();
    void bgSoundOn();
    void bgSoundPause();
    void bgSoundPlay();
    void randomList();
    void nextBgSound();

    // The track at `index`, or null when the playlist has none there.
    AudioSource* currentTrack() const;

protected:
    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    // Waits in real time for the end of the current track plus the gap, then advances.
    Routine next();
    void startNext();
    // Whether a scene that is not a level is running, where the menu music is the one piece.
    bool inMenuScene() const;
    void setMenuMusicPlaying(bool playing);

    int sceneLoadedListener_ = 0;
    // The game music was asked for (or was playing) outside the levels: the next level plays it.
    bool gameMusicWaits_ = false;
};

// The game-music object's own script: keeps the object made by the audio manager across loads.
class BgSoundScript : public Component {
public:
    static constexpr const char* kTypeName = "BgSoundScript";
    static void describe(TypeBuilder<BgSoundScript>& type);

protected:
    void onCreate() override;
};

// Connects the level flow's music calls (root singleton, exit button, menus) to the audio
// manager of `world`. Called once when a session's world is set up.
void installMusic(World& world);

}  // namespace lk
