// Input queued by a play script or a test, handed over whole at the next frame's input step.
#pragma once

#include <map>
#include <vector>

#include "engine/input/input_source.h"

namespace lk {

// Deterministic: what is queued between two frames arrives in the next frame, in queue order.
// Finger 0 also drives mouse button 0 and the mouse position, as the desktop mouse does, so a
// script plays the same headless and in the window.
class ScriptedInputSource final : public InputSource {
public:
    void fingerDown(int fingerId, Vec2 position);
    void fingerMove(int fingerId, Vec2 position);
    // Lifts the finger where it is.
    void fingerUp(int fingerId);
    // Moves the finger and lifts it in one event, so the touch shows no moved phase.
    void fingerUp(int fingerId, Vec2 position);
    void fingerCancel(int fingerId);
    void keyDown(Key key);
    void keyUp(Key key);
    // The accelerometer reads `reading` (units of gravity) from the next frame on.
    void setAcceleration(Vec3 reading);

    // Whether the finger is down once the queued events have arrived.
    bool fingerHeld(int fingerId) const { return held_.count(fingerId) != 0; }

    void collect(std::vector<InputEvent>& events) override;

private:
    bool checkHeld(int fingerId, const char* what) const;

    std::vector<InputEvent> queued_;
    // Where each finger that is down will be once the queue has been handed over.
    std::map<int, Vec2> held_;
};

}  // namespace lk
