// The music manager and the switches in a running session: each key's values and defaults, the
// shuffled playlist and its timing, menu music by scene, and the music ignoring the listener.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/ui_button.h"
#include "game/audio/audio_components.h"
#include "game/audio/audio_manager.h"
#include "game/audio/background_music.h"
#include "game/audio/sound_switches.h"
#include "game/flow/flow_partners.h"
#include "game/flow/game_manager.h"
#include "tests/game/hints/hints_fixture.h"

namespace lk::hinttest {
namespace {

// A session with the music installed and small resources in place of the shipped ones. The files
// are written in the constructor because the manager is built from them on first use. The tests
// then either call the manager directly or make a switch over stored preferences, and read the
// result from the audio sources, the listener volume and the preferences.
class MusicTest : public SessionTest {
protected:
    MusicTest() {
        // The resources below name their components by type, so the types are registered before
        // anything is loaded from them.
        registerGameAudioComponents();
        installMusic(world());
        // Short effects stand in for the tracks so that a whole playlist passes quickly.
        writeResource("AudioManager", R"({"name": "AudioManager", "components": [
            {"type": "AudioManager"}, {"type": "AudioSource", "clip": "chime", "loop": true}]})");
        writeResource("BgAudio", R"({"name": "BgAudio", "components": [{"type": "BgSoundScript"},
            {"type": "AudioSource", "clip": "fanfare"}, {"type": "AudioSource", "clip": "unlock"},
            {"type": "AudioSource", "clip": "door_open"}]})");
    }

    // Stops the whole test program if there is no manager, since the callers need a reference and
    // could not go on without one.
    AudioManager& manager() {
        AudioManager* m = AudioManager::Instance();
        if (!m) std::abort();
        return *m;
    }
    // A place in the playing order, which shuffling changes, not in the order of the resource. An
    // index past the list throws.
    AudioSource& track(int i) {
        return must(manager().arrGameBgAudioSource.at(static_cast<std::size_t>(i)));
    }
    AudioSource& current() {
        AudioSource* t = manager().currentTrack();
        if (!t) std::abort();
        return *t;
    }
    AudioSource& menuMusic() { return must(manager().arrMainMenuBgAudioSource.at(0)); }
    // False also when there is no manager or no current track, so it can be asked where current()
    // would abort.
    bool gameMusicPlaying() {
        AudioManager* m = AudioManager::Instance();
        AudioSource* t = m ? m->currentTrack() : nullptr;
        return t && t->isPlaying();
    }
    std::optional<int> stored(const char* key) {
        // Asked first because -1 is itself one of the stored values under test and could not stand
        // for an absent key.
        if (!preferences.hasKey(key)) return std::nullopt;
        return preferences.getInt(key, -1);
    }

    // A switch on a toggle button under the UI root, with the combined switch's two marks.
    template <class Switch>
    Switch& makeSwitch() {
        // The switch wakes when the batch ends, so it finds its collider, its toggle and its marks
        // in place.
        world().beginActivationBatch();
        SceneObject& o = world().createObject("Switch", &uiRoot());
        o.addComponent<BoxCollider>();
        o.addComponent<UiToggle>();
        Switch* s = o.addComponent<Switch>();
        // Decided at compile time, because the other switches do not have these two fields and a
        // plain `if` would not compile for them.
        if constexpr (std::is_same_v<Switch, ButtonSoundMusic>) {
            s->checkmark = &world().createObject("Checkmark", &o);
            s->bgMusicDesignation = &world().createObject("MusicMark", &o);
        }
        world().endActivationBatch();
        return *s;
    }
    bool toggleOn(Component& s) {
        UiToggle* toggle = s.object().getComponent<UiToggle>();
        return toggle && toggle->isOn;
    }
};

// A stored value and what a new switch makes of it. The key also picks the switch: "Music",
// "Sounds" or the combined "Sound". An empty `after` means that the key must still be absent.
struct StartCase {
    const char* name;
    const char* key;
    std::optional<int> before;  // nothing: the key is absent
    bool toggle;                // for the two-state switches
    std::optional<int> after;
    float listenerVolume;
    bool musicPlays;
};

class SwitchStart : public MusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SwitchStart, AppliesTheStoredStateBeforeTheFirstFrame) {
    const StartCase& c = GetParam();
    // Stored before the switch exists, since the switch reads it when it starts.
    if (c.before) preferences.setInt(c.key, *c.before);
    std::string key = c.key;
    // The casts give the three branches one common type, which the conditional operator needs.
    Component* s = key == "Music"    ? static_cast<Component*>(&makeSwitch<ButtonMusic>())
                   : key == "Sounds" ? static_cast<Component*>(&makeSwitch<ButtonSound>())
                                     : static_cast<Component*>(&makeSwitch<ButtonSoundMusic>());
    frame(2);
    // The combined switch has three states, which a toggle cannot show. It uses its two marks
    // instead, so the toggle column is not checked for its rows.
    if (key != "Sound") {
        EXPECT_EQ(toggleOn(*s), c.toggle);
    }
    EXPECT_EQ(stored(c.key), c.after);
    EXPECT_EQ(audio->listenerVolume(), c.listenerVolume);
    EXPECT_EQ(gameMusicPlaying(), c.musicPlays);
    if (key == "Sound") {
        auto& both = static_cast<ButtonSoundMusic&>(*s);
        // An absent "Sound" key counts as 1 and is left absent. State 0 shows the checkmark, 1 the
        // music mark and 2 neither of them.
        int state = c.after.value_or(1);
        EXPECT_EQ(must(both.checkmark).activeSelf(), state == 0);
        EXPECT_EQ(must(both.bgMusicDesignation).activeSelf(), state == 1);
    }
}

// The keys do not share one code for off: "Music" uses 0 and "Sounds" uses 2, with 1 for on in
// both. "Sound" has 0 for everything off, 1 for everything on and 2 for sounds without music. A 7
// or -1 under the first two reads as on and is stored back as 1. The "Sounds" rows expect no
// music, because that switch does not start any.
INSTANTIATE_TEST_SUITE_P(
    Keys, SwitchStart,
    ::testing::Values(StartCase{"MusicAbsentIsOnAndWritten", "Music", {}, true, 1, 1, true},
                      StartCase{"MusicOn", "Music", 1, true, 1, 1, true},
                      StartCase{"MusicOff", "Music", 0, false, 0, 1, false},
                      StartCase{"SoundsAbsentIsOnAndWritten", "Sounds", {}, true, 1, 1, false},
                      StartCase{"SoundsOff", "Sounds", 2, false, 2, 0, false},
                      StartCase{"MusicOutOfRangeIsOnAndRepaired", "Music", 7, true, 1, 1, true},
                      StartCase{"MusicNegativeIsOnAndRepaired", "Music", -1, true, 1, 1, true},
                      StartCase{"SoundsOutOfRangeIsOnAndRepaired", "Sounds", 7, true, 1, 1, false},
                      StartCase{"SoundsNegativeIsOnAndRepaired", "Sounds", -1, true, 1, 1, false},
                      StartCase{"SoundAbsentIsEverythingOn", "Sound", {}, true, {}, 1, true},
                      StartCase{"SoundSoundsOnly", "Sound", 2, true, 2, 1, false},
                      StartCase{"SoundEverythingOff", "Sound", 0, true, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

// One click on a two-state switch: the value stored before it, the value after it and what can be
// heard then.
struct ClickCase {
    const char* name;
    const char* key;
    int before;
    int after;
    float listenerVolume;
    bool musicPlays;
};

class SwitchClick : public MusicTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SwitchClick, FlipsTheStoredValueAndItsEffect) {
    const ClickCase& c = GetParam();
    preferences.setInt(c.key, c.before);
    std::string key = c.key;
    Component& s = key == "Music" ? static_cast<Component&>(makeSwitch<ButtonMusic>())
                                  : static_cast<Component&>(makeSwitch<ButtonSound>());
    frame(2);
    click(s.object());
    EXPECT_EQ(preferences.getInt(c.key, -1), c.after);
    // On is 1 for both keys, so this holds whether off is stored as 0 or as 2.
    EXPECT_EQ(toggleOn(s), c.after == 1);
    EXPECT_EQ(audio->listenerVolume(), c.listenerVolume);
    EXPECT_EQ(gameMusicPlaying(), c.musicPlays);
}

// The last two rows start from values that read as on, so the click must turn the switch off: 7
// under "Music" becomes 0 and -1 under "Sounds" becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, SwitchClick,
    ::testing::Values(ClickCase{"MusicOffToOn", "Music", 0, 1, 1, true},
                      ClickCase{"MusicOnToOff", "Music", 1, 0, 1, false},
                      ClickCase{"SoundsOffToOn", "Sounds", 2, 1, 1, false},
                      ClickCase{"SoundsOnToOff", "Sounds", 1, 2, 0, false},
                      ClickCase{"MusicOutOfRangeTurnsOff", "Music", 7, 0, 1, false},
                      ClickCase{"SoundsNegativeTurnsOff", "Sounds", -1, 2, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MusicTest, TheCombinedSwitchCyclesAndOffKeepsTheMusicPausedUntilOnResumesIt) {
    ButtonSoundMusic& both = makeSwitch<ButtonSoundMusic>();
    frame(2);
    ASSERT_TRUE(gameMusicPlaying());
    // Lets the track get away from its beginning, so that resuming can be told from starting over.
    wait(0.3);
    AudioSource& playing = current();

    click(both.object());  // 1 -> 2: sounds only
    EXPECT_EQ(preferences.getInt("Sound", -1), 2);
    EXPECT_FALSE(gameMusicPlaying());
    // Taken at the pause. Two clicks later the same track has to go on from here, not from 0.
    double pausedAt = playing.time();
    EXPECT_GT(pausedAt, 0.2);
    EXPECT_FALSE(must(both.bgMusicDesignation).activeSelf());

    click(both.object());  // 2 -> 0: everything off
    EXPECT_EQ(preferences.getInt("Sound", -1), 0);
    EXPECT_EQ(audio->listenerVolume(), 0);
    EXPECT_TRUE(must(both.checkmark).activeSelf());
    EXPECT_FALSE(gameMusicPlaying());
    // Turning everything off must not stop the track for good; a stopped one would have lost its
    // place.
    EXPECT_TRUE(playing.isPaused());

    click(both.object());  // 0 -> 1: everything on, the same track resumes where it was
    EXPECT_EQ(preferences.getInt("Sound", -1), 1);
    EXPECT_EQ(audio->listenerVolume(), 1);
    EXPECT_FALSE(must(both.checkmark).activeSelf());
    EXPECT_TRUE(must(both.bgMusicDesignation).activeSelf());
    EXPECT_EQ(&current(), &playing);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_NEAR(playing.time(), pausedAt, 0.1);
}

// Both waits are checked from either side: 0.05 s before the change is due the index must be the
// old one, and 0.05 s after it the new one.
TEST_F(MusicTest, TheNextTrackStartsTwoSecondsAfterTheEndAndAResumeWaitsOnlyForTheRest) {
    manager().bgSoundOn();
    AudioSource& first = current();
    double length = first.clipLength();
    ASSERT_GT(length, 0.3);
    // The gap counts from the end of the clip, so the change is due at the clip's length plus 2 s.
    wait(length + 2 - 0.05);
    EXPECT_EQ(manager().index, 0);
    wait(0.1);
    EXPECT_EQ(manager().index, 1);
    AudioSource& second = current();
    EXPECT_TRUE(second.isPlaying());

    wait(0.2);
    manager().bgSoundPause();
    // The position is kept because the time still to wait depends on it.
    double at = second.time();
    wait(30);  // paused: no advance, however long
    EXPECT_EQ(manager().index, 1);
    manager().bgSoundOn();
    // What is left of the clip plus the whole gap. A clip of 1 s paused at 0.25 s, for example,
    // leaves 0.75 + 2 = 2.75 s.
    double rest = second.clipLength() - at + 2;
    wait(rest - 0.05);
    EXPECT_EQ(manager().index, 1);
    wait(0.1);
    EXPECT_EQ(manager().index, 2);
}

TEST_F(MusicTest, AfterTheLastTrackThePlaylistIsShuffledAndStartsAgain) {
    manager().bgSoundOn();
    double total = 0;
    // The sum is the same in any order, so the shuffle cannot upset the timing.
    for (int i = 0; i < 3; ++i) total += track(i).clipLength() + 2;
    // 0.1 s into the second round: the index is back at 0 and the new first track has hardly
    // begun.
    wait(total + 0.1);
    EXPECT_EQ(manager().index, 0);
    EXPECT_EQ(manager().arrGameBgAudioSource.size(), 3u);
    EXPECT_TRUE(current().isPlaying());
    EXPECT_LT(current().time(), 0.2);
    // The new round must not leave the old wait running beside its own.
    EXPECT_EQ(world().runningRoutineCount(), 1u);
}

TEST_F(MusicTest, MusicOnWhilePlayingChangesNothingAndAddsNoSecondWait) {
    manager().bgSoundOn();
    wait(0.2);
    double at = current().time();
    manager().bgSoundOn();
    manager().bgSoundOn();
    // Every running wait would move the playlist on, so a second one would skip tracks.
    EXPECT_EQ(world().runningRoutineCount(), 1u);
    // The position has not moved either, so the repeated calls did not start the track over.
    EXPECT_NEAR(current().time(), at, 1e-6);
}

TEST_F(MusicTest, TurningSoundsOffLeavesTheMusicAudible) {
    // For this key 2 means off.
    preferences.setInt("Sounds", 2);
    makeSwitch<ButtonSound>();
    manager().bgSoundOn();
    SceneObject& door = world().createObject("Door");
    AudioSource* effect = door.addComponent<AudioSource>();
    effect->clip = "knock";
    // Keeps the effect going, so its volume is measured on a sound that is still playing.
    effect->loop = true;
    effect->play();
    frame(2);
    EXPECT_EQ(audio->listenerVolume(), 0);
    // The listener is at 0 for both sources. The track ignores it and stays at 1, while the door's
    // sound follows it down to 0.
    EXPECT_FLOAT_EQ(current().effectiveVolume(), 1);
    EXPECT_FLOAT_EQ(effect->effectiveVolume(), 0);
}

TEST_F(MusicTest, MenuMusicPlaysOutsideLevelsOnlyWhileMusicIsOn) {
    // Called so that the game manager exists before the scenes change; the return value is not
    // needed here.
    GameManager::Instance();
    AudioSource& menu = menuMusic();
    // The change is only requested here and takes effect in the next frame, which is why a frame
    // follows each request. The empty function adds nothing to the new scene.
    world().requestSceneChange("MainMenu", [](World&) {});
    frame();
    EXPECT_TRUE(menu.isPlaying());
    world().requestSceneChange("Level001", [](World&) {});
    frame();
    EXPECT_FALSE(menu.isPlaying());
    // Paused on entering a level, not stopped.
    EXPECT_TRUE(menu.isPaused());

    // Written straight to the preferences with no switch involved, so it must be the scene change
    // that reads it.
    preferences.setInt("Music", 0);
    world().requestSceneChange("MainMenu", [](World&) {});
    frame();
    EXPECT_FALSE(menu.isPlaying());
}

// A stored "Music" value and whether it must count as on, for both readers.
struct StoredMusicCase {
    const char* name;
    std::optional<int> stored;  // nothing: the key is absent
    bool on;
};

class StoredMusic : public MusicTest, public ::testing::WithParamInterface<StoredMusicCase> {};

// The menu music and the single-track player read one stored "Music" value alike; a value the
// game never writes reads as on, as the music switch shows it.
TEST_P(StoredMusic, TheMenuMusicAndTheSingleTrackPlayerReadItAlike) {
    const StoredMusicCase& c = GetParam();
    if (c.stored) preferences.setInt("Music", *c.stored);
    GameManager::Instance();
    AudioSource& menu = menuMusic();
    world().requestSceneChange("MainMenu", [](World&) {});
    frame();
    EXPECT_EQ(menu.isPlaying(), c.on);

    // The clip has to be on the source before BackgroundMusic wakes and decides whether it plays.
    world().beginActivationBatch();
    SceneObject& player = world().createObject("Music");
    player.addComponent<AudioSource>()->clip = "chime";
    player.addComponent<BackgroundMusic>();
    world().endActivationBatch();
    // The single-track player is turned on and off through its source's enabled flag.
    EXPECT_EQ(player.getComponent<AudioSource>()->enabled(), c.on);
    // By now the value is one the game writes itself: absent, 7 and -1 have all become 1, and 0
    // has stayed 0.
    EXPECT_EQ(stored("Music"), c.on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredMusic,
                         ::testing::Values(StoredMusicCase{"Absent", {}, true},
                                           StoredMusicCase{"Off", 0, false},
                                           StoredMusicCase{"On", 1, true},
                                           StoredMusicCase{"NeverWrittenSeven", 7, true},
                                           StoredMusicCase{"NeverWrittenNegative", -1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MusicTest, OnePiecePlaysAtATimeTheMenuMusicOutsideTheLevelsAndTheGameMusicInThem) {
    GameManager::Instance();
    AudioSource& menu = menuMusic();
    // Requests the scene and runs the one frame in which the change happens.
    auto load = [&](const char* scene) {
        world().requestSceneChange(scene, [](World&) {});
        frame();
    };
    load("MainMenu");
    manager().bgSoundOn();  // the main menu's music switch, before its first frame
    frame();
    EXPECT_TRUE(menu.isPlaying());
    // The music is switched on but has to wait: outside the levels the menu piece is the one
    // heard.
    EXPECT_FALSE(gameMusicPlaying());

    load("Level001");
    EXPECT_FALSE(menu.isPlaying());
    // The earlier request is honoured now, without another bgSoundOn.
    EXPECT_TRUE(gameMusicPlaying());

    load("MainMenu");  // the way back that leaves the music alone
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(gameMusicPlaying());

    manager().bgSoundPause();  // the music switch turned off in the menu
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_FALSE(gameMusicPlaying());
    // Entering a level must not bring back music that was turned off in the menu.
    load("Level002");
    EXPECT_FALSE(gameMusicPlaying());

    manager().bgSoundOn();  // and on again inside a level
    EXPECT_TRUE(gameMusicPlaying());
    EXPECT_FALSE(menu.isPlaying());
}

TEST_F(MusicTest, TheManagerIsMadeOnceFromItsResourceAndKeptWithItsMusic) {
    ASSERT_NE(FlowPartners::of(world()).music(), nullptr);
    // Made through the flow's partner. The manager fetched on the next line must be this one, and
    // the checks at the end find no second.
    FlowPartners::of(world()).music()->makeInstance();
    AudioManager& made = manager();
    // The object is renamed when it is made; the resource calls it "AudioManager".
    EXPECT_EQ(made.object().name(), "_AudioManager");
    EXPECT_TRUE(world().isKept(made.object()));
    EXPECT_TRUE(menuMusic().ignoreListenerVolume);
    EXPECT_TRUE(menuMusic().ignoreListenerPause);
    // The game tracks are looked at a frame later than the menu music.
    frame();
    ASSERT_EQ(made.arrGameBgAudioSource.size(), 3u);
    EXPECT_TRUE(world().isKept(must(made.bgSound)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(track(i).ignoreListenerVolume && track(i).ignoreListenerPause);
    made.bgSoundOn();
    world().requestSceneChange("Level002", [](World&) {});
    // The scene change would destroy objects that are not kept, so the same manager and still
    // playing music show that both survived it.
    frame(2);
    EXPECT_EQ(AudioManager::Instance(), &made);
    EXPECT_TRUE(gameMusicPlaying());
    EXPECT_EQ(world().findAll<AudioManager>().size(), 1u);
    EXPECT_EQ(world().findAll<BgSoundScript>().size(), 1u);
}

TEST_F(MusicTest, WithoutTheGameMusicResourceMusicOnReportsItAndStaysQuiet) {
    // Removed before the first call to manager(), so there has been no chance to load it.
    std::filesystem::remove(assetRoot() / "resources" / "BgAudio.json");
    manager().bgSoundOn();
    frame(3);
    // Asking again must fail as quietly as the first time and leave no wait running for a track
    // that does not exist.
    manager().bgSoundOn();
    EXPECT_FALSE(gameMusicPlaying());
    EXPECT_TRUE(log::contains("\"BgAudio\""));
    EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(MusicTest, TheShippedResourcesHoldTheManagerAndAtLeastOneTrack) {
    useShippedAssets();
    AudioManager& made = manager();
    EXPECT_EQ(made.arrMainMenuBgAudioSource.size(), 1u);
    // Makes the game music object directly, so the tracks can be counted without playing any.
    made.createBgSoundObject();
    EXPECT_GE(made.arrGameBgAudioSource.size(), 1u);
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST_F(MusicTest, SingleTrackMusicIsOnePerRunAndFollowsTheMusicKey) {
    preferences.setInt("Music", 0);
    // Builds a player that wakes with its clip already set. The reference it returns may be to an
    // object already marked as destroyed, as with the second one below.
    auto make = [this](const char* name) -> SceneObject& {
        world().beginActivationBatch();
        SceneObject& o = world().createObject(name);
        o.addComponent<AudioSource>()->clip = "chime";
        o.addComponent<BackgroundMusic>();
        world().endActivationBatch();
        return o;
    };
    SceneObject& first = make("Music");
    EXPECT_EQ(BackgroundMusic::getInstance(), first.getComponent<BackgroundMusic>());
    EXPECT_TRUE(world().isKept(first));
    // The stored 0 keeps the source off, but the player itself still becomes the one instance.
    EXPECT_FALSE(first.getComponent<AudioSource>()->enabled());
    SceneObject& second = make("Music2");
    // A second player gives way while waking, so the first stays the instance used below.
    EXPECT_TRUE(second.destroyed());
    // Does both halves of switching on: it stores 1 under "Music" and enables the first player's
    // source.
    BackgroundMusic::getInstance()->playBgMusic(true);
    EXPECT_EQ(preferences.getInt("Music", -1), 1);
    EXPECT_TRUE(first.getComponent<AudioSource>()->enabled());
}

}  // namespace
}  // namespace lk::hinttest
