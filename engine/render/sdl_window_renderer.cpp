// The window back end: an SDL window and accelerated renderer (software when there is none).
#include "engine/render/sdl_window_renderer.h"

#include <SDL.h>

#include "engine/render/sdl_canvas.h"

namespace lk {

struct SdlWindowRenderer::Impl {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;

    ~Impl() {
        // The canvas holds textures of the renderer, so it goes first.
        canvas.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlWindowRenderer::SdlWindowRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindowRenderer::~SdlWindowRenderer() = default;

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::create(const RenderSettings& settings,
                                                             const WindowSettings& window,
                                                             RenderResult& result) {
    if (settings.viewWidth <= 0 || settings.viewHeight <= 0 || window.width <= 0 ||
        window.height <= 0) {
        result = RenderResult::failure("window or view size is not positive");
        return nullptr;
    }
    auto fonts = SdlFontSet::open(settings.fontPath, result);
    if (!fonts) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result = RenderResult::failure(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (window.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(window.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, window.width, window.height, flags);
    if (impl->window == nullptr) {
        result = RenderResult::failure(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (window.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
    if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (impl->renderer == nullptr) {
        result = RenderResult::failure(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    Vec2 view{static_cast<float>(settings.viewWidth), static_cast<float>(settings.viewHeight)};
    impl->canvas = std::make_unique<SdlCanvas>(impl->renderer, std::move(fonts), view);
    result = {};
    std::unique_ptr<SdlWindowRenderer> self(new SdlWindowRenderer(std::move(impl)));
    self->updateLetterbox();
    return self;
}

// The window can be resized or moved to another screen at any time; the letterbox is taken
// fresh from the drawable size whenever it is needed.
void SdlWindowRenderer::updateLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    impl_->canvas->setLetterbox(fitLetterbox(w, h, impl_->canvas->viewSize()));
}

void SdlWindowRenderer::beginFrame(Color clear) {
    updateLetterbox();
    impl_->canvas->clear(clear);
}

void SdlWindowRenderer::submit(const DrawList& list) {
    impl_->canvas->draw(list);
}

void SdlWindowRenderer::endFrame() {
    SDL_RenderPresent(impl_->renderer);
    impl_->canvas->endFrame();
}

Vec2 SdlWindowRenderer::viewSize() const {
    return impl_->canvas->viewSize();
}

Vec2 SdlWindowRenderer::outputPixelSize() const {
    updateLetterbox();
    const Letterbox& box = impl_->canvas->letterbox();
    return {static_cast<float>(box.width), static_cast<float>(box.height)};
}

Vec2 SdlWindowRenderer::measureText(std::string_view text, float sizePx, float wrapWidth) {
    return impl_->canvas->measureText(text, sizePx, wrapWidth);
}

ImageSize SdlWindowRenderer::imageSize(const std::string& path) {
    return impl_->canvas->textures().naturalSize(path);
}

void SdlWindowRenderer::toggleFullscreen() {
    Uint32 next = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(impl_->window, next);
}

bool SdlWindowRenderer::isFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Vec2 SdlWindowRenderer::windowToView(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh);
    return lk::windowToView({x, y}, ww, wh, ow, oh, impl_->canvas->viewSize());
}

Letterbox SdlWindowRenderer::letterbox() const {
    updateLetterbox();
    return impl_->canvas->letterbox();
}

std::uint32_t SdlWindowRenderer::windowId() const {
    return SDL_GetWindowID(impl_->window);
}

RasterInfo SdlWindowRenderer::rasterInfo(const std::string& imagePath) const {
    return impl_->canvas->textures().info(imagePath);
}

}  // namespace lk
