// The mix's safety stage: ordinary levels pass untouched, sums past full scale are brought
// under it without flat tops, and the same input always gives the same output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mix_bus.h"
#include "engine/audio/soft_limiter.h"

namespace lk {
namespace {

// Feeds sine waves and their sums through the limiter, alone and then inside the mix bus, and
// checks what comes out. The limiter works in place on interleaved stereo floats and keeps its
// gain from one call to the next, so tests either take a fresh one through `limited` or reuse one
// on purpose. The bus gathers 16-bit voices by sample offset, and `finish` writes the limited sum
// and empties it for the next round. Limiter lengths are in frames while bus offsets and lengths
// are in samples, two to a frame.
constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo: a sine of `hz` at `amplitude` on both sides, the right a little later.
std::vector<float> stereoSine(double hz, float amplitude, std::size_t frames) {
    std::vector<float> out(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        double t = double(f) / kRate;
        out[2 * f] = amplitude * float(std::sin(2 * kPi * hz * t));
        // The shift of 0.3 radians makes the two sides peak on different frames, so they are not
        // copies of each other.
        out[2 * f + 1] = amplitude * float(std::sin(2 * kPi * hz * t + 0.3));
    }
    return out;
}

// `b` must be at least as long as `a`, whose length sets the result's.
std::vector<float> sum(std::vector<float> a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
    return a;
}

// Works on its own copy with a new limiter, so the caller keeps the input for comparison and no
// gain carries over between calls.
std::vector<float> limited(std::vector<float> samples) {
    SoftLimiter limiter(kRate, 2);
    limiter.process(samples.data(), samples.size() / 2);
    return samples;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The longest run of equal neighbouring samples on one side above the threshold: what a hard
// clip leaves on a loud sum.
std::size_t longestFlatTop(const std::vector<float>& samples) {
    std::size_t longest = 0;
    for (std::size_t side = 0; side < 2; ++side) {
        std::size_t run = 0;
        // Steps by two to compare a sample with the one before it on the same side. A run counts
        // equal pairs, so three equal samples in a row give 2.
        for (std::size_t i = side + 2; i < samples.size(); i += 2) {
            bool flat =
                samples[i] == samples[i - 2] && std::fabs(samples[i]) > SoftLimiter::kThreshold;
            run = flat ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

struct UntouchedCase {
    // Also serves as the test's name, so it may hold just letters, digits and underscores.
    std::string name;
    std::vector<float> samples;
};

// Makes a failure show the case's name instead of a dump of the struct.
void PrintTo(const UntouchedCase& c, std::ostream* os) {
    *os << c.name;
}

class LimiterLeavesAlone : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(LimiterLeavesAlone, EverySampleBitForBit) {
    const std::vector<float>& input = GetParam().samples;
    // Exact equality rules out a gain of nearly 1 as well as any delay between input and output.
    EXPECT_EQ(limited(input), input);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LimiterLeavesAlone,
    ::testing::Values(UntouchedCase{"silence", std::vector<float>(4096, 0.0f)},
                      UntouchedCase{"quiet_music", stereoSine(220.0, 0.3f, 4096)},
                      UntouchedCase{"loud_effect", stereoSine(880.0, 0.9f, 4096)},
                      UntouchedCase{"at_the_threshold",
                                    stereoSine(441.0, SoftLimiter::kThreshold, 4096)},
                      UntouchedCase{"effect_over_music", sum(stereoSine(880.0, 0.6f, 4096),
                                                             stereoSine(110.0, 0.3f, 4096))}),
    [](const auto& param) { return param.param.name; });

TEST(SoftLimiter, TwoFullScaleEffectsStayUnderFullScaleWithoutFlatTops) {
    std::vector<float> loud = sum(stereoSine(440.0, 1.0f, 22050), stereoSine(660.0, 1.0f, 22050));
    // Makes sure the input really goes past full scale; otherwise the checks below would prove
    // nothing.
    ASSERT_GT(peakOf(loud), 1.5f);
    std::vector<float> out = limited(loud);
    EXPECT_LT(peakOf(out), 1.0f);
    EXPECT_LE(longestFlatTop(out), 1u);
}

TEST(SoftLimiter, CeilingRisesSmoothlyAndNeverReachesFullScale) {
    float previous = 0.0f;
    for (float peak = 0.5f; peak < 8.0f; peak += 0.01f) {
        float ceiling = SoftLimiter::ceilingFor(peak);
        // Strictly greater at each step of 0.01, so a ceiling that levels off at loud peaks fails
        // too.
        EXPECT_GT(ceiling, previous) << "at " << peak;
        EXPECT_LT(ceiling, 1.0f) << "at " << peak;
        previous = ceiling;
    }
}

TEST(SoftLimiter, GainComesBackToUnityAfterALoudBurst) {
    std::vector<float> burst = stereoSine(440.0, 1.8f, 2048);
    std::vector<float> quiet = stereoSine(440.0, 0.4f, 44100);
    SoftLimiter limiter(kRate, 2);
    limiter.process(burst.data(), burst.size() / 2);
    // A peak of 1.8 needs a gain under 1 / 1.8, about 0.56, to stay below full scale.
    EXPECT_LT(limiter.gain(), 0.6f);
    std::vector<float> out = quiet;
    // The same limiter goes on with its lowered gain; one second of quiet sound is its time to
    // recover.
    limiter.process(out.data(), out.size() / 2);
    EXPECT_EQ(limiter.gain(), 1.0f);
    // Well past the release, the quiet part comes through unchanged again.
    EXPECT_TRUE(std::equal(out.end() - 2048, out.end(), quiet.end() - 2048));
}

TEST(SoftLimiter, SameOutputWhateverTheBufferSize) {
    std::vector<float> loud = sum(stereoSine(440.0, 1.0f, 9000), stereoSine(97.0, 0.9f, 9000));
    std::vector<float> whole = limited(loud);
    SoftLimiter limiter(kRate, 2);
    std::vector<float> pieces = loud;
    // Buffer sizes run 1, 4, 13, 40, 121, 364, 1093 and 3280, which covers 4916 frames; the next,
    // 9841, is cut to the 4084 left.
    for (std::size_t frame = 0, size = 1; frame < 9000; frame += size, size = size * 3 + 1) {
        size = std::min(size, 9000 - frame);
        limiter.process(pieces.data() + frame * 2, size);
    }
    // Holds only if the gain moves by the frame, with nothing decided per buffer.
    EXPECT_EQ(pieces, whole);
}

// Expects samples within -1 to 1, which map to -32767 to 32767; there is no clamp, so a louder sum
// would not fit 16 bits.
std::vector<std::int16_t> toInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t(std::lrint(samples[i] * 32767.0f));
    return out;
}

TEST(MixBus, OneVoiceAtFullVolumeComesOutBitForBit) {
    std::vector<std::int16_t> voice = toInt16(stereoSine(523.0, 0.9f, 1024));
    // Room for 1024 frames, which is the 2048 samples of the voice.
    MixBus bus(kRate, 2, 1024);
    bus.add(0, voice.data(), voice.size(), 1.0f);
    // Filled with 7 to show that `finish` overwrites the buffer and does not add to it.
    std::vector<std::int16_t> out(voice.size(), 7);
    bus.finish(out.data(), out.size());
    EXPECT_EQ(out, voice);
}

TEST(MixBus, SilenceStaysSilenceAndTheBusStartsEmptyAgain) {
    std::vector<std::int16_t> voice = toInt16(stereoSine(523.0, 0.5f, 512));
    MixBus bus(kRate, 2, 512);
    bus.add(0, voice.data(), voice.size(), 1.0f);
    std::vector<std::int16_t> out(voice.size());
    bus.finish(out.data(), out.size());
    std::vector<std::int16_t> silent(voice.size(), 0);
    // Anything left from the first round would sound through this silent voice.
    bus.add(0, silent.data(), silent.size(), 1.0f);
    bus.finish(out.data(), out.size());
    EXPECT_EQ(out, silent);
}

TEST(MixBus, TwoFullScaleVoicesNeitherWrapNorFlattenOut) {
    std::vector<std::int16_t> first = toInt16(stereoSine(440.0, 1.0f, 1024));
    std::vector<std::int16_t> second = toInt16(stereoSine(440.0, 1.0f, 1024));
    MixBus bus(kRate, 2, 1024);
    // A looping clip hands over its part of a buffer in two pieces.
    bus.add(0, first.data(), 600, 1.0f);
    // The second piece starts again at the clip's beginning, so output sample 600 plays sample 0.
    // As 600 is even, left and right stay in place.
    bus.add(600, first.data(), first.size() - 600, 1.0f);
    bus.add(0, second.data(), second.size(), 1.0f);
    std::vector<std::int16_t> out(first.size());
    bus.finish(out.data(), out.size());
    std::vector<float> asFloat(out.begin(), out.end());
    // Dividing by 32768 turns the lowest 16-bit value into exactly -1, so the peak check below
    // catches it.
    for (float& s : asFloat) s /= 32768.0f;
    EXPECT_LT(peakOf(asFloat), 1.0f);
    // The sum must still come out loud: turning everything far down would pass the other checks.
    EXPECT_GT(peakOf(asFloat), SoftLimiter::kThreshold);
    // Rounding to 16 bits may leave two or three equal samples at a top; a hard clip of this
    // sum flattens two thirds of every cycle.
    EXPECT_LE(longestFlatTop(asFloat), 2u);
    // Same sign as the sum everywhere: nothing wrapped round.
    for (std::size_t i = 0; i < out.size(); ++i) {
        int sum = int(first[i < 600 ? i : i - 600]) + int(second[i]);
        // Opposite signs give a negative product, and a zero on either side passes. The largest
        // product, 32768 * 65534, still fits an int.
        EXPECT_GE(int(out[i]) * sum, 0) << "at " << i;
    }
}

TEST(MixBus, SamplesPastItsCapacityAreLeftOut) {
    std::vector<std::int16_t> voice(300, 1000);
    // 100 frames hold 200 samples: of the first voice 50 fit, from 150 to 199, and the second
    // starts past the end.
    MixBus bus(kRate, 2, 100);
    bus.add(150, voice.data(), voice.size(), 1.0f);
    bus.add(400, voice.data(), voice.size(), 1.0f);
    std::vector<std::int16_t> out(200, -1);
    bus.finish(out.data(), out.size());
    // The -1 put there beforehand must become 0, as no voice reaches this sample.
    EXPECT_EQ(out[149], 0);
    EXPECT_EQ(out[150], 1000);
    EXPECT_EQ(out[199], 1000);
}

}  // namespace
}  // namespace lk
