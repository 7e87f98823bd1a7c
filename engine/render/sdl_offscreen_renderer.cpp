// The software back end: an RGBA surface, a software SDL renderer on it, and PNG output.
#include "engine/render/sdl_offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/sdl_canvas.h"

namespace lk {

// Draws frames into a pixel surface in memory, which can then be saved as a PNG or read pixel by
// pixel. Creation builds a chain: fonts, the surface, a software renderer on that surface, and a
// canvas on that renderer, to which the drawing calls are passed on. Each later link uses an
// earlier one, so teardown runs backwards. Reading back flushes the renderer first and then looks
// at the surface itself. The screenshot target at the end wraps one such renderer and makes it on
// the first open.
struct SdlOffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;

    ~Impl() {
        // The canvas holds textures of the renderer, so it goes first.
        canvas.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

SdlOffscreenRenderer::SdlOffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
SdlOffscreenRenderer::~SdlOffscreenRenderer() = default;

std::unique_ptr<SdlOffscreenRenderer> SdlOffscreenRenderer::create(const RenderSettings& settings,
                                                                   RenderResult& result) {
    // Both sides must lie in 1 to 16384: 16384 passes, while 0 and 16385 fail before a font or
    // surface is opened.
    if (settings.viewWidth <= 0 || settings.viewHeight <= 0 || settings.viewWidth > 16384 ||
        settings.viewHeight > 16384) {
        result = RenderResult::failure("offscreen view size out of range");
        return nullptr;
    }
    auto fonts = SdlFontSet::open(settings.fontPath, result);
    if (!fonts) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Impl owns the surface and renderer as soon as they are assigned, so the early returns below
    // free whatever was made so far. The 32-bit format also matters to pixel(), which steps 4
    // bytes per pixel.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, settings.viewWidth, settings.viewHeight, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface == nullptr) {
        result = RenderResult::failure(std::string("offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        result = RenderResult::failure(std::string("software renderer: ") + SDL_GetError());
        return nullptr;
    }
    Vec2 view{static_cast<float>(settings.viewWidth), static_cast<float>(settings.viewHeight)};
    impl->canvas = std::make_unique<SdlCanvas>(impl->renderer, std::move(fonts), view);
    // The letterbox covers the whole surface, so one view pixel is one surface pixel and no bars
    // are left.
    impl->canvas->setLetterbox({0, 0, settings.viewWidth, settings.viewHeight});
    result = {};
    return std::unique_ptr<SdlOffscreenRenderer>(new SdlOffscreenRenderer(std::move(impl)));
}

void SdlOffscreenRenderer::beginFrame(Color clear) {
    impl_->canvas->clear(clear);
}

void SdlOffscreenRenderer::submit(const DrawList& list) {
    impl_->canvas->draw(list);
}

void SdlOffscreenRenderer::endFrame() {
    // Software drawing goes straight to the surface; presenting only finishes queued commands.
    SDL_RenderPresent(impl_->renderer);
    impl_->canvas->endFrame();
}

Vec2 SdlOffscreenRenderer::viewSize() const {
    return impl_->canvas->viewSize();
}

Vec2 SdlOffscreenRenderer::measureText(std::string_view text, float sizePx, float wrapWidth,
                                       bool hangingIndent) {
    return impl_->canvas->measureText(text, sizePx, wrapWidth, hangingIndent);
}

ImageSize SdlOffscreenRenderer::imageSize(const std::string& path) {
    return impl_->canvas->textures().naturalSize(path);
}

RenderResult SdlOffscreenRenderer::writePng(const std::string& path) const {
    // Commands may still be queued in the renderer; flushing makes the surface current.
    SDL_RenderFlush(impl_->renderer);
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        return RenderResult::failure("cannot write PNG '" + path + "': " + IMG_GetError());
    }
    return {};
}

Color32 SdlOffscreenRenderer::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    SDL_RenderFlush(impl_->renderer);
    // Surface rows run from the top while y counts from the bottom: at height 600, y = 0 reads row
    // 599 and y = 599 reads row 0.
    int row = s->h - 1 - y;
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    std::uint32_t value = 0;
    // Rows are stepped by pitch, which may exceed width * 4. The value is copied whole so that
    // SDL_GetRGBA can unpack it by the surface's format.
    SDL_memcpy(&value, bytes + row * s->pitch + x * 4, sizeof value);
    Color32 c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

RasterInfo SdlOffscreenRenderer::rasterInfo(const std::string& imagePath) const {
    return impl_->canvas->textures().info(imagePath);
}

namespace {

class OffscreenScreenshots final : public ScreenshotTarget {
public:
    explicit OffscreenScreenshots(RenderSettings settings) : settings_(std::move(settings)) {}

    Renderer* open(std::string& error) override {
        // A failed creation leaves renderer_ null, so the next open() tries again; after a success
        // the same renderer is returned and `error` is left untouched.
        if (!renderer_) {
            RenderResult made;
            renderer_ = SdlOffscreenRenderer::create(settings_, made);
            if (!renderer_) error = made.error;
        }
        return renderer_.get();
    }
    RenderResult writePng(const std::string& path) override {
        // Without a successful open() there is no surface to save, so this is reported as a
        // failure.
        if (!renderer_) return RenderResult::failure(path + ": nothing was drawn");
        return renderer_->writePng(path);
    }

private:
    RenderSettings settings_;
    std::unique_ptr<SdlOffscreenRenderer> renderer_;
};

}  // namespace

std::unique_ptr<ScreenshotTarget> makeOffscreenScreenshots(RenderSettings settings) {
    return std::make_unique<OffscreenScreenshots>(std::move(settings));
}

}  // namespace lk
