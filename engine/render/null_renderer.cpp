// Headless drawing: keeps what was submitted and answers measures.
#include "engine/render/null_renderer.h"

#include "engine/core/log.h"

namespace lk {

// Keeps a copy of each item submitted in the current frame and answers size questions without a
// display. The constructor leaves a measurer in place either way, so measureText can use it
// unchecked. beginFrame drops the previous frame's items, and submit appends its list's sorted
// items after those already there, so frameItems_ follows the order of the submits.
NullRenderer::NullRenderer(const RenderSettings& settings) : settings_(settings) {
    RenderResult opened;
    measurer_ = openFontMeasurer(settings.fontPath, opened);
    usesFontFile_ = measurer_ != nullptr;
    if (!measurer_) {
        log::info("render: " + opened.error + "; text sizes are approximated");
        measurer_ = std::make_unique<ApproxTextMeasurer>();
    }
}

void NullRenderer::beginFrame(Color clear) {
    clear_ = clear;
    frameItems_.clear();
    ++frames_;
}

void NullRenderer::submit(const DrawList& list) {
    for (const DrawItem* item : list.sorted()) frameItems_.push_back(*item);
}

Vec2 NullRenderer::viewSize() const {
    return {static_cast<float>(settings_.viewWidth), static_cast<float>(settings_.viewHeight)};
}

Vec2 NullRenderer::measureText(std::string_view text, float sizePx, float wrapWidth,
                               bool hangingIndent) {
    TextLayout layout =
        layoutText(text, fontPixelSize(sizePx), wrapWidth, *measurer_, hangingIndent);
    return {layout.width, layout.height};
}

}  // namespace lk
