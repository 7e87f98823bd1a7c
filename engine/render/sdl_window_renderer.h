// Drawing into the desktop window: portrait, resizable, high-DPI aware, letterboxed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/letterbox.h"
#include "engine/render/raster_policy.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_choice.h"

namespace lk {

struct WindowSettings {
    std::string title = "Latchkey";
    int width = kViewWidth;  // window units (not drawable pixels on a high-DPI screen)
    int height = kViewHeight;
    bool fullscreen = false;
    bool vsync = true;
    // Open at the largest size of the view's shape that the display's usable area holds
    // (see fitWindowToDisplay) instead of width x height.
    bool fitDisplay = false;
    // OpenGL or SDL's software renderer; Auto chooses by the machine (chooseWindowBackEnd).
    RendererRequest renderer = RendererRequest::Auto;
};

class SdlWindowRenderer final : public Renderer {
public:
    // Starts SDL video and opens the window; fails (null, with `result` saying why) when no
    // window or renderer can be had, or the font file does not open.
    static std::unique_ptr<SdlWindowRenderer> create(const RenderSettings& settings,
                                                     const WindowSettings& window,
                                                     RenderResult& result);
    ~SdlWindowRenderer() override;

    void beginFrame(Color clear) override;
    void submit(const DrawList& list) override;
    // Presents the frame.
    void endFrame() override;

    Vec2 viewSize() const override;
    const char* backEndName() const override;
    // Whether presenting waits for the display; without it the caller paces the frames.
    bool vsync() const;
    // Drawable pixels of the letterboxed view.
    Vec2 outputPixelSize() const override;
    Vec2 measureText(std::string_view text, float sizePx, float wrapWidth = 0,
                     bool hangingIndent = false) override;
    ImageSize imageSize(const std::string& path) override;

    // Between a window and desktop-sized full screen (the F11 key's job).
    void toggleFullscreen();
    bool isFullscreen() const;
    // A mouse position in window units to game-view pixels, origin bottom left; positions over
    // the black bars land outside 0..viewSize().
    Vec2 windowToView(float x, float y) const;
    // Where the view is drawn, in drawable pixels with the origin at the top left.
    Letterbox letterbox() const;
    // The SDL window id, so the input loop can tell this window's events.
    std::uint32_t windowId() const;
    RasterInfo rasterInfo(const std::string& imagePath) const;
    // Keeps rasters of vector images in `folder` between runs (see RasterDiskCache).
    void useRasterCache(const std::filesystem::path& folder);

private:
    struct Impl;
    explicit SdlWindowRenderer(std::unique_ptr<Impl> impl);
    void updateLetterbox() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
