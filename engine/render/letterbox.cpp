// Letterbox arithmetic shared by drawing and pointer input, so both agree to the pixel.
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace lk {

// Scales the view by one factor until it fills the output's tighter side, and maps window
// positions back into the view. windowToView calls fitLetterbox itself, so a pointer position is
// measured against the same rounded box. fitWindowToDisplay works apart from both and only chooses
// a window size.
Letterbox fitLetterbox(int outputWidth, int outputHeight, Vec2 viewSize) {
    if (outputWidth <= 0 || outputHeight <= 0 || !(viewSize.x > 0) || !(viewSize.y > 0)) return {};
    float scale = std::min(static_cast<float>(outputWidth) / viewSize.x,
                           static_cast<float>(outputHeight) / viewSize.y);
    // For a 1920 x 1080 output and a 720 x 1280 view the scale is 0.84375, so w is 607.5 rounded
    // to 608 and x is (1920 - 608) / 2 = 656. The clamp keeps a very thin box at least one pixel
    // wide.
    int w = std::clamp(static_cast<int>(std::lround(viewSize.x * scale)), 1, outputWidth);
    int h = std::clamp(static_cast<int>(std::lround(viewSize.y * scale)), 1, outputHeight);
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Vec2 windowToView(Vec2 windowPoint, int windowWidth, int windowHeight, int outputWidth,
                  int outputHeight, Vec2 viewSize) {
    Letterbox box = fitLetterbox(outputWidth, outputHeight, viewSize);
    if (box.width <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    // Window units become output pixels first, because the box is measured in those.
    float px = windowPoint.x * static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    float py = windowPoint.y * static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    float vx = (px - static_cast<float>(box.x)) * viewSize.x / static_cast<float>(box.width);
    float vyDown = (py - static_cast<float>(box.y)) * viewSize.y / static_cast<float>(box.height);
    return {vx, viewSize.y - vyDown};
}

WindowSize fitWindowToDisplay(int usableWidth, int usableHeight, Vec2 viewSize) {
    int viewWidth = static_cast<int>(viewSize.x);
    int viewHeight = static_cast<int>(viewSize.y);
    if (usableWidth <= 0 || usableHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) {
        return {viewWidth, viewHeight};
    }
    // Whole division gives the multiple that fits both ways: 1500 x 2700 holds 720 x 1280 twice.
    int times = std::min(usableWidth / viewWidth, usableHeight / viewHeight);
    if (times >= 2) return {viewWidth * times, viewHeight * times};
    if (times == 1) return {viewWidth, viewHeight};
    // Smaller than the view: the largest box of its shape, from whichever side is short.
    double scale = std::min(static_cast<double>(usableWidth) / viewWidth,
                            static_cast<double>(usableHeight) / viewHeight);
    // Cutting off the fraction keeps the window inside the usable area.
    return {std::max(1, static_cast<int>(viewWidth * scale)),
            std::max(1, static_cast<int>(viewHeight * scale))};
}

}  // namespace lk
