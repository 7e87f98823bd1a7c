// Every named clip is made, is audible, never clips, starts and ends softly, and the music
// loops join without a seam.
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace lk {

// Names the clip in test output instead of dumping the entry's bytes.
void PrintTo(const ClipLibrary::Entry& entry, std::ostream* os) {
    *os << entry.name;
}

namespace {

ClipLibrary& sharedLibrary() {
    // Lives for the whole run, so tests that go through it reuse clips already made instead of
    // rendering long music again.
    static ClipLibrary library;
    return library;
}

// Looks at every channel and takes absolute values, so a deep trough counts like a high crest. A
// clip without frames gives 0.
float peak(const AudioClip& clip) {
    float p = 0.0f;
    for (std::size_t f = 0; f < clip.frameCount(); ++f) {
        for (int ch = 0; ch < clip.channels(); ++ch) p = std::max(p, std::fabs(clip.sample(f, ch)));
    }
    return p;
}

// Root mean square of channel 0 over frames [from, to).
float rms(const AudioClip& clip, std::size_t from, std::size_t to) {
    // Summed in double: over a long track, small squares added to a large float total would be
    // rounded away.
    double sum = 0.0;
    for (std::size_t f = from; f < to; ++f) sum += double(clip.sample(f, 0)) * clip.sample(f, 0);
    // An empty range gives 0 instead of a division by zero.
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}

std::size_t framesOf(double seconds) {
    // Cuts any part of a frame off, so the result never covers more than the time asked for.
    return std::size_t(seconds * AudioClip::kSampleRate);
}

std::vector<ClipLibrary::Entry> entriesOf(ClipKind kind) {
    std::vector<ClipLibrary::Entry> list;
    for (const auto& entry : ClipLibrary::entries())
        if (entry.kind == kind) list.push_back(entry);
    return list;
}

class EveryClip : public testing::TestWithParam<ClipLibrary::Entry> {
protected:
    ClipPtr make() {
        ClipResult made = sharedLibrary().get(GetParam().name);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // here and the clip may come back null. Callers must assert on it before they dereference
        // it.
        EXPECT_TRUE(made.error.empty()) << made.error;
        return made.clip;
    }
};

TEST(ClipLibraryWithoutMusic, MusicKeepsItsLengthButHasNoSamples) {
    ClipLibrary rendered;
    ClipLibrary silent;
    // Set before the first get, because a clip already made would come from the cache. Both
    // libraries are local so that the setting cannot reach the shared one.
    silent.setRenderMusic(false);
    ClipResult full = rendered.get("music_menu");
    ClipResult bare = silent.get("music_menu");
    ASSERT_TRUE(full && bare);
    // The length has to match because code that waits for a track to end goes by it, even when
    // nothing is rendered.
    EXPECT_EQ(bare.clip->frameCount(), full.clip->frameCount());
    EXPECT_FALSE(bare.clip->hasSamples());
    EXPECT_TRUE(silent.get("click").clip->hasSamples());
}

TEST_P(EveryClip, IsAudibleAndStaysBelowFullScale) {
    ClipPtr made = make();
    ASSERT_TRUE(made);
    const AudioClip& c = *made;
    EXPECT_EQ(c.name(), GetParam().name);
    // Music is long and kept as 16-bit samples; effects stay floats.
    bool music = c.channels() == 2;
    EXPECT_EQ(c.format(), music ? SampleFormat::Int16 : SampleFormat::Float32);
    float p = peak(c);
    EXPECT_GT(p, 0.1f);
    // Strictly below 1, so no sample sits at the limit.
    EXPECT_LT(p, 1.0f);
    EXPECT_GT(rms(c, 0, c.frameCount()), 0.01f);
    for (float s : c.floatSamples()) ASSERT_TRUE(std::isfinite(s));
}

using EveryEffect = EveryClip;
using EveryMusicLoop = EveryClip;

TEST_P(EveryEffect, IsShortMonoAndFadesInAndOut) {
    ClipPtr made = make();
    ASSERT_TRUE(made);
    const AudioClip& c = *made;
    EXPECT_EQ(c.channels(), 1);
    EXPECT_GE(c.lengthSeconds(), 0.05);
    EXPECT_LE(c.lengthSeconds(), 1.5);
    std::size_t n = c.frameCount();
    // A first or last sample far from zero would be a jump from or to silence, heard as a click.
    EXPECT_LT(std::fabs(c.sample(0, 0)), 0.01f);
    EXPECT_LT(std::fabs(c.sample(n - 1, 0)), 0.01f);
    // The last 5 ms have died away: an effect cut off while loud would click.
    EXPECT_LT(rms(c, n - framesOf(0.005), n), 0.1f * peak(c));
}

TEST_P(EveryMusicLoop, IsStereoAndJoinsWithoutASeam) {
    ClipPtr made = make();
    ASSERT_TRUE(made);
    const AudioClip& c = *made;
    EXPECT_EQ(c.channels(), 2);
    EXPECT_GE(c.lengthSeconds(), 20.0);
    EXPECT_LE(c.lengthSeconds(), 60.0);
    std::size_t n = c.frameCount();
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float> steps;
        for (std::size_t f = 1; f < n; ++f)
            steps.push_back(std::fabs(c.sample(f, ch) - c.sample(f - 1, ch)));
        // Finds the step that about 99 in 100 do not exceed, without sorting the whole list. For
        // 1000 steps the index is 990, so nine larger ones may follow it. The top hundredth is
        // left out so that a few sharp attacks in the music do not excuse a rough join.
        std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100),
                         steps.end());
        float usualStep = steps[steps.size() * 99 / 100];
        // When the loop wraps, frame n - 1 is followed by frame 0, so this is the jump heard at
        // the join.
        float joinStep = std::fabs(c.sample(0, ch) - c.sample(n - 1, ch));
        EXPECT_LE(joinStep, usualStep) << "channel " << ch;
    }
    // Neither end fades to silence, which would hide a seam behind a gap.
    float whole = rms(c, 0, n);
    // The first and the last half second must each keep more than a quarter of the whole track's
    // level.
    EXPECT_GT(rms(c, 0, framesOf(0.5)), 0.25f * whole);
    EXPECT_GT(rms(c, n - framesOf(0.5), n), 0.25f * whole);
}

TEST_P(EveryClip, IsTheSameOnEveryGeneration) {
    // A new library has an empty cache, so it must render the clip again.
    ClipLibrary fresh;
    ClipResult again = fresh.get(GetParam().name);
    ClipPtr first = make();
    ASSERT_TRUE(again && first);
    // Different pointers show that two renderings are being compared, not one cached clip with
    // itself.
    EXPECT_NE(again.clip, first);
    EXPECT_EQ(again.clip->floatSamples(), first->floatSamples());
}

// The clip's name becomes the end of the test's name, so names in the library must be unique and
// use only letters, digits and underscores.
auto nameOf = [](const auto& tested) { return std::string(tested.param.name); };
INSTANTIATE_TEST_SUITE_P(ClipLibrary, EveryClip, testing::ValuesIn(ClipLibrary::entries()), nameOf);
// The suite names are aliases of one fixture, but each gets its own list, so effects are not held
// to the rules for music loops.
INSTANTIATE_TEST_SUITE_P(ClipLibrary, EveryEffect, testing::ValuesIn(entriesOf(ClipKind::Effect)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(ClipLibrary, EveryMusicLoop, testing::ValuesIn(entriesOf(ClipKind::Music)),
                         nameOf);

TEST(ClipLibrary, KnowsEveryNameTheGameUses) {
    // Written out by hand instead of read from the library, so a clip that is renamed or removed
    // there fails here.
    for (const char* name :
         {"click",  "tap",  "chime",  "knock",   "slide",   "door_open", "unlock",
          "pickup", "drop", "error",  "fanfare", "swipe",   "wipe",      "shake",
          "beep",   "gear", "switch", "music_1", "music_2", "music_3",   "music_menu"}) {
        EXPECT_TRUE(ClipLibrary::has(name)) << name;
    }
}

TEST(ClipLibrary, EveryClipSoundsDifferent) {
    // Length and loudness together serve as a fingerprint: insert refuses a pair already seen, so
    // two clips may share one of the values but not both.
    std::set<std::pair<std::size_t, float>> seen;
    for (const auto& entry : ClipLibrary::entries()) {
        ClipResult made = sharedLibrary().get(entry.name);
        ASSERT_TRUE(made);
        const AudioClip& c = *made.clip;
        EXPECT_TRUE(seen.insert({c.frameCount(), rms(c, 0, c.frameCount())}).second) << entry.name;
    }
}

TEST(ClipLibrary, UnknownNameGivesAnErrorNamingIt) {
    ClipLibrary library;
    ClipResult made = library.get("kazoo");
    EXPECT_FALSE(made);
    EXPECT_NE(made.error.find("kazoo"), std::string::npos);
    // A failed lookup must leave nothing behind in the cache.
    EXPECT_EQ(library.cachedCount(), 0u);
}

TEST(ClipLibrary, MakesEachClipOnceAndSharesIt) {
    ClipLibrary library;
    ClipResult first = library.get("knock");
    ClipResult second = library.get("knock");
    ASSERT_TRUE(first);
    // Compares the pointers, not the samples: the second get has to hand out the same clip.
    EXPECT_EQ(first.clip, second.clip);
    EXPECT_EQ(library.cachedCount(), 1u);
}

}  // namespace
}  // namespace lk
