// Greedy line breaking over any measurer, and the deterministic approximate measurer.
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace lk {
namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; malformed bytes stand alone.
std::size_t sequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 masked with 0xE0 is 0xC0, so 2.
    // Continuation bytes and those from 0xF8 up match no pattern and count as 1, which keeps
    // callers moving forward.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::size_t nextBoundary(std::string_view text, std::size_t pos) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(text[pos]));
    // `pos` must lie inside the text. The result is past `pos`, and a sequence cut short by the
    // end of the text stops there.
    return std::min(text.size(), pos + len);
}

// Length in bytes of a list number that opens `text` ("12. " or "3) "), its space included;
// 0 when the text opens otherwise.
std::size_t listNumberLength(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Ensures that the mark and the character after it can both be read below; "12." with nothing
    // behind it is no list number.
    if (digits == 0 || digits + 1 >= text.size()) return 0;
    char mark = text[digits];
    if ((mark != '.' && mark != ')') || text[digits + 1] != ' ') return 0;
    return digits + 2;
}

class LineBreaker {
public:
    LineBreaker(int sizePx, float wrapWidth, bool hangingIndent, TextMeasurer& measurer,
                TextLayout& out)
        : size_(sizePx),
          wrap_(wrapWidth),
          hanging_(hangingIndent),
          measurer_(measurer),
          out_(out) {}

    void paragraph(std::string_view text) {
        if (wrap_ <= 0) {
            push(std::string(text));
            return;
        }
        paragraphIndent_ = 0;
        linesInParagraph_ = 0;
        if (std::size_t number = hanging_ ? listNumberLength(text) : 0) {
            float indent = measurer_.lineWidth(text.substr(0, number), size_);
            // A number as wide as half the line would leave its text too narrow to read.
            if (indent < wrap_ * 0.5f) paragraphIndent_ = indent;
        }
        std::string line;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t space = text.find(' ', pos);
            if (space == std::string_view::npos) space = text.size();
            std::string_view word = text.substr(pos, space - pos);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // An empty line takes a word of whatever width, and splitLongWord() then cuts it.
            // Leading spaces yield empty words that leave the line empty, so they are dropped,
            // while repeated spaces within a line are kept.
            if (line.empty() || fits(candidate)) {
                line = std::move(candidate);
            } else {
                // Pushing comes first: it raises linesInParagraph_, so the new word is measured
                // against the limit of a wrapped line.
                push(std::move(line));
                line = std::string(word);
            }
            if (!fits(line)) line = splitLongWord(line);
            pos = space + 1;
        }
        push(std::move(line));
    }

private:
    // The width the paragraph's next line may take: its wrapped lines give up the indent.
    float limit() const { return linesInParagraph_ > 0 ? wrap_ - paragraphIndent_ : wrap_; }
    // With a wrap width of 100 and a list number 22 wide, the first line may take 100 and later
    // ones 78, set in by 22.
    float indent() const { return linesInParagraph_ > 0 ? paragraphIndent_ : 0.0f; }

    bool fits(std::string_view s) { return measurer_.lineWidth(s, size_) <= limit(); }

    // Pushes as many full-width pieces of `word` as it takes and returns the remainder.
    std::string splitLongWord(const std::string& word) {
        std::string_view rest = word;
        while (!rest.empty() && !fits(rest)) {
            // Starts with one whole code point, even if too wide, so a pushed piece is never
            // empty. At 20 wide and 10 px the approximate measurer fits three letters (17) but not
            // four (22): "abcdefg" gives "abc", "def" and the remainder "g".
            std::size_t cut = nextBoundary(rest, 0);
            while (cut < rest.size()) {
                std::size_t next = nextBoundary(rest, cut);
                if (!fits(rest.substr(0, next))) break;
                cut = next;
            }
            // What is left is a single code point wider than the line; it is returned so the
            // caller's line still holds it.
            if (cut >= rest.size()) break;
            push(std::string(rest.substr(0, cut)));
            rest.remove_prefix(cut);
        }
        return std::string(rest);
    }

    void push(std::string line) {
        out_.lineWidths.push_back(line.empty() ? 0.0f : measurer_.lineWidth(line, size_));
        // Read before the count goes up, or a paragraph's first line would be indented too.
        out_.lineIndents.push_back(indent());
        out_.lines.push_back(std::move(line));
        ++linesInParagraph_;
    }

    int size_;
    float wrap_;
    bool hanging_;
    TextMeasurer& measurer_;
    TextLayout& out_;
    float paragraphIndent_ = 0;
    std::size_t linesInParagraph_ = 0;
};

}  // namespace

int fontPixelSize(float sizePx) {
    // The negated test also catches NaN, which must not reach lround.
    if (!(sizePx >= 1.0f)) return 1;
    return std::min(kMaxFontPx, static_cast<int>(std::lround(sizePx)));
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = nextBoundary(text, pos)) ++count;
    return count;
}

float ApproxTextMeasurer::lineWidth(std::string_view line, int sizePx) {
    return std::ceil(0.55f * static_cast<float>(sizePx) * static_cast<float>(codePointCount(line)));
}

float ApproxTextMeasurer::lineHeight(int sizePx) {
    return std::ceil(1.17f * static_cast<float>(sizePx));
}

float ApproxTextMeasurer::lineSkip(int sizePx) {
    return lineHeight(sizePx);
}

TextLayout layoutText(std::string_view text, int sizePx, float wrapWidth, TextMeasurer& measurer,
                      bool hangingIndent) {
    TextLayout layout;
    // Returns before the height is worked out: with no lines, size() - 1 would wrap round.
    if (text.empty()) return layout;
    LineBreaker breaker(sizePx, wrapWidth, hangingIndent, measurer, layout);
    std::size_t pos = 0;
    while (true) {
        std::size_t newline = text.find('\n', pos);
        breaker.paragraph(
            text.substr(pos, newline == std::string_view::npos ? newline : newline - pos));
        if (newline == std::string_view::npos) break;
        // A final newline leaves an empty paragraph to lay out, and that still pushes a line, so
        // "a" and a newline make two lines.
        pos = newline + 1;
    }
    layout.lineSkip = measurer.lineSkip(sizePx);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        layout.width = std::max(layout.width, layout.lineIndents[i] + layout.lineWidths[i]);
    }
    // The last line adds its full height, not a skip: three lines with skip 14 and height 12 make
    // 40.
    layout.height =
        static_cast<float>(layout.lines.size() - 1) * layout.lineSkip + measurer.lineHeight(sizePx);
    return layout;
}

}  // namespace lk
