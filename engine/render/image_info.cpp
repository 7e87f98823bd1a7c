// Header parsing for image sizes: the root <svg> element's attributes and the PNG IHDR chunk.
#include "engine/render/image_info.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/float_text.h"

namespace lk {
namespace {

// Only the start of an SVG is needed; the root element's attributes come first.
constexpr std::size_t kSvgHeadBytes = 64 * 1024;

// Ignores case in `s` only, so `tail` must be given in lower case: "A.PNG" ends with ".png", but
// nothing ends with ".PNG".
bool endsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        auto a = std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i]));
        if (a != tail[i]) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Parses a leading number; `rest` receives what follows it.
std::optional<float> parseNumber(std::string_view s, std::string_view& rest) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    FloatRead read = readFloat(s.data(), s.data() + s.size(), value);
    if (!read.ok) return std::nullopt;
    const char* end = read.end;
    // `rest` is set only on success. It may be the caller's own `s`, since that text was passed by
    // value; parseViewBox relies on this to step through its numbers.
    rest = std::string_view(end, static_cast<std::size_t>(s.data() + s.size() - end));
    return value;
}

// A length in pixels at 96 per inch, as SVG defines absolute units; relative units give nothing.
std::optional<float> parseLength(std::string_view s) {
    std::string_view unit;
    auto value = parseNumber(s, unit);
    if (!value) return std::nullopt;
    unit = trim(unit);
    static constexpr std::array<std::pair<std::string_view, float>, 7> kUnits{{
        {"", 1.0f},
        {"px", 1.0f},
        {"pt", 96.0f / 72.0f},
        {"pc", 16.0f},
        {"mm", 96.0f / 25.4f},
        {"cm", 96.0f / 2.54f},
        {"in", 96.0f},
    }};
    // Unit names match exactly, in lower case. "72pt" gives 72 * 96 / 72 = 96, while "50%" matches
    // no unit and gives nothing, which lets svgSizeFromText turn to the viewBox.
    for (const auto& [name, factor] : kUnits) {
        if (unit == name) return *value * factor;
    }
    return std::nullopt;
}

// The four numbers of a viewBox, separated by blanks and/or commas.
std::optional<std::array<float, 4>> parseViewBox(std::string_view s) {
    std::array<float, 4> box{};
    for (float& v : box) {
        while (!s.empty() &&
               (s.front() == ',' || std::isspace(static_cast<unsigned char>(s.front()))))
            s.remove_prefix(1);
        // What follows one number becomes the text for the next, so "0 0 200,100" gives 0, 0, 200
        // and 100. Fewer than four numbers fail; text after the fourth is ignored.
        auto value = parseNumber(s, s);
        if (!value) return std::nullopt;
        v = *value;
    }
    return box;
}

// Finds the root <svg ...> tag, skipping the XML declaration, comments and doctype.
std::optional<std::string_view> rootTag(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view at = text.substr(pos);
        if (at.substr(0, 4) == "<!--") {
            // A comment is skipped as a whole, since it may itself contain "<svg". One that never
            // closes leaves no root to find.
            std::size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos) return std::nullopt;
            pos = end + 3;
            continue;
        }
        if (at.substr(0, 2) == "<?" || at.substr(0, 2) == "<!") {
            // Only the two opening characters are passed; the search then goes on to the next '<',
            // so the end of the declaration need not be found.
            pos += 2;
            continue;
        }
        std::size_t nameEnd = 1;
        while (nameEnd < at.size() && !std::isspace(static_cast<unsigned char>(at[nameEnd])) &&
               at[nameEnd] != '>' && at[nameEnd] != '/')
            ++nameEnd;
        std::string_view name = at.substr(1, nameEnd - 1);
        // A prefixed name such as <x:svg> counts as well. Any other first element ends the search,
        // so an <svg> nested in some other document is not taken for the root.
        if (name != "svg" && !endsWith(name, ":svg")) return std::nullopt;
        std::size_t close = at.find('>');
        if (close == std::string_view::npos) return std::nullopt;
        return at.substr(nameEnd, close - nameEnd);
    }
    return std::nullopt;
}

// The value of attribute `wanted` in a tag's attribute text, matching whole names only.
std::optional<std::string_view> attribute(std::string_view attrs, std::string_view wanted) {
    std::size_t i = 0;
    // Reads each attribute as a whole, so "stroke-width" is not mistaken for "width" and text
    // inside a quoted value is not read as a name. An unquoted or unclosed value ends the walk
    // with nothing, even if `wanted` would come later. The result is a view into `attrs`, without
    // the quotes.
    while (i < attrs.size()) {
        while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
        std::size_t nameStart = i;
        while (i < attrs.size() && attrs[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(attrs[i])))
            ++i;
        std::string_view name = attrs.substr(nameStart, i - nameStart);
        while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
        // A name without '=' is passed over, such as the '/' that ends a self-closing tag.
        if (i >= attrs.size() || attrs[i] != '=') {
            if (i == nameStart) ++i;
            continue;
        }
        ++i;
        while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
        if (i >= attrs.size()) break;
        char quote = attrs[i];
        if (quote != '"' && quote != '\'') return std::nullopt;
        std::size_t valueEnd = attrs.find(quote, i + 1);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        std::string_view value = attrs.substr(i + 1, valueEnd - i - 1);
        i = valueEnd + 1;
        if (name == wanted) return value;
    }
    return std::nullopt;
}

ImageSize failure(const std::string& name, const std::string& problem) {
    ImageSize size;
    size.error = "image '" + name + "': " + problem;
    return size;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before shifting, so the top one cannot overflow a signed int. The bytes
    // 0, 0, 1, 44 give 256 + 44 = 300.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

ImageSize pngSize(std::ifstream& in, const std::string& path) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1a, '\n'};
    // Twenty-four bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type at offset 12, then the width at 16 and the height at 20, both big-endian.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()))
        return failure(path, "file too short for a PNG header");
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (head[i] != kSignature[i]) return failure(path, "not a PNG file (bad signature)");
    }
    if (std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR")
        return failure(path, "PNG has no IHDR chunk first");
    std::uint32_t w = bigEndian32(head.data() + 16);
    std::uint32_t h = bigEndian32(head.data() + 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return failure(path, "PNG size out of range");
    ImageSize size;
    size.ok = true;
    size.width = static_cast<float>(w);
    size.height = static_cast<float>(h);
    return size;
}

}  // namespace

ImageSize svgSizeFromText(std::string_view text, const std::string& name) {
    auto tag = rootTag(text);
    if (!tag) return failure(name, "no <svg> root element");
    std::optional<float> width, height;
    // Missing, relative and unreadable lengths all leave the side empty, so width="100%" counts as
    // not given.
    if (auto w = attribute(*tag, "width")) width = parseLength(*w);
    if (auto h = attribute(*tag, "height")) height = parseLength(*h);
    std::optional<std::array<float, 4>> viewBox;
    if (auto v = attribute(*tag, "viewBox")) viewBox = parseViewBox(*v);

    ImageSize size;
    if (width && height) {
        size.width = *width;
        size.height = *height;
    } else if (viewBox) {
        // One absolute side with a viewBox keeps the viewBox's aspect.
        float vw = (*viewBox)[2], vh = (*viewBox)[3];
        // With viewBox "0 0 100 50", width="200" alone gives a height of 200 * 50 / 100 = 100. The
        // tests on vw and vh keep the divisions away from zero.
        if (width && vw > 0) {
            size.width = *width;
            size.height = *width * vh / vw;
        } else if (height && vh > 0) {
            size.width = *height * vw / vh;
            size.height = *height;
        } else {
            size.width = vw;
            size.height = vh;
        }
    } else {
        return failure(name, "<svg> has neither width and height nor a viewBox");
    }
    // Written as !(x > 0) so that NaN, which fails every such comparison, is refused along with
    // zero and negative sizes.
    if (!(size.width > 0) || !(size.height > 0)) return failure(name, "<svg> size is not positive");
    // "inf" and "1e39" parse, and an infinite size has no raster: it must not reach drawing.
    if (!std::isfinite(size.width) || !std::isfinite(size.height)) {
        return failure(name, "<svg> size is not a finite number");
    }
    size.ok = true;
    return size;
}

ImageSize readImageSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(path, "cannot open file");
    if (endsWith(path, ".png")) return pngSize(in, path);
    if (!endsWith(path, ".svg")) return failure(path, "unknown image type (expected .svg or .png)");
    std::vector<char> head(kSvgHeadBytes);
    // A file shorter than the buffer is normal: gcount tells how much was filled, and only that
    // part is parsed.
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return svgSizeFromText(std::string_view(head.data(), static_cast<std::size_t>(in.gcount())),
                           path);
}

const ImageSize& ImageSizeCache::get(const std::string& path) {
    auto it = sizes_.find(path);
    // Failures are kept too, so a bad path is read once and gives the same error each time. The
    // returned reference stays valid as more paths are added, because an unordered_map does not
    // move its elements.
    if (it == sizes_.end()) it = sizes_.emplace(path, readImageSize(path)).first;
    return it->second;
}

}  // namespace lk
