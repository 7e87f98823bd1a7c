// Oscillators, envelopes, filters and the plucked string behind every synthesised sound.
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lk::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// A sine table read with linear interpolation: music renders millions of partials and the
// table keeps that well under a second, with an error far below 16-bit resolution.
const std::array<float, kTableSize + 1>& sineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[std::size_t(i)] = float(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

// The fractional part by truncation: std::floor is a library call on baseline x86-64, and the
// oscillators call this for every sample.
double fraction(double phase) {
    double f = phase - double(static_cast<long long>(phase));
    return f < 0.0 ? f + 1.0 : f;
}

}  // namespace

float noteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

std::uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::uniform() {
    return float(next() >> 8) / 16777216.0f;
}

int Rng::below(int count) {
    return count <= 1 ? 0 : int(next() % std::uint32_t(count));
}

float sine(double phase) {
    const auto& table = sineTable();
    double x = fraction(phase) * kTableSize;
    int i = int(x);
    float f = float(x - i);
    return table[std::size_t(i)] + (table[std::size_t(i) + 1] - table[std::size_t(i)]) * f;
}

float triangle(double phase) {
    float p = float(fraction(phase));
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float softSquare(double phase, float softness) {
    // A sine pushed through tanh: the harder the drive, the squarer the wave, and the drive
    // stays moderate so the upper partials fall off quickly.
    float drive = 1.0f + 9.0f * (1.0f - std::clamp(softness, 0.0f, 1.0f));
    return std::tanh(drive * sine(phase)) / std::tanh(drive);
}

float Adsr::at(float t, float hold) const {
    if (t < 0.0f) return 0.0f;
    auto held = [this](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
        return sustain;
    };
    if (t < hold) return held(t);
    float level = held(hold);
    float r = t - hold;
    if (r >= release) return 0.0f;
    return level * (1.0f - r / release);
}

float percussive(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void OnePole::setCutoff(float cutoffHz) {
    float c = std::clamp(cutoffHz, 1.0f, kRate * 0.45f);
    a_ = 1.0f - std::exp(-float(kTwoPi) * c / kRate);
}

Buffer pluck(float hz, float seconds, float brightness, float damping, Rng& rng) {
    Buffer out(frames(seconds));
    // The averaging filter adds half a sample of delay, so the line is half a sample shorter.
    long rounded = std::lround(kRate / std::max(hz, 20.0f) - 0.5f);
    std::size_t period = std::size_t(std::max(2L, rounded));
    Buffer line(period);
    OnePole shape(800.0f + 9000.0f * std::clamp(brightness, 0.0f, 1.0f));
    for (float& s : line) s = shape.lowpass(rng.bipolar());
    // Remove the burst's offset, which would otherwise circulate as a slowly dying DC step.
    float mean = 0.0f;
    for (float s : line) mean += s;
    mean /= float(period);
    for (float& s : line) s -= mean;

    float keep = 0.5f * (1.0f - 0.02f * std::clamp(damping, 0.0f, 1.0f));
    std::size_t i = 0;
    for (float& s : out) {
        std::size_t j = i + 1 == period ? 0 : i + 1;
        float v = line[i];
        line[i] = keep * (v + line[j]);
        s = v;
        i = j;
    }
    return out;
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

float peakOf(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalize(Buffer& buffer, float peak) {
    float current = peakOf(buffer);
    if (current <= 0.0f) return;
    float scale = peak / current;
    for (float& s : buffer) s *= scale;
}

void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
    std::size_t n = buffer.size();
    std::size_t in = std::min(n, frames(inSeconds));
    std::size_t out = std::min(n, frames(outSeconds));
    for (std::size_t i = 0; i < in; ++i) buffer[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) buffer[n - 1 - i] *= float(i) / float(out);
}

}  // namespace lk::synth
