// A sound held in memory: interleaved PCM frames at 44100 Hz, mono or stereo, 16-bit or float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lk {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // `samples` are interleaved (left, right, left, ...) for stereo; their count must be a
    // multiple of `channels`, which is 1 or 2. Float samples are full scale at +-1.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
    // A clip of the right length whose samples are never made, for a device that plays
    // nothing (headless runs); every sample reads as silence.
    static AudioClip lengthOnly(std::string name, int channels, std::size_t frames);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    SampleFormat format() const { return format_; }
    std::size_t frameCount() const { return frames_; }
    // Length in seconds of one pass through the clip.
    double lengthSeconds() const { return double(frames_) / kSampleRate; }

    bool hasSamples() const { return !floats_.empty() || !ints_.empty(); }
    // One sample as a float in -1..1, whatever the stored format.
    float sample(std::size_t frame, int channel) const;

    // The stored samples; only the vector of the clip's own format is filled.
    const std::vector<float>& floatSamples() const { return floats_; }
    const std::vector<std::int16_t>& int16Samples() const { return ints_; }

private:
    std::string name_;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    std::size_t frames_ = 0;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
};

// Clips are immutable once made and shared by the library, the voices playing them and the
// back end's converted copies.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lk
