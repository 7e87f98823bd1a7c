// Sound reaches a real SDL output: the disk driver records what the mixer hands the device, so
// a played source must show up in the file as samples, and a stopped one as silence after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/engine.h"

namespace lk {
namespace {

constexpr std::uintmax_t kFrameBytes = 4;  // the device is opened 16-bit stereo
constexpr std::uintmax_t kBytesPerSecond = AudioClip::kSampleRate * kFrameBytes;
constexpr std::uintmax_t kDeviceBufferBytes = 1024 * kFrameBytes;
// After a stop, the buffer already mixed and anything still in the file's write buffer may
// carry sound; four device buffers (about 90 ms) cover both.
constexpr std::uintmax_t kStopMargin = 4 * kDeviceBufferBytes;
// Anything above this is sound, not rounding noise (about -40 dB of full scale).
constexpr int kAudible = 300;

enum class Silencing { Stop, DestroyObject };

void PrintTo(Silencing s, std::ostream* os) {
    *os << (s == Silencing::Stop ? "stop" : "destroy");
}

class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override {
        log::clear();
        registerAudioComponents();
        file = std::filesystem::temp_directory_path() /
               ("latchkey_disk_audio_" + std::to_string(::getpid()) + ".raw");
        std::filesystem::remove(file);
        // CTest asks for the dummy driver, which records nothing: this test needs the disk one.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        AudioDeviceResult opened = openSdlAudioDevice();
        ASSERT_TRUE(opened.device) << opened.error;
        engine = std::make_unique<Engine>();
        engine->world().makeCurrent();
        engine->add(std::make_unique<AudioSystem>(std::move(opened.device)));
    }

    void TearDown() override {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    std::uintmax_t written() const {
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    }

    // Runs frames of real time until the driver has written `bytes`, for at most a second.
    bool runUntilWritten(std::uintmax_t bytes) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point start = Clock::now(), last = start;
        while (written() < bytes) {
            if (Clock::now() - start > std::chrono::seconds(1)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Clock::time_point now = Clock::now();
            engine->frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        return true;
    }

    // Closes the device, which flushes the file, and reads its samples.
    std::vector<std::int16_t> closeAndRead() {
        engine.reset();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    // The largest magnitude among the samples from byte `from` to byte `to`.
    static int peak(const std::vector<std::int16_t>& samples, std::uintmax_t from,
                    std::uintmax_t to) {
        int highest = 0;
        for (std::uintmax_t i = from / 2; i < to / 2 && i < samples.size(); ++i) {
            highest = std::max(highest, std::abs(int(samples[i])));
        }
        return highest;
    }

    std::filesystem::path file;
    std::unique_ptr<Engine> engine;
};

class DiskAudio : public DiskOutput, public ::testing::WithParamInterface<Silencing> {};

TEST_P(DiskAudio, PlayedSourceSoundsAndSilencedOneLeavesSilenceAfterIt) {
    World& world = engine->world();
    SceneObject& holder = world.createObject("Machine");
    auto* source = holder.addComponent<AudioSource>();
    source->clip = "gear";
    source->loop = true;

    ASSERT_TRUE(runUntilWritten(3 * kDeviceBufferBytes));
    std::uintmax_t playedAt = written();
    source->play();
    ASSERT_TRUE(runUntilWritten(playedAt + kBytesPerSecond * 15 / 100));
    std::uintmax_t silencedAt = written();
    switch (GetParam()) {
        case Silencing::Stop:
            source->stop();
            break;
        case Silencing::DestroyObject:
            world.destroy(holder);
            break;
    }
    ASSERT_TRUE(runUntilWritten(silencedAt + kStopMargin + kBytesPerSecond / 5));

    std::vector<std::int16_t> samples = closeAndRead();
    std::uintmax_t end = samples.size() * 2;
    ASSERT_GE(end, silencedAt + kStopMargin + kBytesPerSecond / 5);
    EXPECT_EQ(peak(samples, 0, playedAt), 0) << "sound before anything played";
    EXPECT_GT(peak(samples, playedAt, silencedAt + kStopMargin), kAudible)
        << "the played source did not reach the device";
    EXPECT_EQ(peak(samples, silencedAt + kStopMargin, end), 0)
        << "sound went on after the source was silenced";
    EXPECT_EQ(log::errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, DiskAudio,
                         ::testing::Values(Silencing::Stop, Silencing::DestroyObject));

// The longest run of equal neighbouring samples on one side at `level` or louder: what a hard
// clip leaves where a sum passes full scale.
std::size_t longestFlatTop(const std::vector<std::int16_t>& samples, int level) {
    std::size_t longest = 0;
    for (std::size_t side = 0; side < 2; ++side) {
        std::size_t run = 0;
        for (std::size_t i = side + 2; i < samples.size(); i += 2) {
            bool flat = samples[i] == samples[i - 2] && std::abs(int(samples[i])) >= level;
            run = flat ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST_F(DiskOutput, TwoLoudVoicesAtOnceStayUnderFullScaleWithoutFlatTops) {
    // The gear peaks at 0.9: two started in one frame sum to 1.8 of full scale.
    World& world = engine->world();
    std::vector<AudioSource*> sources;
    for (const char* name : {"LeftGear", "RightGear"}) {
        auto* source = world.createObject(name).addComponent<AudioSource>();
        source->clip = "gear";
        source->loop = true;
        sources.push_back(source);
    }
    ASSERT_TRUE(runUntilWritten(3 * kDeviceBufferBytes));
    for (AudioSource* source : sources) source->play();
    ASSERT_TRUE(runUntilWritten(written() + kBytesPerSecond / 2));

    std::vector<std::int16_t> samples = closeAndRead();
    int loudest = peak(samples, 0, samples.size() * 2);
    EXPECT_GT(loudest, 32767 * 95 / 100) << "the two voices did not add up past one alone";
    EXPECT_LT(loudest, 32767) << "the sum reached full scale";
    // Rounding to 16 bits may leave two or three equal samples at a top; a hard clip of this
    // sum leaves runs of five and more.
    EXPECT_LE(longestFlatTop(samples, 32767 * 95 / 100), 2u);
    EXPECT_EQ(log::errorCount(), 0u);
}

}  // namespace
}  // namespace lk
