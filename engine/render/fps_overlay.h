// A frames-per-second readout in a corner of the game view, drawn over everything; a
// developer's aid, off until toggled.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/render/renderer_component.h"

namespace lk {

class World;

// Counts frames by real time, so a paused game (time scale 0) still shows how fast it draws.
// The figure is the average over the last second of real time. It draws through the drawing
// service's overlay pass while enabled on an active object; without a drawing service in the
// world it does nothing.
class FpsOverlay : public Component {
public:
    static constexpr const char* kTypeName = "FpsOverlay";
    static void describe(TypeBuilder<FpsOverlay>& type);

    enum class Corner : int { TopLeft, TopRight, BottomLeft, BottomRight };

    Corner corner = Corner::TopLeft;
    float textSizePx = 18;

    // The first call makes an overlay on an object kept across scene loads and shows it; later
    // calls hide and show that one. Returns whether it is shown now.
    static bool toggle(World& world);

    // Frames per second over the last second of real time; 0 before the first frame.
    float framesPerSecond() const;
    // What the box shows, e.g. "60 FPS  16.7 ms".
    std::string readout() const;

    // Adds the box and its text (the readout and the drawing back end's name) for the current
    // frame; the overlay hook calls it.
    void drawInto(DrawContext& context) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void removeHook();

    // Real seconds of the recent frames, oldest first, covering at least the last second.
    std::deque<float> frameTimes_;
    double windowSeconds_ = 0;
    // The hook's id on the drawing service it was added to; 0 when none.
    int hookId_ = 0;
};

}  // namespace lk
