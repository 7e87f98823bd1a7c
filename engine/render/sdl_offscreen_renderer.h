// Drawing into an image in memory with SDL's software renderer: screenshots and headless checks.
#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_system.h"
#include "engine/render/raster_policy.h"
#include "engine/render/renderer.h"

namespace lk {

class SdlOffscreenRenderer final : public Renderer {
public:
    // Needs no display and no video start-up. Fails (null, with `result` saying why) when the
    // font file does not open or the surface cannot be made.
    static std::unique_ptr<SdlOffscreenRenderer> create(const RenderSettings& settings,
                                                        RenderResult& result);
    ~SdlOffscreenRenderer() override;

    void beginFrame(Color clear) override;
    void submit(const DrawList& list) override;
    void endFrame() override;

    Vec2 viewSize() const override;
    Vec2 outputPixelSize() const override { return viewSize(); }
    const char* backEndName() const override { return "software"; }
    Vec2 measureText(std::string_view text, float sizePx, float wrapWidth = 0,
                     bool hangingIndent = false) override;
    ImageSize imageSize(const std::string& path) override;

    // Saves what has been drawn so far as a PNG of the view's size.
    RenderResult writePng(const std::string& path) const;
    // One drawn pixel; (x, y) in view pixels from the bottom left. Outside reads as zero.
    Color32 pixel(int x, int y) const;
    RasterInfo rasterInfo(const std::string& imagePath) const;

private:
    struct Impl;
    explicit SdlOffscreenRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Screenshots through this back end, made on the first one and kept.
std::unique_ptr<ScreenshotTarget> makeOffscreenScreenshots(RenderSettings settings = {});

}  // namespace lk
