// The sum of every voice for one device buffer, kept in float so that voices can add up past
// full scale, then limited and written out in the device's 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/soft_limiter.h"

namespace lk {

// Used from the audio thread only: voices add into it, then finish() writes the buffer out.
// Capacity is fixed at construction, so the audio thread never allocates.
class MixBus {
public:
    MixBus(double sampleRate, int channels, std::size_t maxFrames);

    // Adds `count` interleaved 16-bit samples at `gain`, starting `offset` samples into the
    // buffer; whatever would fall past the capacity is left out.
    void add(std::size_t offset, const std::int16_t* samples, std::size_t count, float gain);
    // Limits the first `count` samples, writes them to `out` and clears the bus for the next
    // buffer. A lone voice at unity gain below the limiter's threshold comes out bit for bit.
    void finish(std::int16_t* out, std::size_t count);

    std::size_t capacity() const { return sum_.size(); }

private:
    int channels_;
    std::vector<float> sum_;
    SoftLimiter limiter_;
};

}  // namespace lk
