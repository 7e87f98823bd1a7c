// Reading and writing floating-point numbers as text, the same on every target and in every
// locale: the C++17 character conversions where the library has them for floating point,
// else an equivalent of our own.
#pragma once

#include <string>

namespace lk {

struct FloatRead {
    // One past the last character of the number; `first` when there was none.
    const char* end = nullptr;
    // False when no number starts at `first` or when it is out of the type's range; the
    // output is then left as it was.
    bool ok = false;
};

// A decimal number at the very start of [first, last): an optional '-', digits with an
// optional point, an optional exponent, or inf, infinity and nan in any case. No leading space
// or '+', no hexadecimal, no locale.
FloatRead readFloat(const char* first, const char* last, double& out);
FloatRead readFloat(const char* first, const char* last, float& out);

// The shortest decimal text that reads back as the same value.
std::string floatText(double value);
std::string floatText(float value);

// The conversions of our own that stand in where the library lacks them; built on every
// target so that they are tested against the library's.
FloatRead readFloatPortably(const char* first, const char* last, double& out);
FloatRead readFloatPortably(const char* first, const char* last, float& out);
std::string floatTextPortably(double value);
std::string floatTextPortably(float value);

}  // namespace lk
