// Number text read and written by our own conversions exactly as the library's read and write
// it, so that the web target (which has only ours) reads scene sizes and scripts the same.
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace lk {
namespace {

// Runs the portable number reader and writer beside the library-backed pair and demands the same
// results. Each named text goes through expectSameRead, once as double and once as float, which
// compares the verdict, the stopping point and the value left in the output. Writing is checked
// the other way round: values become text portably, readFloat turns the text back into a number,
// and a few texts are also compared directly with floatText.
struct ReadCase {
    const char* name;
    const char* text;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class FloatReading : public ::testing::TestWithParam<ReadCase> {};

template <typename T>
void expectSameRead(const char* text) {
    const char* last = text + std::strlen(text);
    // Both outputs start from the same value, so when a text is refused the comparison below still
    // checks that the two readers leave the output alike.
    T ours = T(-7), library = T(-7);
    FloatRead portable = readFloatPortably(text, last, ours);
    FloatRead reference = readFloat(text, last, library);
    EXPECT_EQ(portable.ok, reference.ok);
    // Comparing offsets from the start makes a mismatch print as a character count, not as a
    // pointer.
    EXPECT_EQ(portable.end - text, reference.end - text);
    // NaN is unequal even to itself, so EXPECT_EQ would fail although both readers agree.
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(ours));
    } else {
        EXPECT_EQ(ours, library);
        // 0.0 == -0.0 holds, so only the sign bit tells "-0" from "0".
        EXPECT_EQ(std::signbit(ours), std::signbit(library));
    }
}

TEST_P(FloatReading, MatchesTheLibraryInValueEndAndVerdict) {
    SCOPED_TRACE(GetParam().text);
    expectSameRead<double>(GetParam().text);
    // The float pass is not implied by the double pass: 1e39 fits a double but lies beyond the
    // largest float, about 3.4e38.
    expectSameRead<float>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FloatReading,
    ::testing::Values(ReadCase{"Whole", "42"}, ReadCase{"Fraction", "0.1"},
                      ReadCase{"NegativeZero", "-0"}, ReadCase{"LeadingPoint", ".5"},
                      ReadCase{"TrailingPoint", "5."}, ReadCase{"Exponent", "1.25e-3"},
                      ReadCase{"CapitalExponent", "2E+10"}, ReadCase{"BareExponent", "1e"},
                      ReadCase{"SignedBareExponent", "1e+"}, ReadCase{"UnitAfter", "12.5px"},
                      ReadCase{"LonePoint", "."}, ReadCase{"LoneMinus", "-"},
                      ReadCase{"Plus", "+1"}, ReadCase{"LeadingSpace", " 1"},
                      ReadCase{"Letters", "abc"}, ReadCase{"Empty", ""},
                      ReadCase{"HexIsOnlyItsZero", "0x1p3"}, ReadCase{"Inf", "inf"},
                      ReadCase{"Infinity", "-Infinity"}, ReadCase{"InfPrefix", "infinit"},
                      ReadCase{"Nan", "nan"}, ReadCase{"NanPayload", "nan(12)"},
                      ReadCase{"NanOpenPayload", "nan(12"}, ReadCase{"Overflow", "1e400"},
                      ReadCase{"Underflow", "1e-400"}, ReadCase{"FloatOverflowOnly", "1e39"},
                      ReadCase{"LongDigits", "3.14159265358979323846264338327950288"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FloatText, OursReadsBackExactlyLikeTheLibrarys) {
    const std::vector<double> values = {0.0,    -0.0,  0.1,     1.5,       -2.25,
                                        1e21,   1e-7,  100000,  123456789, 1.0 / 3.0,
                                        5e-324, 1e308, -1e-300, 0.3f,      2.5e-5};
    for (double value : values) {
        std::string text = floatTextPortably(value);
        double back = 0;
        ASSERT_TRUE(readFloat(text.data(), text.data() + text.size(), back).ok) << text;
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
        // The narrowed value takes the float overloads through the same round trip; 5e-324, for
        // one, narrows to 0.
        float single = float(value);
        std::string singleText = floatTextPortably(single);
        float singleBack = 0;
        readFloat(singleText.data(), singleText.data() + singleText.size(), singleBack);
        EXPECT_EQ(singleBack, single) << singleText;
    }
    // A round trip accepts any spelling that reads back to the same number; these lines compare
    // the characters themselves.
    EXPECT_EQ(floatTextPortably(0.1), floatText(0.1));
    EXPECT_EQ(floatTextPortably(-2.25f), floatText(-2.25f));
    EXPECT_EQ(floatTextPortably(std::numeric_limits<double>::infinity()),
              floatText(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace lk
