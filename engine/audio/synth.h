// Building blocks for the game's synthesised sounds: oscillators, noise, envelopes, filters,
// a plucked string and buffer helpers. Everything is deterministic: a seeded generator and
// plain arithmetic, so the same call gives the same samples on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lk::synth {

constexpr float kRate = 44100.0f;

// Mono float samples at kRate.
using Buffer = std::vector<float>;

inline std::size_t frames(float seconds) {
    return seconds <= 0.0f ? 0 : std::size_t(seconds * kRate + 0.5f);
}

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);

// A small seeded generator (xorshift32); the same seed always gives the same sequence.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    // Uniform integer in [0, count).
    int below(int count);

private:
    std::uint32_t state_;
};

// Waveforms of a phase in cycles (any real number; only its fraction matters).
float sine(double phase);
float triangle(double phase);
// A square whose edges are rounded by `softness` (0 hard .. 1 nearly a sine), so that it
// buzzes without the harsh aliasing of a hard square.
float softSquare(double phase, float softness);

// A phase accumulator: next(hz) returns the phase for this sample, then advances.
class Phasor {
public:
    double next(float hz) {
        double p = phase_;
        phase_ += double(hz) / double(kRate);
        if (phase_ >= 1.0) phase_ -= 1.0;
        return p;
    }

private:
    double phase_ = 0.0;
};

// Attack, decay, sustain, release, in seconds and a sustain level 0..1. The note is held for
// `hold` seconds (attack and decay included), then releases; the value is 0 outside.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;

    float at(float t, float hold) const;
    float length(float hold) const { return hold + release; }
};

// A percussive envelope: a linear attack, then an exponential fall with time constant `tau`.
float percussive(float t, float attack, float tau);

// One-pole low-pass filter with a cutoff in Hz; a sweep sets the cutoff per sample.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f) { setCutoff(cutoffHz); }
    void setCutoff(float cutoffHz);
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }
    void reset(float y = 0.0f) { y_ = y; }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// A plucked string (Karplus-Strong): a noise burst circulating through a damped delay line.
// `brightness` 0..1 shapes the burst (lower is softer), `damping` 0..1 how fast it dies.
Buffer pluck(float hz, float seconds, float brightness, float damping, Rng& rng);

// Adds `src` scaled by `gain` into `dst` at frame `offset`, growing `dst` if needed.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain);
// Scales so that the largest absolute sample is `peak` (silence stays silence).
void normalize(Buffer& buffer, float peak);
// Linear fades over the first and last samples, so that a sound starts and ends at zero.
void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds);
float peakOf(const Buffer& buffer);

}  // namespace lk::synth
