// The window back end: an SDL window and OpenGL renderer on a graphics card, SDL's software
// renderer elsewhere.
#include "engine/render/sdl_window_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string_view>

#include "engine/render/sdl_canvas.h"

namespace lk {

struct SdlWindowRenderer::Impl {
    bool videoStarted = false;
    // Full screen is a borderless window over the whole display, which needs no window
    // manager; the windowed place comes back when it ends.
    bool fullscreen = false;
    SDL_Rect windowed{};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    WindowBackEnd backEnd = WindowBackEnd::Software;
    bool vsync = false;
    std::unique_ptr<SdlCanvas> canvas;

    ~Impl() {
        // The canvas holds textures of the renderer, so it goes first.
        canvas.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// The GL renderer string of the renderer's context, which is current right after its making.
std::string glRendererString() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* createOpenGlRenderer(SDL_Window* window, Uint32 flags) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return renderer;
}

// The window surface goes straight to the display: routing it through a GL texture would bring
// back the software GL this renderer is there to avoid.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer chosen for the machine, falling back to software when OpenGL cannot be had.
SDL_Renderer* createRendererFor(SDL_Window* window, const WindowSettings& settings,
                                WindowBackEnd& chosen) {
    GraphicsProbe probe;
    probe.gpuDevicePresent = gpuDevicePresent();
    chosen = chooseWindowBackEnd(probe, settings.renderer);
    Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (chosen == WindowBackEnd::OpenGl) {
        if (SDL_Renderer* renderer = createOpenGlRenderer(window, flags)) {
            probe.glRenderer = glRendererString();
            chosen = chooseWindowBackEnd(probe, settings.renderer);
            if (chosen == WindowBackEnd::OpenGl) return renderer;
            SDL_DestroyRenderer(renderer);
        }
    }
    chosen = WindowBackEnd::Software;
    return createSoftwareRenderer(window);
}

}  // namespace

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
    int width = window.width;
    int height = window.height;
    SDL_Rect usable{};
    bool fit = window.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (fit) {
        WindowSize size = fitWindowToDisplay(usable.w, usable.h, Vec2(width, height));
        width = size.width;
        height = size.height;
    }
    impl->window = SDL_CreateWindow(window.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (impl->window == nullptr) {
        result = RenderResult::failure(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // The usable area includes the window's own frame where a window manager draws one.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && SDL_GetWindowBordersSize(impl->window, &top, &left, &bottom, &right) == 0 &&
        (top + bottom > 0 || left + right > 0)) {
        WindowSize size = fitWindowToDisplay(usable.w - left - right, usable.h - top - bottom,
                                             Vec2(window.width, window.height));
        SDL_SetWindowSize(impl->window, size.width, size.height);
        SDL_SetWindowPosition(impl->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    impl->renderer = createRendererFor(impl->window, window, impl->backEnd);
    if (impl->renderer == nullptr) {
        result = RenderResult::failure(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // SDL_RENDER_DRIVER in the environment outranks the choice; name what really draws.
        if (std::string_view(info.name) == "software") impl->backEnd = WindowBackEnd::Software;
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

const char* SdlWindowRenderer::backEndName() const {
    return lk::backEndName(impl_->backEnd);
}

bool SdlWindowRenderer::vsync() const {
    return impl_->vsync;
}

Vec2 SdlWindowRenderer::outputPixelSize() const {
    updateLetterbox();
    const Letterbox& box = impl_->canvas->letterbox();
    return {static_cast<float>(box.width), static_cast<float>(box.height)};
}

Vec2 SdlWindowRenderer::measureText(std::string_view text, float sizePx, float wrapWidth,
                                    bool hangingIndent) {
    return impl_->canvas->measureText(text, sizePx, wrapWidth, hangingIndent);
}

ImageSize SdlWindowRenderer::imageSize(const std::string& path) {
    return impl_->canvas->textures().naturalSize(path);
}

void SdlWindowRenderer::toggleFullscreen() {
    SDL_Window* window = impl_->window;
    // A window that opened full screen at the system's request leaves it the system's way.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, 0);
    } else if (!impl_->fullscreen) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
        SDL_GetWindowPosition(window, &impl_->windowed.x, &impl_->windowed.y);
        SDL_GetWindowSize(window, &impl_->windowed.w, &impl_->windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        SDL_RaiseWindow(window);
        impl_->fullscreen = true;
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, impl_->windowed.w, impl_->windowed.h);
        SDL_SetWindowPosition(window, impl_->windowed.x, impl_->windowed.y);
        impl_->fullscreen = false;
    }
    // The old picture is gone with the old size: draw the next one whole.
    updateLetterbox();
}

bool SdlWindowRenderer::isFullscreen() const {
    return impl_->fullscreen ||
           (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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

void SdlWindowRenderer::useRasterCache(const std::filesystem::path& folder) {
    impl_->canvas->textures().useDiskCache(folder);
}

}  // namespace lk
