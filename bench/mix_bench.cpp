// What the mix's own summing and limiting cost per second of stereo audio, in device-sized
// buffers: a quiet mix the limiter leaves alone, and a loud one it holds under full scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/mix_bus.h"
#include "engine/audio/soft_limiter.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBufferFrames = 1024;

// One second of a stereo sine at `amplitude`, in 16 bits.
std::vector<std::int16_t> secondOfSine(double hz, double amplitude) {
    std::vector<std::int16_t> out(std::size_t(kRate) * 2);
    for (std::size_t f = 0; f < std::size_t(kRate); ++f) {
        double s = amplitude * std::sin(2 * 3.14159265358979 * hz * double(f) / kRate);
        out[2 * f] = out[2 * f + 1] = std::int16_t(std::lrint(s * 32767.0));
    }
    return out;
}

// Music and two effects summed, buffer by buffer, as the audio thread does it.
void mixOneSecond(benchmark::State& state, double effectAmplitude) {
    std::vector<std::int16_t> music = secondOfSine(110.0, 0.3);
    std::vector<std::int16_t> first = secondOfSine(440.0, effectAmplitude);
    std::vector<std::int16_t> second = secondOfSine(660.0, effectAmplitude);
    std::vector<std::int16_t> out(kBufferFrames * 2);
    lk::MixBus bus(kRate, 2, kBufferFrames);
    for (auto _ : state) {
        for (std::size_t at = 0; at + out.size() <= music.size(); at += out.size()) {
            bus.add(0, music.data() + at, out.size(), 1.0f);
            bus.add(0, first.data() + at, out.size(), 0.8f);
            bus.add(0, second.data() + at, out.size(), 0.8f);
            bus.finish(out.data(), out.size());
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void quietMix(benchmark::State& state) {
    mixOneSecond(state, 0.2);
}
void loudMix(benchmark::State& state) {
    mixOneSecond(state, 0.9);
}

// The limiter alone over one second of a sum, `amplitude` at its peak.
void limiterOnly(benchmark::State& state, double amplitude) {
    std::vector<std::int16_t> sine = secondOfSine(440.0, 1.0);
    std::vector<float> second(sine.size());
    lk::SoftLimiter limiter(kRate, 2);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sine.size(); ++i)
            second[i] = float(amplitude) * float(sine[i]) / 32768.0f;
        state.ResumeTiming();
        limiter.process(second.data(), second.size() / 2);
        benchmark::DoNotOptimize(second.data());
    }
}

void limiterUnderThreshold(benchmark::State& state) {
    limiterOnly(state, 0.5);
}
void limiterOverFullScale(benchmark::State& state) {
    limiterOnly(state, 2.0);
}

}  // namespace

BENCHMARK(quietMix)->Unit(benchmark::kMicrosecond);
BENCHMARK(loudMix)->Unit(benchmark::kMicrosecond);
BENCHMARK(limiterUnderThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(limiterOverFullScale)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
