// Range reduction by rejection: the result is unbiased and depends only on the engine's words.
#include "engine/platform/random_source.h"

#include <string>

#include "engine/core/log.h"

namespace lk {

int RandomSource::range(int min, int max) {
    if (min > max) {
        log::error("Random range from " + std::to_string(min) + " to " + std::to_string(max) +
                   " is empty; using " + std::to_string(min));
        return min;
    }
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min)) + 1;
    constexpr std::uint64_t kWords = std::uint64_t(1) << 32;
    std::uint64_t word = engine_();
    if (span < kWords) {
        // Words at or above the largest multiple of span would favour the low results.
        const std::uint64_t limit = kWords - kWords % span;
        while (word >= limit) word = engine_();
        word %= span;
    }
    return int(std::int64_t(min) + std::int64_t(word));
}

float RandomSource::unit() {
    // The top 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    return float(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace lk
