// Storage and sample access for in-memory clips.
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <utility>

namespace lk {

// Stores interleaved samples in the vector of their own format and gives them out as floats by
// frame and channel. The frame count is derived from the sample count, except for a length-only
// clip, which has frames but no samples and reads as silence.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      format_(SampleFormat::Float32),
      floats_(std::move(samples)) {
    assert((channels_ == 1 || channels_ == 2) && floats_.size() % std::size_t(channels_) == 0);
    frames_ = floats_.size() / std::size_t(channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      format_(SampleFormat::Int16),
      ints_(std::move(samples)) {
    assert((channels_ == 1 || channels_ == 2) && ints_.size() % std::size_t(channels_) == 0);
    frames_ = ints_.size() / std::size_t(channels_);
}

AudioClip AudioClip::lengthOnly(std::string name, int channels, std::size_t frames) {
    // The empty vector passes the constructor's assert and yields 0 frames; the wanted length is
    // then written over that.
    AudioClip clip(std::move(name), channels, std::vector<std::int16_t>{});
    clip.frames_ = frames;
    return clip;
}

float AudioClip::sample(std::size_t frame, int channel) const {
    assert(frame < frames_ && channel >= 0 && channel < channels_);
    // Must come before the indexing: a length-only clip accepts valid frame numbers while its
    // vectors are empty.
    if (!hasSamples()) return 0.0f;
    // In stereo, frame 3 of channel 1 is index 3 * 2 + 1 = 7.
    std::size_t index = frame * std::size_t(channels_) + std::size_t(channel);
    if (format_ == SampleFormat::Float32) return floats_[index];
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    return float(ints_[index]) / 32768.0f;
}

}  // namespace lk
