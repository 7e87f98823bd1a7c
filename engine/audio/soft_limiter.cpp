// The mix's sample-peak limiter.
#include "engine/audio/soft_limiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lk {
namespace {

// Once the gain is this close to unity (a thousandth of a dB) it snaps there, so quiet
// passages after a loud one come through bit for bit again; so near one, the release's step
// would otherwise round away to nothing in float.
constexpr float kUnitySnap = 1e-4f;

}  // namespace

SoftLimiter::SoftLimiter(double sampleRate, int channels)
    : channels_(channels),
      releaseStep_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {
    assert(channels_ > 0 && sampleRate > 0);
}

float SoftLimiter::ceilingFor(float peak) {
    if (peak <= kThreshold) return peak;
    // A rational knee: slope one at the threshold, approaching full scale without reaching
    // it, and strictly rising, so louder samples stay distinct instead of flattening.
    constexpr float room = 1.0f - kThreshold;
    float over = peak - kThreshold;
    return kThreshold + room * over / (room + over);
}

void SoftLimiter::process(float* samples, std::size_t frameCount) {
    auto width = std::size_t(channels_);
    for (std::size_t f = 0; f < frameCount; ++f) {
        float* frame = samples + f * width;
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(frame[c]));

        if (gain_ < 1.0f) {
            gain_ += (1.0f - gain_) * releaseStep_;
            if (1.0f - gain_ < kUnitySnap) gain_ = 1.0f;
        }
        // Instant attack: a frame that would pass the threshold at the released gain is held
        // to its ceiling at once; one that would not needs nothing.
        if (peak * gain_ > kThreshold) gain_ = std::min(gain_, ceilingFor(peak) / peak);
        if (gain_ == 1.0f) continue;
        for (std::size_t c = 0; c < width; ++c) frame[c] *= gain_;
    }
}

}  // namespace lk
