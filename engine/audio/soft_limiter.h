// The safety stage at the end of the mix: a sample-peak limiter that keeps a sum of voices
// under full scale without the harsh flat tops of clipping, and leaves ordinary levels alone.
#pragma once

#include <cstddef>

namespace lk {

// Instant attack, so no sample ever passes the ceiling, and a short release back to unity.
// The gain is one for every channel of a frame, so the stereo image holds while it works.
// Plain float arithmetic with no clock: the same input always gives the same output.
class SoftLimiter {
public:
    // The level up to which a frame passes untouched: the highest peak any single clip may
    // have, so one clip alone is never changed.
    static constexpr float kThreshold = 0.95f;
    // Seconds for the gain to come most of the way back after a peak.
    static constexpr double kReleaseSeconds = 0.05;

    SoftLimiter(double sampleRate, int channels);

    // Limits `frameCount` interleaved frames in place, continuing from the previous call.
    void process(float* samples, std::size_t frameCount);

    // The gain the next frame starts from; 1 when nothing is being limited.
    float gain() const { return gain_; }

    // The level a frame peaking at `peak` is brought down to: `peak` itself up to the
    // threshold, then a smooth curve that rises ever more slowly towards full scale.
    static float ceilingFor(float peak);

private:
    int channels_;
    // The share of the distance back to unity the gain recovers each frame.
    float releaseStep_;
    float gain_ = 1.0f;
};

}  // namespace lk
