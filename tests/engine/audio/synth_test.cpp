// The building blocks behave as the recipes assume: envelopes hit their marks, the seeded
// generator repeats, and a plucked string sounds at its pitch.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lk::synth {
namespace {

struct EnvelopeCase {
    const char* name;
    float t;
    float expected;
};

class AdsrShape : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(AdsrShape, PassesThroughItsCorners) {
    // 0.1 s attack, 0.2 s decay to 0.5, held until 1 s, 0.4 s release.
    Adsr shape{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_NEAR(shape.at(GetParam().t, 1.0f), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Synth, AdsrShape,
    testing::Values(EnvelopeCase{"BeforeStart", -0.1f, 0.0f}, EnvelopeCase{"Start", 0.0f, 0.0f},
                    EnvelopeCase{"HalfAttack", 0.05f, 0.5f}, EnvelopeCase{"Peak", 0.1f, 1.0f},
                    EnvelopeCase{"HalfDecay", 0.2f, 0.75f}, EnvelopeCase{"Sustain", 0.6f, 0.5f},
                    EnvelopeCase{"HalfRelease", 1.2f, 0.25f},
                    EnvelopeCase{"AfterRelease", 1.5f, 0.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Synth, ReleaseStartsFromWhereAShortNoteGotTo) {
    Adsr shape{0.1f, 0.2f, 0.5f, 0.4f};
    // Released halfway up the attack: the release falls from 0.5, not from the sustain.
    EXPECT_NEAR(shape.at(0.05f, 0.05f), 0.5f, 1e-5f);
    EXPECT_NEAR(shape.at(0.25f, 0.05f), 0.25f, 1e-5f);
}

TEST(Synth, SeededGeneratorRepeatsAndStaysInRange) {
    Rng a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        differs |= x != c.uniform();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        int k = a.below(5);
        b.below(5);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
    }
    EXPECT_TRUE(differs);
}

TEST(Synth, WaveformsSpanMinusOneToOne) {
    for (double p : {0.0, 0.25, 0.5, 0.75, -0.25, 3.25}) {
        EXPECT_LE(std::fabs(sine(p)), 1.0f + 1e-6f);
        EXPECT_LE(std::fabs(triangle(p)), 1.0f + 1e-6f);
        EXPECT_LE(std::fabs(softSquare(p, 0.3f)), 1.0f + 1e-6f);
    }
    EXPECT_NEAR(sine(0.25), 1.0f, 1e-5f);
    EXPECT_NEAR(sine(-0.25), -1.0f, 1e-5f);
    EXPECT_NEAR(triangle(0.5), 1.0f, 1e-6f);
    EXPECT_NEAR(softSquare(0.25, 0.0f), 1.0f, 1e-5f);
}

TEST(Synth, PluckedStringSoundsAtItsPitch) {
    Rng rng(3);
    Buffer s = pluck(220.0f, 0.5f, 0.5f, 0.3f, rng);
    // The period is the lag at which the settled note best matches itself.
    std::size_t from = frames(0.1f), to = frames(0.3f);
    std::size_t bestLag = 0;
    double best = -1e9;
    for (std::size_t lag = std::size_t(kRate / 400); lag < std::size_t(kRate / 100); ++lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i + lag];
        if (sum > best) best = sum, bestLag = lag;
    }
    EXPECT_NEAR(kRate / float(bestLag), 220.0f, 2.0f);
}

TEST(Synth, EdgeFadesMakeBothEndsSilent) {
    Buffer b(1000, 0.8f);
    fadeEdges(b, 0.001f, 0.005f);
    EXPECT_FLOAT_EQ(b.front(), 0.0f);
    EXPECT_FLOAT_EQ(b.back(), 0.0f);
    EXPECT_FLOAT_EQ(b[500], 0.8f);
    normalize(b, 0.5f);
    EXPECT_FLOAT_EQ(peakOf(b), 0.5f);
}

}  // namespace
}  // namespace lk::synth
