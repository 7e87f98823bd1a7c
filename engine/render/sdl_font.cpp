// Font files through the TrueType library: one open font per pixel size, measuring and lines.
#include "engine/render/sdl_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace lk {

// Answers width, height and line-drawing requests from one font file, kept open once for each
// pixel size asked for. Opening the set starts the library and tries size 16 as a probe; if either
// step fails the half-built set is destroyed, and its destructor undoes only what was started.
// Measuring and rendering both go through font(), which opens a size on first use and keeps the
// handle.
std::unique_ptr<SdlFontSet> SdlFontSet::open(const std::string& path, RenderResult& result) {
    std::unique_ptr<SdlFontSet> set(new SdlFontSet(path));
    if (TTF_Init() != 0) {
        result =
            RenderResult::failure(std::string("font library failed to start: ") + TTF_GetError());
        return nullptr;
    }
    set->initialised_ = true;
    if (set->font(16) == nullptr) {
        result = RenderResult::failure("font '" + path + "': " + TTF_GetError());
        return nullptr;
    }
    result = {};
    return set;
}

// Fonts are closed while the library is still running, and TTF_Quit is called only to match a
// TTF_Init that succeeded.
SdlFontSet::~SdlFontSet() {
    for (auto& [size, f] : fonts_) {
        if (f != nullptr) TTF_CloseFont(f);
    }
    if (initialised_) TTF_Quit();
}

TTF_Font* SdlFontSet::font(int sizePx) {
    auto it = fonts_.find(sizePx);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), sizePx);
    // An empty map means this is the probe from open(), which reports the failure through its
    // result, so it is neither logged nor remembered here.
    if (f == nullptr && !fonts_.empty()) {
        log::error("render: font '" + path_ + "' does not open at " + std::to_string(sizePx) +
                   " px: " + TTF_GetError());
    }
    // A failed size is remembered as null so it is reported only once.
    if (f != nullptr || !fonts_.empty()) fonts_.emplace(sizePx, f);
    return f;
}

float SdlFontSet::lineWidth(std::string_view line, int sizePx) {
    TTF_Font* f = font(sizePx);
    if (f == nullptr || line.empty()) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on, hence the copy.
    std::string text(line);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float SdlFontSet::lineHeight(int sizePx) {
    TTF_Font* f = font(sizePx);
    return f == nullptr ? 0.0f : static_cast<float>(TTF_FontHeight(f));
}

float SdlFontSet::lineSkip(int sizePx) {
    TTF_Font* f = font(sizePx);
    return f == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(f));
}

SDL_Surface* SdlFontSet::renderLine(const std::string& line, int sizePx, SDL_Color colour) {
    TTF_Font* f = font(sizePx);
    // An empty line has no pixels to draw, so it gives null without a log entry.
    if (f == nullptr || line.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), colour);
    if (surface == nullptr) log::error(std::string("render: cannot draw text: ") + TTF_GetError());
    return surface;
}

std::unique_ptr<TextMeasurer> openFontMeasurer(const std::string& fontPath, RenderResult& result) {
    return SdlFontSet::open(fontPath, result);
}

}  // namespace lk
