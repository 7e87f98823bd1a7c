// The drawing back end for headless runs: draws nothing, but answers sizes as the real one does.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/image_info.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace lk {

class NullRenderer final : public Renderer {
public:
    // Measures text with the settings' font file when it opens (no display is needed for
    // that), else with the deterministic approximation, logging one line that says so.
    explicit NullRenderer(const RenderSettings& settings = {});

    void beginFrame(Color clear) override;
    void submit(const DrawList& list) override;
    void endFrame() override {}

    Vec2 viewSize() const override;
    Vec2 outputPixelSize() const override { return viewSize(); }
    const char* backEndName() const override { return "none"; }
    Vec2 measureText(std::string_view text, float sizePx, float wrapWidth = 0,
                     bool hangingIndent = false) override;
    ImageSize imageSize(const std::string& path) override { return sizes_.get(path); }

    // What the current frame would show, in drawing order, for tests of the layers above.
    const std::vector<DrawItem>& frameItems() const { return frameItems_; }
    Color clearColor() const { return clear_; }
    int frameCount() const { return frames_; }
    bool measuresWithFontFile() const { return usesFontFile_; }

private:
    RenderSettings settings_;
    std::unique_ptr<TextMeasurer> measurer_;
    bool usesFontFile_ = false;
    ImageSizeCache sizes_;
    std::vector<DrawItem> frameItems_;
    Color clear_;
    int frames_ = 0;
};

}  // namespace lk
