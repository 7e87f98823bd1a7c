// The mixer back end opens on the dummy driver and drives voices like the silent device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"

namespace lk {
namespace {

// Opens the SDL back end on a driver that needs no sound card and checks voices, listener settings
// and the choice of device. Playback here runs in real time, so tests that wait for progress poll
// through `eventually` instead of stepping to an exact position. The fixture holds the open device
// for the length of a test, and a second one is refused meanwhile, so it has to be released before
// the next test's SetUp. The factory tests at the end use no fixture and set the driver variable
// themselves.
class SdlDevice : public testing::Test {
protected:
    void SetUp() override {
        // CTest sets the dummy driver; a run by hand should not need a sound card either.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioDeviceResult opened = openSdlAudioDevice();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null device.
        ASSERT_TRUE(opened.device) << opened.error;
        device = std::move(opened.device);
    }

    // Polls until `done` holds, for at most two seconds of wall time.
    template <typename Done>
    bool eventually(Done done) {
        // The condition is tested before each sleep, so one that already holds costs no wait; 200
        // rounds of 10 ms give the two seconds.
        for (int i = 0; i < 200 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device->update(0.01);
        }
        // Asked once more because the last round sleeps and updates after its test.
        return done();
    }

    std::unique_ptr<AudioDevice> device;
    ClipLibrary library;
};

TEST_F(SdlDevice, PlaysPausesResumesAndStops) {
    EXPECT_STREQ(device->backendName(), "sdl");
    ClipResult chime = library.get("chime");
    ASSERT_TRUE(chime);
    // Looping keeps the voice from ending by itself between the checks, however slow the machine
    // is.
    VoiceId v = device->play(chime.clip, 1.0f, true, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(device->isPlaying(v));
    // How far the sound has got depends on timing, so it is enough that the position moves off
    // zero.
    EXPECT_TRUE(eventually([&] { return device->playingTime(v) > 0.0; }));
    device->pause(v);
    EXPECT_EQ(device->state(v), VoiceState::Paused);
    device->resume(v);
    EXPECT_TRUE(device->isPlaying(v));
    device->stop(v);
    EXPECT_EQ(device->state(v), VoiceState::Stopped);
    EXPECT_DOUBLE_EQ(device->playingTime(v), 0.0);
}

TEST_F(SdlDevice, OneShotEndsByItself) {
    ClipResult click = library.get("click");
    ASSERT_TRUE(click);
    // Not looped, so it has to reach Stopped without a call to `stop`, within the two seconds that
    // `eventually` allows.
    VoiceId v = device->play(click.clip, 1.0f, false, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(eventually([&] { return device->state(v) == VoiceState::Stopped; }));
    EXPECT_EQ(device->voiceCount(), 0u);
}

TEST_F(SdlDevice, ListenerReachesOnlyVoicesThatListen) {
    ClipResult music = library.get("music_menu");
    ClipResult effect = library.get("gear");
    ASSERT_TRUE(music && effect);
    // The music ignores the listener and the effect follows it; otherwise both start alike.
    VoiceId m = device->play(music.clip, 0.5f, true, true);
    VoiceId e = device->play(effect.clip, 0.5f, true, false);
    device->setListenerVolume(0.0f);
    device->setListenerPaused(true);
    EXPECT_FLOAT_EQ(device->effectiveVolume(m), 0.5f);
    EXPECT_FLOAT_EQ(device->effectiveVolume(e), 0.0f);
    EXPECT_TRUE(device->isPlaying(m));
    EXPECT_EQ(device->state(e), VoiceState::Paused);
    device->setListenerPaused(false);
    EXPECT_TRUE(device->isPlaying(e));
}

TEST_F(SdlDevice, ListenerVolumeAndPauseCanBeIgnoredSeparatelyAfterTheStart) {
    ClipResult effect = library.get("gear");
    ASSERT_TRUE(effect);
    device->setListenerVolume(0.0f);
    device->setListenerPaused(true);
    VoiceId v = device->play(effect.clip, 0.5f, true, false);
    // Ignores the listener's volume but not its pause; the second call below turns this round.
    device->setIgnoresListener(v, true, false);
    EXPECT_FLOAT_EQ(device->effectiveVolume(v), 0.5f);
    EXPECT_EQ(device->state(v), VoiceState::Paused);
    device->setIgnoresListener(v, false, true);
    EXPECT_FLOAT_EQ(device->effectiveVolume(v), 0.0f);
    EXPECT_TRUE(device->isPlaying(v));
}

TEST_F(SdlDevice, ManyVoicesAtOnceAllPlay) {
    ClipResult tap = library.get("tap");
    ASSERT_TRUE(tap);
    std::vector<VoiceId> voices;
    // Looping matters here too: the early voices must still be playing when the last of the 80 is
    // counted.
    for (int i = 0; i < 80; ++i) voices.push_back(device->play(tap.clip, 0.1f, true, false));
    for (VoiceId v : voices) EXPECT_TRUE(device->isPlaying(v));
    EXPECT_EQ(device->voiceCount(), 80u);
}

TEST_F(SdlDevice, ASecondDeviceIsRefusedWhileOneIsOpen) {
    // The fixture's own device is still open at this point, which is what makes the second one
    // fail.
    AudioDeviceResult second = openSdlAudioDevice();
    EXPECT_FALSE(second.device);
    EXPECT_FALSE(second.error.empty());
}

TEST(AudioDeviceFactory, WithADeviceAvailableOpensTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log::clear();
    std::unique_ptr<AudioDevice> device = openAudioDevice(false);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->backendName(), "sdl");
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST(AudioDeviceFactory, HeadlessLeavesTheSoundSystemAlone) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The headless device stays alive while the mixer opens. As a second open mixer is refused,
    // success shows that the first call did not open one.
    std::unique_ptr<AudioDevice> headless = openAudioDevice(true);
    AudioDeviceResult mixer = openSdlAudioDevice();
    EXPECT_TRUE(mixer.device) << mixer.error;
}

TEST(AudioDeviceFactory, WithoutADeviceLogsOneErrorAndFallsBackToSilence) {
    log::clear();
    // The old value is copied into a string because a later setenv may invalidate getenv's
    // pointer. The null test is needed since a std::string cannot be built from a null pointer.
    auto restore =
        [old = std::string(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "")] {
            setenv("SDL_AUDIODRIVER", old.c_str(), 1);
        };
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::unique_ptr<AudioDevice> device = openAudioDevice(false);
    // Restored before the checks: a failing ASSERT returns at once and would leave the bad driver
    // name set for later tests in this process.
    restore();
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->backendName(), "null");
    // The fallback is reported once, not once per failed step.
    EXPECT_EQ(log::errorCount(), 1u);
    EXPECT_TRUE(log::contains("audio"));
}

}  // namespace
}  // namespace lk
