// The font file opened at every size in use, measuring and rendering lines (SDL back end only).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

struct _TTF_Font;
struct SDL_Surface;
struct SDL_Color;

namespace lk {

class SdlFontSet final : public TextMeasurer {
public:
    // Starts the font library and checks that the file opens; fails with a result naming it.
    static std::unique_ptr<SdlFontSet> open(const std::string& path, RenderResult& result);
    ~SdlFontSet() override;
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    float lineWidth(std::string_view line, int sizePx) override;
    float lineHeight(int sizePx) override;
    float lineSkip(int sizePx) override;

    // One line in `colour` with alpha; the caller frees it. Null on a failure, which is logged
    // once per size.
    SDL_Surface* renderLine(const std::string& line, int sizePx, SDL_Color colour);

private:
    explicit SdlFontSet(std::string path) : path_(std::move(path)) {}
    _TTF_Font* font(int sizePx);

    std::string path_;
    std::map<int, _TTF_Font*> fonts_;  // owned, closed in the destructor
    bool initialised_ = false;
};

}  // namespace lk
