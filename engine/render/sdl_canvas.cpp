// Draw items as SDL geometry: textured and solid quads, and text lines as cached textures.
#include "engine/render/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace lk {
namespace {

// Text textures unused for this many frames (10 s at 60 frames a second) are freed.
constexpr std::uint64_t kTextKeepFrames = 600;
const Color kPlaceholder{1, 0, 1, 1};

float distance(Vec2 a, Vec2 b) {
    return (a - b).magnitude();
}

SDL_Color toSdl(Color c) {
    Color32 b = Color32::from(c);
    return {b.r, b.g, b.b, b.a};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::unique_ptr<SdlFontSet> fonts, Vec2 viewSize)
    : renderer_(renderer), fonts_(std::move(fonts)), view_(viewSize), textures_(renderer) {
    box_ = {0, 0, static_cast<int>(viewSize.x), static_cast<int>(viewSize.y)};
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, line] : lines_) {
        if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
    }
}

float SdlCanvas::outputScale() const {
    return static_cast<float>(box_.width) / view_.x;
}

Vec2 SdlCanvas::toOutput(Vec2 p) const {
    float sx = static_cast<float>(box_.width) / view_.x;
    float sy = static_cast<float>(box_.height) / view_.y;
    return {static_cast<float>(box_.x) + p.x * sx,
            static_cast<float>(box_.y) + (view_.y - p.y) * sy};
}

SDL_Rect SdlCanvas::outputRect(const PixelRect& rect, const SDL_Rect& within) const {
    // The view's y runs up and the output's down: the box's top-left corner leads.
    Vec2 topLeft = toOutput({rect.x, rect.y + rect.height});
    Vec2 bottomRight = toOutput({rect.x + rect.width, rect.y});
    SDL_Rect out{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                 0, 0};
    out.w = static_cast<int>(std::ceil(bottomRight.x)) - out.x;
    out.h = static_cast<int>(std::ceil(bottomRight.y)) - out.y;
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&out, &within, &inside)) return SDL_Rect{within.x, within.y, 0, 0};
    return inside;
}

void SdlCanvas::clear(Color clear) {
    textures_.newFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Color32 c = Color32::from(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect rect{box_.x, box_.y, box_.width, box_.height};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlCanvas::draw(const DrawList& list) {
    const SDL_Rect view{box_.x, box_.y, box_.width, box_.height};
    SDL_RenderSetClipRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Most items have no clip of their own, so the renderer's clip changes only at the edges
    // of a run of clipped items.
    std::optional<PixelRect> current;
    bool nothingShows = false;
    for (const DrawItem* item : list.sorted()) {
        if (item->clip != current) {
            current = item->clip;
            SDL_Rect clip = current ? outputRect(*current, view) : view;
            nothingShows = clip.w <= 0 || clip.h <= 0;
            if (!nothingShows) SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (nothingShows) continue;
        if (const auto* sprite = std::get_if<SpriteItem>(&item->content)) {
            drawSprite(*sprite);
        } else if (const auto* solid = std::get_if<SolidItem>(&item->content)) {
            drawSolid(solid->corners, solid->color);
        } else if (const auto* text = std::get_if<TextItem>(&item->content)) {
            drawText(*text);
        }
    }
}

void SdlCanvas::endFrame() {
    ++frame_;
    layouts_.endFrame(kTextKeepFrames);
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastFrame + kTextKeepFrames < frame_) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlCanvas::outsideView(const Corners& corners) const {
    PixelRect b = boundsOf(corners);
    return b.x + b.width <= 0 || b.y + b.height <= 0 || b.x >= view_.x || b.y >= view_.y;
}

void SdlCanvas::drawSprite(const SpriteItem& item) {
    const Corners& c = item.corners;
    // Nothing of it would show: no raster is made for it until it comes into view.
    if (outsideView(c)) return;
    // The raster must cover the longer of each pair of opposite edges (a perspective turn makes
    // them differ), in output pixels, for the whole image even when only a uv part shows.
    float scale = outputScale();
    float uvW = std::max(std::fabs(item.uv.u1 - item.uv.u0), 1e-3f);
    float uvH = std::max(std::fabs(item.uv.v1 - item.uv.v0), 1e-3f);
    Vec2 drawn{std::max(distance(c[0], c[1]), distance(c[3], c[2])) * scale / uvW,
               std::max(distance(c[0], c[3]), distance(c[1], c[2])) * scale / uvH};
    SDL_Texture* texture = textures_.texture(item.image, drawn, item.allowRerasterise);
    if (texture == nullptr) {
        drawSolid(c, {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, item.tint.a});
        return;
    }
    if (drawTurnedCopy(item, drawn)) return;
    drawQuad(texture, c, item.tint, item.uv);
}

void SdlCanvas::drawSolid(const Corners& corners, Color color) {
    if (outsideView(corners)) return;
    drawQuad(nullptr, corners, color, UvRect{});
}

namespace {

// A quad that is a rectangle on the output, turned about its centre and perhaps mirrored: the
// shape the renderer's copy call draws far faster than general geometry.
struct RectQuad {
    SDL_FRect dst;
    double angleDegrees;
    SDL_RendererFlip flip;
};

std::optional<RectQuad> asRectangle(const Vec2 (&p)[4]) {
    Vec2 e1 = p[1] - p[0];  // the image's +u edge
    Vec2 e3 = p[3] - p[0];  // the image's up edge
    float w = e1.magnitude();
    float h = e3.magnitude();
    if (w < 1e-3f || h < 1e-3f) return std::nullopt;
    Vec2 opposite = p[1] + p[3] - p[0];
    if ((opposite - p[2]).sqrMagnitude() > 0.01f) return std::nullopt;
    if (std::fabs(e1.dot(e3)) > 1e-3f * w * h) return std::nullopt;
    float cross = e1.x * e3.y - e1.y * e3.x;
    // Output y runs down: an upright image has its up edge pointing to -y, so cross < 0.
    bool mirrored = cross > 0;
    Vec2 axisX = mirrored ? e1 * -1.0f : e1;
    Vec2 centre = (p[0] + p[2]) * 0.5f;
    return RectQuad{{centre.x - w / 2, centre.y - h / 2, w, h},
                    std::atan2(axisX.y, axisX.x) * 180.0 / 3.14159265358979323846,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
}

}  // namespace

bool SdlCanvas::drawTurnedCopy(const SpriteItem& item, Vec2 drawn) {
    const UvRect& uv = item.uv;
    if (uv.u0 != 0 || uv.v0 != 0 || uv.u1 != 1 || uv.v1 != 1 || item.tint.a <= 0) return false;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toOutput(item.corners[static_cast<std::size_t>(i)]);
    std::optional<RectQuad> rect = asRectangle(p);
    if (!rect || rect->flip != SDL_FLIP_NONE) return false;
    // Quarter turns are copies already.
    if (std::fabs(std::remainder(rect->angleDegrees, 90.0)) < 1e-3) return false;
    const double angle = std::remainder(rect->angleDegrees, 360.0);
    SdlTextureCache::Turned turned =
        textures_.turned(item.image, exactRasterFor(drawn), angle, item.allowRerasterise);
    if (turned.texture == nullptr) return false;
    // The software back end draws a turned picture as geometry several times slower than it
    // copies one already turned.
    SDL_Color tint = toSdl(item.tint);
    SDL_SetTextureColorMod(turned.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(turned.texture, tint.a);
    const float w = static_cast<float>(turned.size.width);
    const float h = static_cast<float>(turned.size.height);
    const SDL_FRect dst{std::round(rect->dst.x + rect->dst.w / 2 - w / 2),
                        std::round(rect->dst.y + rect->dst.h / 2 - h / 2), w, h};
    SDL_RenderCopyF(renderer_, turned.texture, nullptr, &dst);
    SDL_SetTextureColorMod(turned.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(turned.texture, 255);
    return true;
}

void SdlCanvas::drawQuad(SDL_Texture* texture, const Corners& corners, Color color,
                         const UvRect& uv) {
    SDL_Color tint = toSdl(color);
    if (tint.a == 0) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toOutput(corners[static_cast<std::size_t>(i)]);

    // Upright rectangles go through the copy calls, which the software renderer draws several
    // times faster than general geometry; turned or foreshortened quads stay with geometry,
    // which it draws faster than a turned copy.
    std::optional<RectQuad> rect = asRectangle(p);
    bool upright = rect && std::fabs(std::remainder(rect->angleDegrees, 90.0)) < 1e-3;
    if (upright && uv.u1 > uv.u0 && uv.v1 > uv.v0) {
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
            SDL_FRect box = rect->dst;
            if (std::fabs(std::remainder(rect->angleDegrees, 180.0)) > 45.0) {
                std::swap(box.w, box.h);
                box.x = rect->dst.x + (rect->dst.w - box.w) / 2;
                box.y = rect->dst.y + (rect->dst.h - box.h) / 2;
            }
            SDL_RenderFillRectF(renderer_, &box);
            return;
        } else {
            int tw = 0, th = 0;
            if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
                SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)),
                             static_cast<int>(std::lround(uv.v0 * th)),
                             static_cast<int>(std::lround((uv.u1 - uv.u0) * tw)),
                             static_cast<int>(std::lround((uv.v1 - uv.v0) * th))};
                SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture, tint.a);
                SDL_FRect dst = rect->dst;
                // A whole, unturned image within a pixel of its raster's size lands on whole
                // pixels at exactly that size, so the software back end copies it 1:1 instead
                // of scaling it.
                bool whole = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
                if (whole && rect->flip == SDL_FLIP_NONE &&
                    std::fabs(std::remainder(rect->angleDegrees, 360.0)) < 1e-3 &&
                    std::fabs(dst.w - static_cast<float>(tw)) <= 1.0f &&
                    std::fabs(dst.h - static_cast<float>(th)) <= 1.0f) {
                    dst = {std::round(dst.x + (dst.w - static_cast<float>(tw)) / 2),
                           std::round(dst.y + (dst.h - static_cast<float>(th)) / 2),
                           static_cast<float>(tw), static_cast<float>(th)};
                    SDL_RenderCopyF(renderer_, texture, &src, &dst);
                } else {
                    SDL_RenderCopyExF(renderer_, texture, &src, &dst, rect->angleDegrees, nullptr,
                                      rect->flip);
                }
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                return;
            }
        }
    }

    // Corner order is bottom-left, bottom-right, top-right, top-left of the image, and v runs
    // down from the image's top edge.
    const SDL_FPoint texCoords[4] = {
        {uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, tint, texCoords[i]};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

const SdlCanvas::TextTexture& SdlCanvas::lineTexture(const std::string& line, int fontPx,
                                                     Color32 colour) {
    std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    auto [it, inserted] = lines_.try_emplace({line, fontPx, rgb});
    TextTexture& entry = it->second;
    entry.lastFrame = frame_;
    if (!inserted) return entry;
    SDL_Surface* surface = fonts_->renderLine(line, fontPx, {colour.r, colour.g, colour.b, 255});
    if (surface == nullptr) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

void SdlCanvas::drawText(const TextItem& item) {
    int fontPx = fontPixelSize(item.sizePx);
    const TextLayout& layout =
        layouts_.get(item.text, fontPx, item.wrapWidth, *fonts_, item.hangingIndent);
    if (layout.lines.empty()) return;
    Color32 colour = Color32::from(item.color);
    if (colour.a == 0) return;
    // Lines are laid out at the view's size but drawn from a font at the output's size, so text
    // stays sharp on a large or high-DPI window.
    float scale = outputScale();
    int outputFontPx = fontPixelSize(item.sizePx * scale);
    const PixelRect& box = item.box;
    float top = box.y + box.height;
    if (item.verticalAlign == TextVerticalAlign::Middle) {
        top = box.y + (box.height + layout.height) * 0.5f;
    } else if (item.verticalAlign == TextVerticalAlign::Bottom) {
        top = box.y + layout.height;
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        float lineTop = top - static_cast<float>(i) * layout.lineSkip;
        if (line.empty()) continue;
        // The laid-out width and line height place the line before its texture is made, so a
        // line outside the view is never rendered; a margin of one line covers what the
        // rendered line's box adds to the laid-out one.
        float w = layout.lineWidths[i], h = layout.lineSkip;
        auto placeX = [&](float width) {
            if (item.align == TextAlign::Centre) return box.x + (box.width - width) * 0.5f;
            if (item.align == TextAlign::Right) return box.x + box.width - width;
            return box.x + layout.lineIndents[i];
        };
        if (outsideView(cornersOf({placeX(w) - h, lineTop - 2 * h, w + 2 * h, 3 * h}))) continue;
        const TextTexture& tex = lineTexture(line, outputFontPx, colour);
        if (tex.texture == nullptr) continue;
        w = static_cast<float>(tex.width) / scale;
        h = static_cast<float>(tex.height) / scale;
        drawQuad(tex.texture, cornersOf({placeX(w), lineTop - h, w, h}),
                 Color{1, 1, 1, item.color.a}, UvRect{});
    }
}

Vec2 SdlCanvas::measureText(std::string_view text, float sizePx, float wrapWidth,
                            bool hangingIndent) {
    const TextLayout& layout =
        layouts_.get(text, fontPixelSize(sizePx), wrapWidth, *fonts_, hangingIndent);
    return {layout.width, layout.height};
}

}  // namespace lk
