// The float mix bus between the voices and the device.
#include "engine/audio/mix_bus.h"

#include <algorithm>
#include <cmath>

namespace lk {
namespace {

// 16-bit full scale; dividing by a power of two keeps every sample exact in float.
constexpr float kFullScale = 32768.0f;

}  // namespace

MixBus::MixBus(double sampleRate, int channels, std::size_t maxFrames)
    : channels_(channels),
      sum_(maxFrames * std::size_t(channels), 0.0f),
      limiter_(sampleRate, channels) {}

void MixBus::add(std::size_t offset, const std::int16_t* samples, std::size_t count, float gain) {
    if (offset >= sum_.size()) return;
    count = std::min(count, sum_.size() - offset);
    float scale = gain / kFullScale;
    float* into = sum_.data() + offset;
    for (std::size_t i = 0; i < count; ++i) into[i] += float(samples[i]) * scale;
}

void MixBus::finish(std::int16_t* out, std::size_t count) {
    count = std::min(count, sum_.size());
    limiter_.process(sum_.data(), count / std::size_t(channels_));
    for (std::size_t i = 0; i < count; ++i) {
        // The limiter keeps the sum under full scale; the clamp only guards the conversion.
        float level = std::clamp(sum_[i] * kFullScale, -kFullScale, kFullScale - 1.0f);
        out[i] = std::int16_t(std::lrint(level));
    }
    std::fill(sum_.begin(), sum_.begin() + std::ptrdiff_t(count), 0.0f);
}

}  // namespace lk
