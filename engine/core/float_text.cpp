// Floating-point text through the library's character conversions, or a scanner and the C
// conversions where the library lacks the floating-point ones.
#include "engine/core/float_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace lk {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether [p, last) starts with `word`, in any case.
bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || lower(*p) != *word) return false;
    }
    return true;
}

// The end of the number the library's general format would take at `first`; `first` when
// none starts there.
const char* scanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // nan(chars) is taken whole only when the parenthesis closes.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    if (p != last && lower(*p) == 'e') {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) ++e;
            p = e;
        }
    }
    return p;
}

template <typename T>
FloatRead readPortably(const char* first, const char* last, T& out) {
    const char* end = scanNumber(first, last);
    if (end == first) return {first, false};
    // The C conversion needs a terminated string; the scanner has already fixed what it reads.
    std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    T value;
    if constexpr (sizeof(T) == sizeof(float)) {
        value = std::strtof(text.c_str(), &stop);
    } else {
        value = std::strtod(text.c_str(), &stop);
    }
    // Overflow to infinity and underflow to zero are out of range; a value that only lost
    // precision on the way to a subnormal is not.
    if (errno == ERANGE && (value == 0 || std::isinf(value))) return {end, false};
    out = value;
    return {end, true};
}

// The fewest significant digits, up to the most the type can need, that read back exactly.
template <typename T>
std::string textPortably(T value) {
    constexpr int maxDigits = std::numeric_limits<T>::max_digits10;
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        T back{};
        readPortably(buffer, buffer + std::char_traits<char>::length(buffer), back);
        if (back == value) break;
    }
    // %g writes exponents with at least two digits and a '+'; the library's shortest form
    // writes e+07 the same way, so only the choice between plain and exponent form may
    // differ, and both read back exactly.
    return buffer;
}

// The one seam between the targets: the library's conversions where it has them for floating
// point, else ours. The web target's library lacks them, so only the second branch builds there.
#if defined(__cpp_lib_to_chars)

template <typename T>
FloatRead readNatively(const char* first, const char* last, T& out) {
    auto [end, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::invalid_argument) return {first, false};
    return {end, ec == std::errc()};
}

template <typename T>
std::string textNatively(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

#else

template <typename T>
FloatRead readNatively(const char* first, const char* last, T& out) {
    return readPortably(first, last, out);
}

template <typename T>
std::string textNatively(T value) {
    return textPortably(value);
}

#endif

}  // namespace

FloatRead readFloat(const char* first, const char* last, double& out) {
    return readNatively(first, last, out);
}
FloatRead readFloat(const char* first, const char* last, float& out) {
    return readNatively(first, last, out);
}
std::string floatText(double value) {
    return textNatively(value);
}
std::string floatText(float value) {
    return textNatively(value);
}

FloatRead readFloatPortably(const char* first, const char* last, double& out) {
    return readPortably(first, last, out);
}
FloatRead readFloatPortably(const char* first, const char* last, float& out) {
    return readPortably(first, last, out);
}
std::string floatTextPortably(double value) {
    return textPortably(value);
}
std::string floatTextPortably(float value) {
    return textPortably(value);
}

}  // namespace lk
