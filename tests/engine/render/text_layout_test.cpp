// Line breaking and text measures, approximate and with the real font.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/text_layout_cache.h"

namespace lk {
namespace {

// Every code point is 0.55 em: at 20 px that is 11 px a character.
struct WrapCase {
    const char* name;
    const char* text;
    // In pixels; 0 turns wrapping off, leaving only the newlines to break the text.
    float wrapWidth;
    // The space at a wrap belongs to neither line, and an empty string stands for a blank line.
    std::vector<std::string> lines;
};

// Test names carry the case name; printing it keeps the parameter dump readable.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksBetweenWordsWithinTheWidth) {
    ApproxTextMeasurer measurer;
    TextLayout layout = layoutText(GetParam().text, 20, GetParam().wrapWidth, measurer);
    EXPECT_EQ(layout.lines, GetParam().lines);
    // At a wrap width of 0 there is no limit to hold the lines to, and the comparison would fail
    // for every line with text in it.
    if (GetParam().wrapWidth > 0) {
        for (float w : layout.lineWidths) EXPECT_LE(w, GetParam().wrapWidth);
    }
}

// At 11 px a character, "one two" takes 77 px and fits in 90, while "three four" would take 110
// and is split. "ключ от" is also 7 code points and 77 px; counted as its 13 UTF-8 bytes it would
// be 143 px and break too early. A width of 44 holds 4 letters, so the ten-letter word splits 4,
// 4, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"NoWrapKeepsOneLine", "one two three", 0, {"one two three"}},
        WrapCase{"NewlinesAlwaysBreak", "one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
        WrapCase{"GreedyWords", "one two three four", 90, {"one two", "three", "four"}},
        WrapCase{"CyrillicCountsCodePoints", "ключ от двери", 90, {"ключ от", "двери"}},
        WrapCase{"LongWordSplitsAtCodePoints", "абвгдежзик", 44, {"абвг", "дежз", "ик"}},
        WrapCase{"WideEnoughNoBreak", "a b", 1000, {"a b"}}),
    [](const auto& param) { return std::string(param.param.name); });

// With a hanging indent, at 20 px: "1. " is 33 px wide.
struct IndentCase {
    const char* name;
    const char* text;
    float wrapWidth;
    std::vector<std::string> lines;
    // Left offset of each line in pixels, parallel to `lines`. The first line of a paragraph has
    // 0, since the number itself stands at the edge.
    std::vector<float> indents;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IndentCase.
void PrintTo(const IndentCase& c, std::ostream* os) {
    *os << c.name;
}

class HangingIndent : public ::testing::TestWithParam<IndentCase> {};

TEST_P(HangingIndent, WrapsAListItemUnderItsTextWithinTheWidth) {
    ApproxTextMeasurer measurer;
    TextLayout layout = layoutText(GetParam().text, 20, GetParam().wrapWidth, measurer, true);
    EXPECT_EQ(layout.lines, GetParam().lines);
    EXPECT_EQ(layout.lineIndents, GetParam().indents);
    float widest = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // The indent uses up part of the wrap width, so it is the sum that must fit, not the text
        // alone.
        EXPECT_LE(layout.lineIndents[i] + layout.lineWidths[i], GetParam().wrapWidth);
        widest = std::max(widest, layout.lineIndents[i] + layout.lineWidths[i]);
    }
    // The layout's width counts indents too. In "NumberedItem" the widest line is "three": 33 + 55
    // = 88 px, although "1. one" has the longer text at 66.
    EXPECT_FLOAT_EQ(layout.width, widest);
}

// In "NumberedItem" the second line has 90 - 33 = 57 px left, so "two three" at 99 px splits
// again. "LongWordSplitsWithinTheIndentedWidth" leaves 77 - 33 = 44 px, four letters a line, and
// the long word starts below its number instead of beside it. The indent ends with its paragraph:
// "xx yy" is back at 0. "12) " is 44 px, which is under half of 99 but over half of 77, so only
// the wider case indents.
INSTANTIATE_TEST_SUITE_P(
    Cases, HangingIndent,
    ::testing::Values(
        IndentCase{"NumberedItem", "1. one two three", 90, {"1. one", "two", "three"}, {0, 33, 33}},
        IndentCase{"BracketedTwoDigitNumber", "12) abc def", 99, {"12) abc", "def"}, {0, 44}},
        IndentCase{"CyrillicItem", "2. ключ от двери", 99, {"2. ключ", "от", "двери"}, {0, 33, 33}},
        IndentCase{"LongWordSplitsWithinTheIndentedWidth",
                   "1. абвгдежзик",
                   77,
                   {"1.", "абвг", "дежз", "ик"},
                   {0, 33, 33, 33}},
        IndentCase{"EachParagraphOnItsOwn",
                   "1. aa bb cc\nxx yy zz",
                   77,
                   {"1. aa", "bb", "cc", "xx yy", "zz"},
                   {0, 33, 33, 0, 0}},
        IndentCase{"PlainParagraphKeepsTheEdge", "one two three", 90, {"one two", "three"}, {0, 0}},
        IndentCase{"DecimalIsNoNumber", "1.5 kg of it", 66, {"1.5 kg", "of it"}, {0, 0}},
        // "12) " would take more than half of a 77 px line.
        IndentCase{"NumberTooWideForTheLine", "12) abc def", 77, {"12) abc", "def"}, {0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// The text and width of "NumberedItem" break into the same three lines, so only the missing last
// argument accounts for the zero indents.
TEST(HangingIndent, IsOffUnlessAsked) {
    ApproxTextMeasurer measurer;
    TextLayout layout = layoutText("1. one two three", 20, 90, measurer);
    EXPECT_EQ(layout.lineIndents, (std::vector<float>{0, 0, 0}));
}

TEST(TextMeasure, HeightGrowsByLineSkipPerLine) {
    ApproxTextMeasurer measurer;
    TextLayout one = layoutText("abc", 20, 0, measurer);
    TextLayout three = layoutText("abc\nd\nefghij", 20, 0, measurer);
    EXPECT_FLOAT_EQ(one.width, 33);
    // The widest line decides: "efghij" is 6 * 11 = 66 px.
    EXPECT_FLOAT_EQ(three.width, 66);
    EXPECT_FLOAT_EQ(three.height, one.height + 2 * three.lineSkip);
    // Empty text has no height at all, not the height of one blank line.
    EXPECT_FLOAT_EQ(layoutText("", 20, 0, measurer).height, 0);
}

TEST(TextMeasure, NullRendererUsesTheFontFileWhenPresent) {
    NullRenderer renderer;
    // Has to stop the test: the estimate of 0.55 em a character would pass the width checks below
    // as well, and they would then say nothing about the font.
    ASSERT_TRUE(renderer.measuresWithFontFile());
    Vec2 latin = renderer.measureText("Hello", 24);
    Vec2 cyrillic = renderer.measureText("Привет", 24);
    EXPECT_GT(latin.x, 30);
    EXPECT_GT(cyrillic.x, 30);
    EXPECT_GT(latin.y, 20);
    // One and a half words wide: one word fits on a line and two do not, so the three words take
    // three lines, more than twice the height of one.
    Vec2 wrapped = renderer.measureText("Привет Привет Привет", 24, cyrillic.x * 1.5f);
    EXPECT_LE(wrapped.x, cyrillic.x * 1.5f);
    EXPECT_GT(wrapped.y, latin.y * 2);
    // The same question gives the same answer: layouts above rely on it.
    EXPECT_EQ(renderer.measureText("Hello", 24), latin);
}

TEST(TextMeasure, NullRendererFallsBackWithoutAFontFile) {
    // Empties the log first, so that the path found below can only come from this renderer's
    // construction.
    log::clear();
    RenderSettings settings;
    settings.fontPath = "/no/such/font.ttf";
    NullRenderer renderer(settings);
    EXPECT_FALSE(renderer.measuresWithFontFile());
    EXPECT_TRUE(log::contains("/no/such/font.ttf"));
    // The estimate gives 3 * 11 = 33 px across and 24 px for a single line at size 20.
    EXPECT_EQ(renderer.measureText("abc", 20), (Vec2{33, 24}));
}

// Counts what it is asked to measure.
class CountingMeasurer final : public TextMeasurer {
public:
    float lineWidth(std::string_view line, int sizePx) override {
        ++widths;
        return approx.lineWidth(line, sizePx);
    }
    float lineHeight(int sizePx) override { return approx.lineHeight(sizePx); }
    float lineSkip(int sizePx) override { return approx.lineSkip(sizePx); }
    // Counts width queries only; asking for line height or line skip leaves it unchanged.
    int widths = 0;
    // Public so that a test can lay text out through it directly without raising the count.
    ApproxTextMeasurer approx;
};

TEST(TextLayoutCache, LaysOutAgainOnlyWhenTextSizeOrWrapChanges) {
    CountingMeasurer measurer;
    TextLayoutCache cache;
    TextLayout first = cache.get("Find the key", 20, 0, measurer);
    int measured = measurer.widths;
    // Without at least one measurement in the first layout, the unchanged count below would prove
    // nothing.
    ASSERT_GT(measured, 0);
    cache.endFrame(10);
    EXPECT_EQ(cache.get("Find the key", 20, 0, measurer).width, first.width);
    EXPECT_EQ(measurer.widths, measured) << "the same text is not measured again";
    // Each entry differs from the cached request in exactly one of text, size and wrap width, so
    // each shows that its own part takes part in the lookup.
    for (auto [text, size, wrap] :
         {std::tuple{"Find the key!", 20, 0.0f}, std::tuple{"Find the key", 21, 0.0f},
          std::tuple{"Find the key", 20, 50.0f}}) {
        int before = measurer.widths;
        TextLayout changed = cache.get(text, size, wrap, measurer);
        EXPECT_GT(measurer.widths, before) << text << " " << size << " " << wrap;
        // Goes through `approx` to get a fresh layout for comparison, past both the cache and the
        // counter.
        EXPECT_EQ(changed.lines, layoutText(text, size, wrap, measurer.approx).lines);
    }
    // The same text, size and width laid out with a hanging indent is a layout of its own.
    cache.get("1. Find the key", 20, 120, measurer);
    // Both layouts break into "1. Find" and "the key", as "1. Find the" is 121 px against 120, so
    // only the indents tell them apart. A lookup that ignored the flag would return the layout
    // just stored, with indents of 0.
    EXPECT_EQ(cache.get("1. Find the key", 20, 120, measurer, true).lineIndents,
              (std::vector<float>{0, 33}));
}

TEST(TextLayoutCache, ForgetsLayoutsUnusedForTheKeptFrames) {
    CountingMeasurer measurer;
    TextLayoutCache cache;
    cache.get("Время 1", 20, 0, measurer);
    cache.get("Время 2", 20, 0, measurer);
    // "Время 2" is asked for in each of the three frames and "Время 1" in none after the first, so
    // with two frames kept only "Время 2" is left at the end.
    for (int frame = 0; frame < 3; ++frame) {
        cache.get("Время 2", 20, 0, measurer);
        cache.endFrame(2);
    }
    EXPECT_EQ(cache.size(), 1u);
}

// Sizes are rounded to the nearest whole pixel, and anything that would come out below 1 or above
// kMaxFontPx is clamped to that limit.
TEST(TextMeasure, FontSizesAreWholeAndBounded) {
    EXPECT_EQ(fontPixelSize(23.6f), 24);
    EXPECT_EQ(fontPixelSize(0), 1);
    EXPECT_EQ(fontPixelSize(-5), 1);
    EXPECT_EQ(fontPixelSize(1e9f), kMaxFontPx);
}

}  // namespace
}  // namespace lk
