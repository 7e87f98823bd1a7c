// Seeded random numbers that come out the same on every machine and standard library.
#pragma once

#include <cstdint>
#include <random>

namespace lk {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}

    void reseed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform over [min, max], both ends included. A range with min above max is misuse: one
    // error line, and min is returned.
    int range(int min, int max);
    // Uniform over [0, 1).
    float unit();

private:
    // The engine's sequence is fixed by the C++ standard; the distributions of the standard
    // library are not, so the reductions are our own.
    std::mt19937 engine_;
};

}  // namespace lk
