// Breaking text into lines and measuring it, shared by every back end so sizes always agree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace lk {

// Font sizes are whole pixels: a size is rounded and kept within 1..kMaxFontPx.
inline constexpr int kMaxFontPx = 512;
int fontPixelSize(float sizePx);

// Measures single lines of UTF-8 text in one font at whole-pixel sizes.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float lineWidth(std::string_view line, int sizePx) = 0;
    // Height of one line's box.
    virtual float lineHeight(int sizePx) = 0;
    // Distance from one line's top to the next line's top.
    virtual float lineSkip(int sizePx) = 0;
};

// A deterministic stand-in when no font file is at hand: every code point is 0.55 em wide and
// a line is 1.17 em high, close to the proportions of the default font.
class ApproxTextMeasurer final : public TextMeasurer {
public:
    float lineWidth(std::string_view line, int sizePx) override;
    float lineHeight(int sizePx) override;
    float lineSkip(int sizePx) override;
};

// Measures with the real font file; needs no display. Fails with a result naming the file.
std::unique_ptr<TextMeasurer> openFontMeasurer(const std::string& fontPath, RenderResult& result);

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    // How far each line starts right of the block's left edge: a list item's wrapped lines.
    std::vector<float> lineIndents;
    float width = 0, height = 0;  // the whole block, in pixels
    float lineSkip = 0;
};

// Splits at '\n' and, when wrapWidth > 0, between words (or inside a word longer than the
// width, at code point boundaries) so no line is wider than wrapWidth where that is possible.
// With `hangingIndent`, a line that opens with a list number ("1. ", "2) ") wraps on under the
// text after the number, as a numbered list reads; meant for left-aligned text.
TextLayout layoutText(std::string_view text, int sizePx, float wrapWidth, TextMeasurer& measurer,
                      bool hangingIndent = false);

// Number of code points in UTF-8 text; a malformed byte counts as one.
std::size_t codePointCount(std::string_view text);

}  // namespace lk
