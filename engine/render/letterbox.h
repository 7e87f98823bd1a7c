// Fitting the fixed-aspect game view into a window of any shape, and mapping pointer positions.
#pragma once

#include "engine/core/math.h"

namespace lk {

// Where the game view lands on the output, in output pixels with SDL's top-left origin.
// The rest of the output shows black bars.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Letterbox&) const = default;
};

// The largest box of the view's aspect that fits the output, centred.
Letterbox fitLetterbox(int outputWidth, int outputHeight, Vec2 viewSize);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size a window of the view's portrait shape opens at on a display whose usable area
// (without task bars and the window's own frame) is `usableWidth` x `usableHeight`: the view's
// own size where it fits; smaller, of the same shape, where it does not; and the largest whole
// multiple of the view's size where the usable area holds at least two of it each way.
WindowSize fitWindowToDisplay(int usableWidth, int usableHeight, Vec2 viewSize);

// Maps a position in window coordinates (SDL mouse units, top-left origin; on a high-DPI screen
// these are smaller than drawable pixels) to game-view pixels with the origin at the bottom
// left and y upwards. Positions over the bars map outside 0..viewSize.
Vec2 windowToView(Vec2 windowPoint, int windowWidth, int windowHeight, int outputWidth,
                  int outputHeight, Vec2 viewSize);

}  // namespace lk
