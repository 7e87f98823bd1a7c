// The mix report measures the loudest moment of a clip and judges effects against the music
// and against each other as the mix rules say.
#include "tools/sound_mix/mix_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace lk::mix {
namespace {

// Checks the measuring functions on sample buffers whose levels follow from arithmetic, then
// checks judgeMix() on made-up clip levels that need no samples. The rule checks are one
// parameterised test over a table; each case names at most one clip that may fail, with the exact
// text of its failure.
constexpr double kRate = 44100.0;

Samples mono(const std::vector<float>& data) {
    return {data.data(), data.size(), 1, kRate};
}

TEST(SoundMixLevels, LoudestWindowFindsAShortBurstInSilence) {
    // One second of silence around a 50 ms burst at 0.5 that starts off any round frame.
    std::vector<float> data(44100, 0.0f);
    // 2205 samples are 0.05 s at 44100 Hz, and each squares to 0.25, so a window lying exactly on
    // the burst reads 0.5. One frame off would read about 0.4999, far outside the 1e-9 allowed.
    for (std::size_t i = 20011; i < 20011 + 2205; ++i) data[i] = (i % 2) ? 0.5f : -0.5f;
    EXPECT_NEAR(loudestWindowRms(mono(data), 0.05), 0.5, 1e-9);
    // The whole-length figure spreads the burst over the second.
    EXPECT_NEAR(rmsOf(mono(data)), 0.5 * std::sqrt(2205.0 / 44100.0), 1e-9);
    EXPECT_DOUBLE_EQ(peakOf(mono(data)), 0.5);
}

TEST(SoundMixLevels, FullScaleSineReadsThreeDecibelsDown) {
    std::vector<float> data(44100);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = float(std::sin(2.0 * std::numbers::pi * 441.0 * double(i) / kRate));
    // A sine's RMS is its peak over the square root of two, or -3.01 dB. The window holds 22.05
    // periods, not a whole number, so the loudest one may read slightly higher; the tolerance
    // leaves room for that.
    EXPECT_NEAR(toDbfs(loudestWindowRms(mono(data), 0.05)), -3.01, 0.01);
    EXPECT_DOUBLE_EQ(toDbfs(0.0), -120.0);
}

TEST(SoundMixLevels, ClipShorterThanTheWindowIsMeasuredWhole) {
    // 441 samples last 10 ms. Averaging them over the full 50 ms window would give about 0.112
    // instead of 0.25.
    std::vector<float> data(441, 0.25f);
    EXPECT_NEAR(loudestWindowRms(mono(data), 0.05), 0.25, 1e-9);
}

ClipLevel effect(const char* name, double dbfs, double peak = 0.5) {
    return {name, ClipRole::Effect, peak, dbfs};
}
ClipLevel music(const char* name, double dbfs, double peak = 0.4) {
    return {name, ClipRole::Music, peak, dbfs};
}

struct RuleCase {
    const char* name;
    std::vector<ClipLevel> clips;
    // The one row expected to fail and the rule it breaks; none when the mix passes.
    const char* failingClip;
    const char* failure;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes.
    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class SoundMixRules : public testing::TestWithParam<RuleCase> {};

TEST_P(SoundMixRules, FlagOnlyTheClipThatBreaksARule) {
    const RuleCase& c = GetParam();
    MixReport report = judgeMix(c.clips);
    for (const MixRow& row : report.rows) {
        // The null check comes first, since a passing case has no name to compare with.
        bool expected = c.failingClip && row.clip.name == c.failingClip;
        EXPECT_EQ(row.failures, expected ? c.failure : "") << row.clip.name;
    }
    EXPECT_EQ(report.passes(), c.failingClip == nullptr);
    EXPECT_NE(formatMix(report).find(report.passes() ? ": pass" : ": FAIL"), std::string::npos);
}

// Music at -22 fails an effect at -17, only 5 dB above it, though the quiet track at -30 would
// allow it. Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    SoundMix, SoundMixRules,
    testing::Values(
        RuleCase{"AllWithinRules",
                 {music("m", -26), effect("a", -18), effect("b", -16), effect("c", -14)},
                 nullptr,
                 ""},
        RuleCase{"EffectLessThanSixDecibelsOverMusic",
                 {music("m", -26), effect("a", -21), effect("b", -18), effect("c", -17)},
                 "a",
                 "too close to music"},
        RuleCase{"LouderMusicSetsTheBar",
                 {music("quiet", -30), music("loud", -22), effect("a", -17), effect("b", -15),
                  effect("c", -14)},
                 "a",
                 "too close to music"},
        RuleCase{"EffectMoreThanSixDecibelsOverMedian",
                 {music("m", -30), effect("a", -18), effect("b", -17), effect("c", -16),
                  effect("d", -10)},
                 "d",
                 "too loud"},
        RuleCase{"EffectPeakOverLimit",
                 {music("m", -26), effect("a", -18), effect("b", -16, 0.96), effect("c", -14)},
                 "b",
                 "clips"},
        RuleCase{"MusicPeakOverLimit",
                 {music("m", -26, 0.97), effect("a", -18), effect("b", -16)},
                 "m",
                 "clips"},
        RuleCase{"BrokenRulesAddUp",
                 {music("m", -26), effect("a", -18), effect("b", -17), effect("c", -16),
                  effect("d", -23, 0.99)},
                 "d",
                 "too close to music, clips"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace lk::mix
