// Audio sources in a running engine with the silent device: playback control, lifecycle,
// the listener's volume, and playback kept across scene loads.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lk {
namespace {

// Plays sound through complete engine frames on a device that makes no noise, and checks what the
// sources report. The fixture registers the component types, makes its world current and hands the
// engine an AudioSystem; its tests then create sources, call them or write their fields, and step
// frames of 1/60 s, so 30 frames are half a second of playback. Results are read in two places:
// the source's own time and state, and the device's voice count, which shows whether a voice was
// given back. The last test leaves the AudioSystem out.
constexpr double kFrame = 1.0 / 60.0;
// Positions advance in whole frames; allow for float frame times adding up.
constexpr double kSlack = 1e-4;

class AudioSources : public ::testing::Test {
protected:
    AudioSources() {
        // Some tests expect an empty log or exactly one line, so messages left by an earlier test
        // must go first.
        log::clear();
        registerAudioComponents();
        world.makeCurrent();
        // The engine owns the system; the pointer kept here only borrows it and is valid as long
        // as the engine is.
        audio = &engine.add(std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>()));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    // An active object with one source, made in a batch so the fields are set before it wakes.
    AudioSource& source(const char* object, const char* clip, bool playOnCreate = false) {
        world.beginActivationBatch();
        auto* s = world.createObject(object).addComponent<AudioSource>();
        s->clip = clip;
        s->playOnCreate = playOnCreate;
        world.endActivationBatch();
        return *s;
    }

    Engine engine;
    // Bound to the engine's world, so engine must stay declared above it: members are initialised
    // in declaration order.
    World& world = engine.world();
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSources, TimeFollowsRealFramesAndStopRewinds) {
    AudioSource& music = source("Music", "music_1");
    // Makes sure the track cannot run out during the one second of frames below.
    EXPECT_GT(music.clipLength(), 5.0);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    frames(30);
    EXPECT_NEAR(music.time(), 0.5, kSlack);
    // Game time stopped (a menu) does not hold sound.
    world.time().setTimeScale(0.0);
    frames(30);
    EXPECT_NEAR(music.time(), 1.0, kSlack);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_DOUBLE_EQ(music.time(), 0.0);
    // Read with no frame in between: stop has to give the voice back at once.
    EXPECT_EQ(audio->device().voiceCount(), 0u);
}

TEST_F(AudioSources, EffectEndsByItselfAndPlayRestartsFromTheBeginning) {
    AudioSource& click = source("Button", "click");
    double length = click.clipLength();
    ASSERT_GT(length, 0.0);
    click.play();
    frames(2);
    click.play();
    EXPECT_DOUBLE_EQ(click.time(), 0.0);
    // Playing again while the click still sounds must restart its one voice, not lay a second one
    // over it.
    EXPECT_EQ(audio->device().voiceCount(), 1u);
    // The division is cut to a whole number, so two frames are added to get past the end: 0.11 s
    // gives 6.6, cut to 6, and 8 frames cover 0.13 s.
    frames(int(length / kFrame) + 2);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_DOUBLE_EQ(click.time(), 0.0);
    click.play();
    EXPECT_TRUE(click.isPlaying());
}

TEST_F(AudioSources, PlayAfterPauseResumesWherePausedAndPlayFromStartRewinds) {
    AudioSource& music = source("Music", "music_1");
    music.play();
    frames(60);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    // A second of frames passes while paused, and none of it may be added to the position of 1.0
    // s.
    frames(60);
    EXPECT_NEAR(music.time(), 1.0, kSlack);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.0, kSlack);
    frames(30);
    // What the playlist waits for before advancing.
    EXPECT_NEAR(music.clipLength() - music.time(), music.clipLength() - 1.5, kSlack);
    music.pause();
    // Called from the paused state on purpose: play would resume at 1.5 s here, while this call
    // must go back to 0.
    music.playFromStart();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_DOUBLE_EQ(music.time(), 0.0);
}

TEST_F(AudioSources, NamedOperationsReachTheSource) {
    AudioSource& music = source("Music", "music_1");
    music.object().callNamed("Play");
    EXPECT_TRUE(music.isPlaying());
    music.object().callNamed("Pause");
    EXPECT_TRUE(music.isPaused());
    // Stop is sent while the source is paused, so it has to clear the paused state as well.
    music.object().callNamed("Stop");
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isPaused());
}

TEST_F(AudioSources, PlayOnCreateStartsOnActivationAndAgainWhenReenabled) {
    AudioSource& awake = source("Awake", "music_1", true);
    EXPECT_TRUE(awake.isPlaying());

    world.beginActivationBatch();
    SceneObject& hidden = world.createObject("Hidden");
    // Switched off before the batch ends, so the object is never active with its source until
    // setActive(true) below, and that call is what must start the sound.
    hidden.setActive(false);
    auto* later = hidden.addComponent<AudioSource>();
    later->clip = "music_1";
    later->playOnCreate = true;
    world.endActivationBatch();
    EXPECT_FALSE(later->isPlaying());
    hidden.setActive(true);
    EXPECT_TRUE(later->isPlaying());

    // How the single-track music switch turns itself off and on again.
    awake.setEnabled(false);
    EXPECT_FALSE(awake.isPlaying());
    awake.setEnabled(true);
    EXPECT_TRUE(awake.isPlaying());
}

TEST_F(AudioSources, InactiveObjectOrDisabledSourceStaysSilentAndLogsNothing) {
    AudioSource& onHidden = source("Hidden", "click");
    onHidden.object().setActive(false);
    // The unknown clip name is a tripwire: if a disabled source so much as looked its clip up, an
    // error would be logged and the empty-log check below would fail.
    AudioSource& disabled = source("Disabled", "no_such_clip");
    disabled.setEnabled(false);
    for (AudioSource* s : {&onHidden, &disabled}) {
        s->play();
        s->playFromStart();
        EXPECT_FALSE(s->isPlaying()) << s->object().name();
    }
    frames(1);
    EXPECT_EQ(audio->device().voiceCount(), 0u);
    EXPECT_TRUE(log::lines().empty());
}

TEST_F(AudioSources, DeactivatingDisablingOrDestroyingStops) {
    AudioSource& a = source("A", "music_1");
    AudioSource& b = source("B", "music_1");
    AudioSource& c = source("C", "music_1");
    for (AudioSource* s : {&a, &b, &c}) s->play();
    EXPECT_EQ(audio->device().voiceCount(), 3u);
    a.object().setActive(false);
    b.setEnabled(false);
    world.destroy(c.object());
    // The voices are counted after a frame has run, since one of the objects was destroyed. The
    // source c must not be touched from here on, which is why only a and b are checked.
    frames(1);
    EXPECT_EQ(audio->device().voiceCount(), 0u);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    // Back on, a source without playOnCreate waits to be asked.
    a.object().setActive(true);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioSources, ListenerSilencesAndHoldsEffectsButNotSourcesThatIgnoreIt) {
    AudioSource& effect = source("Effect", "music_2");
    AudioSource& music = source("Music", "music_1");
    // Looping keeps the effect from ending by itself, so a change in isPlaying can only come from
    // the listener.
    effect.loop = true;
    music.volume = 0.5f;
    effect.play();
    music.play();
    // Set after it started, as the music manager does with the sources it finds.
    music.setIgnoreListenerVolume(true);
    music.setIgnoreListenerPause(true);

    audio->setListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(effect.effectiveVolume(), 0.0f);
    // A source that ignores the listener keeps its own 0.5, while the effect's volume of 1 is
    // multiplied down to 0.
    EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.5f);

    audio->setListenerPaused(true);
    frames(30);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    // The 30 held frames leave the effect at its start, while the music has moved on by half a
    // second.
    EXPECT_NEAR(effect.time(), 0.0, kSlack);
    EXPECT_NEAR(music.time(), 0.5, kSlack);

    audio->setListenerPaused(false);
    audio->setListenerVolume(1.0f);
    // Lifting the listener's pause is enough; the effect goes on without another call to play.
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.effectiveVolume(), 1.0f);
}

TEST_F(AudioSources, FieldsWrittenDirectlyReachThePlayingVoiceByTheFrameEnd) {
    AudioSource& music = source("Music", "music_1");
    music.play();
    audio->setListenerVolume(0.0f);
    // Plain field writes, unlike the setter calls in the test above, tell nobody, so the new
    // values are only checked once a frame has run.
    music.volume = 0.25f;
    music.ignoreListenerVolume = true;
    frames(1);
    EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.25f);
    // Another clip written into the field ends the old one's voice.
    music.clip = "music_2";
    frames(1);
    // The new clip is not started in place of the old one; the source waits for another play.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio->device().voiceCount(), 0u);
}

TEST_F(AudioSources, KeptObjectKeepsPlayingAcrossASceneChange) {
    AudioSource& kept = source("BgAudio", "music_1");
    AudioSource& local = source("RoomSound", "music_2");
    AudioSource& pausedTrack = *kept.object().addComponent<AudioSource>();
    pausedTrack.clip = "music_3";
    // Keeping applies to the whole object, so both of its sources must survive, the playing one
    // and the paused one.
    world.keepAcrossLoads(kept.object());
    kept.play();
    local.play();
    pausedTrack.play();
    frames(30);
    pausedTrack.pause();

    // The change is only requested here and takes place during the next frame. The callback builds
    // nothing, so whatever sounds afterwards was carried over.
    world.requestSceneChange("Level1", [](World&) {});
    frames(1);
    ASSERT_EQ(world.sceneName(), "Level1");
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_TRUE(pausedTrack.isPaused());
    // The kept source and the paused one, which holds on to its voice; the room's own sound is
    // gone.
    EXPECT_EQ(audio->device().voiceCount(), 2u);
    frames(29);
    // 30 frames before the change, the frame of the change and 29 after it make 60, so the change
    // itself costs no playback time.
    EXPECT_NEAR(kept.time(), 1.0, kSlack);
    pausedTrack.play();
    EXPECT_NEAR(pausedTrack.time(), 0.5, kSlack);
}

TEST_F(AudioSources, AClickThatOutlivesItsSceneEndsByItselfAfterTheSceneChange) {
    AudioSource& click = source("ExitButton", "click");
    click.outlivesScene = true;
    AudioSource& cut = source("Other", "click");
    AudioSource& looping = source("Hum", "music_1");
    // Set on the looping source too, to show that the flag gives way to looping.
    looping.outlivesScene = true;
    looping.loop = true;
    for (AudioSource* s : {&click, &cut, &looping}) s->play();
    ASSERT_EQ(audio->device().voiceCount(), 3u);

    world.requestSceneChange("Level1", [](World&) {});
    frames(1);
    // Only the click goes on; a looping source would never end, so it stops as usual.
    EXPECT_EQ(audio->device().voiceCount(), 1u);
    frames(60);
    EXPECT_EQ(audio->device().voiceCount(), 0u);
}

TEST_F(AudioSources, UnknownClipLogsOneErrorNamingTheObjectAndTheClip) {
    AudioSource& s = source("Door", "no_such_clip");
    s.play();
    s.play();
    frames(1);
    // Asked twice before a frame and once after it, so the error has to be remembered across
    // frames to be logged only once.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.clipLength(), 0.0);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_EQ(log::lines()[0].level, log::Level::Error);
    EXPECT_NE(log::lines()[0].text.find("Door"), std::string::npos);
    EXPECT_NE(log::lines()[0].text.find("no_such_clip"), std::string::npos);
}

TEST(AudioSourceWithoutSystem, DoesNothingAndLogsNothing) {
    log::clear();
    registerAudioComponents();
    // Built by hand because the fixture always adds an AudioSystem, and this test needs an engine
    // without one.
    Engine engine;
    engine.world().makeCurrent();
    auto* s = engine.world().createObject("Lonely").addComponent<AudioSource>();
    // A name that would be reported if anything looked it up, so the empty log shows that nothing
    // did.
    s->clip = "no_such_clip";
    s->play();
    engine.frame(kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->clipLength(), 0.0);
    // Has to hold even when earlier tests in the same process had a system of their own.
    EXPECT_EQ(AudioSystem::current(), nullptr);
    EXPECT_TRUE(log::lines().empty());
}

}  // namespace
}  // namespace lk
