// The drawing service: one frame of draw lists in, pixels out; plus the size queries layout needs.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace lk {

inline constexpr int kViewWidth = 540;
inline constexpr int kViewHeight = 900;
// Pixels of an image that make one world unit: sprite art's viewBox is in hundredths of a unit.
inline constexpr float kPixelsPerUnit = 100.0f;

struct RenderSettings {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int viewWidth = kViewWidth;
    int viewHeight = kViewHeight;
};

// The outcome of something the outside world can refuse (a file, a window, a font).
struct [[nodiscard]] RenderResult {
    bool ok = true;
    std::string error;  // names the file or device and the problem when !ok

    explicit operator bool() const { return ok; }
    static RenderResult failure(std::string message) { return {false, std::move(message)}; }
};

// The natural size of an image file in pixels, read from its header without decoding it.
struct ImageSize {
    bool ok = false;
    float width = 0, height = 0;
    std::string error;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame: the whole game view is filled with `clear` (drawn opaque).
    virtual void beginFrame(Color clear) = 0;
    // Draws the list's items in its sorted order over what the frame already holds; several
    // lists in one frame draw in the order they are submitted (a world list, then the UI).
    virtual void submit(const DrawList& list) = 0;
    // Ends the frame and shows it where there is something to show it on.
    virtual void endFrame() = 0;

    // The game view that draw items are placed in, in its own pixels (540 x 900).
    virtual Vec2 viewSize() const = 0;
    // The back end that draws, for the frame-rate overlay: "none", "software" or "opengl".
    virtual const char* backEndName() const = 0;
    // How many real pixels the game view covers on the output (more than the view on a high-DPI
    // or enlarged window).
    virtual Vec2 outputPixelSize() const = 0;

    // Width and height in game-view pixels that `text` takes when laid out at `sizePx`, broken
    // as a text item with the same wrap width (0: no wrapping) is broken.
    virtual Vec2 measureText(std::string_view text, float sizePx, float wrapWidth = 0,
                             bool hangingIndent = false) = 0;
    // Natural size of an SVG (width/height attributes, else viewBox) or PNG file.
    virtual ImageSize imageSize(const std::string& path) = 0;
};

}  // namespace lk
