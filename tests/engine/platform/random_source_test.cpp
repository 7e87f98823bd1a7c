// Seeded random numbers: repeatable, inclusive ranges, unbiased enough to see.
#include "engine/platform/random_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/log.h"

namespace lk {
namespace {

// Checks a seeded random number source by drawing from it and comparing results with fixed values,
// with a twin of the same seed, or with the limits asked for. Integer draws through range() and
// float draws through unit() advance one shared stream, so two sources agree only while they make
// the same calls in the same order. The last case swaps the limits and expects a logged error in
// place of a draw.
TEST(RandomSource, SameSeedGivesTheSameSequence) {
    RandomSource a(7);
    RandomSource b(7);
    RandomSource other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        EXPECT_EQ(a.unit(), b.unit());
        differs = differs || x != other.range(0, 1000);
        // The value is dropped; the call keeps this source in step with the other two, so a
        // difference comes from the seed and not from a different number of draws.
        other.unit();
    }
    EXPECT_TRUE(differs);
    a.reseed(7);
    RandomSource fresh(7);
    EXPECT_EQ(a.range(INT_MIN, INT_MAX), fresh.range(INT_MIN, INT_MAX));
}

TEST(RandomSource, SequenceIsTheSameOnEveryMachine) {
    // The first words of the standard engine seeded with 1 are 1791095845, 4282876139,
    // 3093770124, 4005303368 and 491263; none is rejected for a span of 10.
    RandomSource random(1);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(random.range(0, 9));
    // Each expected value is the last decimal digit of its word, the remainder for a span of 10:
    // 1791095845 gives 5 and 491263 gives 3.
    EXPECT_EQ(drawn, (std::vector<int>{5, 9, 4, 8, 3}));
}

TEST(RandomSource, RangeIncludesBothEndsAndNothingOutside) {
    RandomSource random(3);
    std::vector<int> counts(4, 0);
    for (int i = 0; i < 4000; ++i) {
        const int x = random.range(-1, 2);
        ASSERT_GE(x, -1);
        ASSERT_LE(x, 2);
        ++counts[std::size_t(x + 1)];
    }
    // A fair draw gives each of the four values about 1000 hits in 4000; the fixed seed makes the
    // counts repeatable.
    for (const int count : counts) EXPECT_GT(count, 800);
    for (int i = 0; i < 1000; ++i) {
        const float u = random.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(RandomSource, SingleValueRangeAndFullRange) {
    RandomSource random(5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random.range(42, 42), 42);
    EXPECT_EQ(random.range(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(random.range(INT_MAX, INT_MAX), INT_MAX);
    // This span holds 2^32 values, one more than a 32-bit unsigned number can store.
    random.range(INT_MIN, INT_MAX);
}

TEST(RandomSource, EmptyRangeLogsAndReturnsTheLowerEnd) {
    log::clear();
    RandomSource random(5);
    EXPECT_EQ(random.range(0, -1), 0);
    EXPECT_EQ(log::errorCount(), 1u);
}

}  // namespace
}  // namespace lk
