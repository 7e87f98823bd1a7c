// The drawing code shared by the window and the offscreen back ends: draw items onto one SDL
// renderer inside a letterbox. Private to engine/render.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_font.h"
#include "engine/render/sdl_texture_cache.h"
#include "engine/render/text_layout_cache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace lk {

class SdlCanvas {
public:
    // `renderer` is not owned and must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, std::unique_ptr<SdlFontSet> fonts, Vec2 viewSize);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Where the game view lands on the renderer's output this frame.
    void setLetterbox(Letterbox box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }
    Vec2 viewSize() const { return view_; }

    // Black bars, and the view filled with `clear` made opaque.
    void clear(Color clear);
    void draw(const DrawList& list);
    // Drops text textures that have not been drawn for a while, so changing texts do not pile up.
    void endFrame();

    Vec2 measureText(std::string_view text, float sizePx, float wrapWidth, bool hangingIndent);
    SdlTextureCache& textures() { return textures_; }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;  // owned; null when the line could not be drawn
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };

    void drawSprite(const SpriteItem& item);
    // A whole sprite resting turned, drawn as a copy of its turned raster; false where it
    // has none (yet).
    bool drawTurnedCopy(const SpriteItem& item, Vec2 drawn);
    void drawSolid(const Corners& corners, Color color);
    void drawText(const TextItem& item);
    const TextTexture& lineTexture(const std::string& line, int fontPx, Color32 colour);
    bool outsideView(const Corners& corners) const;
    void drawQuad(SDL_Texture* texture, const Corners& corners, Color color, const UvRect& uv);
    Vec2 toOutput(Vec2 viewPoint) const;
    // A box of the view on the output, inside `within`.
    SDL_Rect outputRect(const PixelRect& rect, const SDL_Rect& within) const;
    float outputScale() const;

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlFontSet> fonts_;
    Vec2 view_;
    Letterbox box_;
    SdlTextureCache textures_;
    // Lines are drawn in their own colour (alpha aside), which the software back end copies
    // far faster than a tinted white line.
    struct LineKey {
        std::string text;
        int fontPx = 0;
        std::uint32_t rgb = 0;
        // Spelled out: the web target's library has no three-way comparison of strings.
        bool operator<(const LineKey& other) const {
            return std::tie(text, fontPx, rgb) < std::tie(other.text, other.fontPx, other.rgb);
        }
    };
    std::map<LineKey, TextTexture> lines_;
    TextLayoutCache layouts_;
    std::uint64_t frame_ = 0;
};

}  // namespace lk
