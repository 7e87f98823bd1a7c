// Letterbox arithmetic shared by drawing and pointer input, so both agree to the pixel.
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace lk {

Letterbox fitLetterbox(int outputWidth, int outputHeight, Vec2 viewSize) {
    if (outputWidth <= 0 || outputHeight <= 0 || !(viewSize.x > 0) || !(viewSize.y > 0)) return {};
    float scale = std::min(static_cast<float>(outputWidth) / viewSize.x,
                           static_cast<float>(outputHeight) / viewSize.y);
    int w = std::clamp(static_cast<int>(std::lround(viewSize.x * scale)), 1, outputWidth);
    int h = std::clamp(static_cast<int>(std::lround(viewSize.y * scale)), 1, outputHeight);
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Vec2 windowToView(Vec2 windowPoint, int windowWidth, int windowHeight, int outputWidth,
                  int outputHeight, Vec2 viewSize) {
    Letterbox box = fitLetterbox(outputWidth, outputHeight, viewSize);
    if (box.width <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    float px = windowPoint.x * static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    float py = windowPoint.y * static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    float vx = (px - static_cast<float>(box.x)) * viewSize.x / static_cast<float>(box.width);
    float vyDown = (py - static_cast<float>(box.y)) * viewSize.y / static_cast<float>(box.height);
    return {vx, viewSize.y - vyDown};
}

}  // namespace lk
