// Input from the SDL window: mouse as finger 0, real fingers, keys, tilt and window requests.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/input_source.h"

namespace lk {

// The left mouse button is finger 0 and mouse button 0; touch-screen fingers are fingers 1 and
// up. Without a real accelerometer, held arrow keys tilt a simulated one by 1 g (left and
// right on x, down and up on y) from its rest reading (0, 0, -1). Losing focus or going to the
// background cancels held fingers and releases held keys and the button, whose ups might never
// come. Needs SDL's event subsystem, which create() starts (and the destructor stops again).
class SdlInputSource final : public InputSource {
public:
    // Maps a window pixel (origin top left, y down) to a game-view pixel (origin bottom left,
    // y up); the window renderer knows the letterbox.
    using WindowToView = std::function<Vec2(int x, int y)>;

    // Null, with one error line, when SDL's event subsystem cannot start. `viewSize` (pixels)
    // places fingers reported with no window; an empty mapping uses the window's pixels as
    // view pixels, flipped upright with the view's height.
    static std::unique_ptr<SdlInputSource> create(WindowToView windowToView,
                                                  Vec2 viewSize = {540, 900});
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void collect(std::vector<InputEvent>& events) override;

    // The window was asked to close; stays set.
    bool quitRequested() const;
    // Whether F11 was pressed since the last call; the app switches full screen in response.
    bool takeFullScreenToggle();
    bool hasRealAccelerometer() const;
    // The window has the focus and is not minimised or in the background; the desktop game
    // steps only while it is.
    bool windowActive() const;
    // Whether F3 was pressed since the last call (the frame-rate overlay's key).
    bool takeOverlayToggle();

private:
    struct State;
    explicit SdlInputSource(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace lk
