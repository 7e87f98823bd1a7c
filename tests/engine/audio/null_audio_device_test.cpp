// The silent device keeps voices, positions, volumes and pauses as a sounding one would.
#include "engine/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace lk {
namespace {

// A clip of `seconds` of silence; the device only cares about its length.
ClipPtr clipOf(double seconds) {
    auto frames = std::size_t(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>("test", 1, std::vector<float>(frames, 0.0f));
}

class NullDevice : public testing::Test {
protected:
    // Steps of a 60 Hz frame; real time, as the game's frame loop passes it.
    void advance(double seconds) {
        // Cutting the last step to the time left makes the steps add up to `seconds`, and the 1e-9
        // keeps rounding in `t` from adding one more tiny step at the end.
        for (double t = 0.0; t + 1e-9 < seconds; t += 1.0 / 60.0)
            device.update(std::min(1.0 / 60.0, seconds - t));
    }

    NullAudioDevice device;
    // Tests start several voices from this one clip, so a voice's position has to belong to the
    // voice and not to the clip.
    ClipPtr twoSeconds = clipOf(2.0);
};

TEST_F(NullDevice, VoiceTimeFollowsRealTimeUntilTheClipEnds) {
    // After the clip and the volume come two flags: whether the voice loops, then whether it
    // ignores the listener.
    VoiceId v = device.play(twoSeconds, 1.0f, false, false);
    // Id 0 stands for no voice, so going on with it would test nothing.
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_DOUBLE_EQ(device.playingTime(v), 0.0);
    advance(1.5);
    EXPECT_NEAR(device.playingTime(v), 1.5, 1e-6);
    EXPECT_TRUE(device.isPlaying(v));
    // 1.5 s and 0.6 s make 2.1 s, past the end of the 2 s clip. The voice is then gone, so its
    // time reads 0 and not 2.
    advance(0.6);
    EXPECT_EQ(device.state(v), VoiceState::Stopped);
    EXPECT_DOUBLE_EQ(device.playingTime(v), 0.0);
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(NullDevice, LoopingVoiceNeverEndsAndWrapsItsTime) {
    VoiceId v = device.play(twoSeconds, 1.0f, true, false);
    // Two whole rounds of the 2 s clip take 4 s, which leaves 5.25 - 4 = 1.25 s into the third.
    advance(5.25);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.playingTime(v), 1.25, 1e-6);
}

TEST_F(NullDevice, PauseKeepsThePositionAndResumeContinuesFromIt) {
    VoiceId v = device.play(clipOf(60.0), 1.0f, false, true);
    advance(45.0);
    device.pause(v);
    EXPECT_EQ(device.state(v), VoiceState::Paused);
    // If the pause let time run, the voice would pass 60 s here and be stopped, not waiting at 45
    // s.
    advance(30.0);
    EXPECT_NEAR(device.playingTime(v), 45.0, 1e-6);
    device.resume(v);
    EXPECT_TRUE(device.isPlaying(v));
    // What the playlist waits for after a resume: the clip length minus the playing time.
    EXPECT_NEAR(60.0 - device.playingTime(v), 15.0, 1e-6);
    // 45 + 14.9 = 59.9 s is just short of the end; the next 0.2 s crosses it.
    advance(14.9);
    EXPECT_TRUE(device.isPlaying(v));
    advance(0.2);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST_F(NullDevice, StopEndsAVoiceAndLaterCallsOnItDoNothing) {
    VoiceId v = device.play(twoSeconds, 1.0f, true, false);
    // A second voice on the same clip shows that the calls on the stopped id do not land on its
    // neighbour.
    VoiceId other = device.play(twoSeconds, 1.0f, true, false);
    EXPECT_NE(v, other);
    device.stop(v);
    device.pause(v);
    // An ended id stays ended: resuming must not bring the voice back.
    device.resume(v);
    device.setVolume(v, 0.5f);
    device.stop(v);
    EXPECT_EQ(device.state(v), VoiceState::Stopped);
    EXPECT_FLOAT_EQ(device.effectiveVolume(v), 0.0f);
    EXPECT_TRUE(device.isPlaying(other));
    EXPECT_EQ(device.voiceCount(), 1u);
}

TEST_F(NullDevice, NullClipPlaysNothing) {
    EXPECT_EQ(device.play(nullptr, 1.0f, false, false), 0u);
    // The 0 that a failed start returns can be asked for its state like any other id.
    EXPECT_EQ(device.state(0), VoiceState::Stopped);
}

// The sound switch turns the listener off; the music, which ignores the listener, plays on.
struct ListenerCase {
    const char* name;
    bool ignoresListener;
    float expectedVolume;
    // The state while the listener is paused; `expectedTime` is the position after half a second
    // of that pause.
    VoiceState expectedStateWhileHeld;
    double expectedTime;
};

// The parameter comes through WithParamInterface because TestWithParam would bring in
// testing::Test a second time beside NullDevice.
class NullDeviceListener : public NullDevice, public testing::WithParamInterface<ListenerCase> {};

TEST_P(NullDeviceListener, VolumeAndPauseReachOnlyVoicesThatListen) {
    const ListenerCase& c = GetParam();
    VoiceId v = device.play(twoSeconds, 0.8f, true, c.ignoresListener);
    device.setListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(device.effectiveVolume(v), c.expectedVolume);
    device.setListenerPaused(true);
    EXPECT_EQ(device.state(v), c.expectedStateWhileHeld);
    advance(0.5);
    EXPECT_NEAR(device.playingTime(v), c.expectedTime, 1e-6);
    device.setListenerPaused(false);
    device.setListenerVolume(1.0f);
    // With the listener back at full volume and running, both cases end alike, at their own volume
    // of 0.8.
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_FLOAT_EQ(device.effectiveVolume(v), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    NullDevice, NullDeviceListener,
    testing::Values(ListenerCase{"Effect", false, 0.0f, VoiceState::Paused, 0.0},
                    ListenerCase{"Music", true, 0.8f, VoiceState::Playing, 0.5}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NullDevice, VoiceStartedWhileTheListenerIsPausedWaitsForIt) {
    // Pausing before the start checks that a new voice takes on the listener's present state, not
    // just later changes to it.
    device.setListenerPaused(true);
    VoiceId v = device.play(twoSeconds, 1.0f, false, false);
    advance(1.0);
    EXPECT_EQ(device.state(v), VoiceState::Paused);
    device.setListenerPaused(false);
    advance(1.0);
    // Just the second after the release counts; the one spent waiting does not.
    EXPECT_NEAR(device.playingTime(v), 1.0, 1e-6);
}

TEST_F(NullDevice, OwnPauseOutlastsTheListenersPause) {
    VoiceId v = device.play(twoSeconds, 1.0f, false, false);
    device.pause(v);
    device.setListenerPaused(true);
    // The voice's own pause and the listener's are separate, so lifting one must not lift the
    // other.
    device.setListenerPaused(false);
    EXPECT_EQ(device.state(v), VoiceState::Paused);
}

TEST_F(NullDevice, ListenerVolumeAndPauseCanBeIgnoredSeparatelyAfterTheStart) {
    device.setListenerVolume(0.0f);
    device.setListenerPaused(true);
    VoiceId v = device.play(twoSeconds, 0.5f, true, false);
    // The first flag is for the listener's volume, the second for its pause: the voice is at its
    // own 0.5 again but still held.
    device.setIgnoresListener(v, true, false);
    EXPECT_FLOAT_EQ(device.effectiveVolume(v), 0.5f);
    EXPECT_EQ(device.state(v), VoiceState::Paused);
    // Swapping the flags replaces both settings: the voice now runs, but at the listener's zero
    // volume.
    device.setIgnoresListener(v, false, true);
    EXPECT_FLOAT_EQ(device.effectiveVolume(v), 0.0f);
    EXPECT_TRUE(device.isPlaying(v));
}

TEST(AudioDeviceFactory, HeadlessAlwaysGetsTheSilentDevice) {
    // The error count is shared by the whole process, so errors from earlier tests must be cleared
    // first.
    log::clear();
    std::unique_ptr<AudioDevice> device = openAudioDevice(true);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->backendName(), "null");
    EXPECT_EQ(log::errorCount(), 0u);
}

}  // namespace
}  // namespace lk
